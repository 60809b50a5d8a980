#pragma once

// The auxiliary project path the IDE keeps in its project file and hands
// back on every open: "<repository URL>|user:<name>|rev:<revision>". Its
// format is persistent: old project files must keep opening.

#include <map>
#include <string>
#include <string_view>

namespace harbrook::exports {

// Key "AuxProj" holds the URL (the first token); every later "key:value"
// token adds its key (a later one replaces an earlier one). Empty tokens,
// tokens without ":" and tokens starting with ":" are skipped.
using AuxPathValues = std::map<std::string, std::string>;
AuxPathValues ParseAuxPath(std::string_view auxPath);

inline constexpr const char* kAuxProjectKey = "AuxProj";

// "<url>|user:<user>|rev:<revision>"; without a revision the last token is
// left out.
std::string MakeAuxPath(const std::string& url, const std::string& user,
                        const std::string* revision);

// The last auxiliary path the process saw (an open, or the one a project
// binding chose), standing in when the IDE passes an empty one. Guarded by
// the provider lock; a process table, forgotten with the last provider.
std::string RememberedAuxPath();
void RememberAuxPath(const std::string& auxPath);

}  // namespace harbrook::exports
