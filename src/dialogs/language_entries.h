#pragma once

// The languages the options page offers: one per catalogue folder.

#include <string>
#include <vector>

namespace harbrook::dialogs {

// The folders (not files) in `localeFolder`, sorted by name: a two-letter
// name xx as xx_XX, any other name as it is; "en_US" alone when there are
// none or the folder cannot be read.
std::vector<std::string> LanguageEntries(const std::string& localeFolder);

// The first entry that begins with `stored`, ignoring case; -1 when none.
int FindLanguageEntry(const std::vector<std::string>& entries, const std::string& stored);

}  // namespace harbrook::dialogs
