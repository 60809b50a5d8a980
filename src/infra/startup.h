#pragma once

#include <optional>
#include <string>

namespace harbrook::infra {

// The values the library settles once per load and keeps for its lifetime:
// a change in the options sheet takes effect the next time the library is
// loaded. Both come straight from the user's registry hive, never from the
// test-mode table.
struct StartupValues {
    // The language of the texts: the root value "LANG" cut to five
    // characters, "en_US" when it is missing or empty.
    std::string languageCode;
    // The working-copy administrative folder: "_svn" when "NET_NET" of the
    // "SVN" subkey is exactly "1", else ".svn".
    std::string adminFolderName;
};

// The rules above applied to raw registry texts (nullopt: value missing).
std::string LanguageCodeFrom(const std::optional<std::string>& lang);
std::string AdminFolderNameFrom(const std::optional<std::string>& netNet);

// Reads both values from the registry now.
StartupValues ReadStartupValues();

// The values of this load: read on first use (from whichever thread gets
// there first) and fixed afterwards. The exports call it when the library is
// loaded so that the values are those of load time.
const StartupValues& Startup();
const std::string& LanguageCode();
const std::string& AdminFolderName();

}  // namespace harbrook::infra
