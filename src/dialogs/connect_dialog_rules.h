#pragma once

// The text rules of the connect dialog, apart from its controls: how the
// typed URL and module are tidied, where a URL splits into a known root and
// a module, and how the local path follows the module. Local paths use "/".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrook::dialogs::connect {

// Every "\" becomes "/"; an absolute local path becomes a file URL
// ("/srv/repo" gives "file:///srv/repo"); leading and trailing "/" go; a
// drive path ("C:/x") becomes "file:///C:/x".
std::string TidyUrl(std::string_view text);

// Every "\" becomes "/"; leading and trailing "/" go.
std::string TidyModule(std::string_view text);

// The module as the repository spells it: `canonical` (the checked URL of
// `url` + "/" + module) without the root URL and its "/".
std::string ModuleBelow(const std::string& canonical, const std::string& url);

// When `url` lies under one of `roots` (the URL followed by "/" starts with
// the root followed by "/", both with their escapes decoded), the longest
// such root: `url` becomes it and `rest` the decoded part below it. False,
// and nothing changed, when none does.
bool SplitAtLongestRoot(const std::vector<std::string>& roots, std::string& url, std::string& rest);

// The revision to pull as the user typed it, in the one spelling the IDE
// keeps: blanks around it go, nothing or "head" in any letter case is
// "HEAD", a decimal number loses its leading zeros. Nothing for any other
// text (a typo, a sign, a number beyond a revision's range, or a keyword
// that names no revision of the repository such as "BASE").
std::optional<std::string> PullRevision(std::string_view text);

// The local path at start when the user may change it: the module joined
// below it unless the path already holds the module text.
std::string LocalPathHoldingModule(std::string_view localPath, std::string_view module);

// The local path once the module changed from `lastModule` to `newModule`:
// the path up to the last occurrence of the old module, then the new one.
// Nothing when the path does not hold the old module.
std::optional<std::string> LocalPathForNewModule(std::string_view localPath,
                                                 std::string_view lastModule,
                                                 std::string_view newModule);

// The local path once the user picked `folder`: the module stays the last
// part when the path held it.
std::string LocalPathInFolder(std::string_view folder, std::string_view localPath,
                              std::string_view lastModule);

// Drops the first entry of `list` equal to `entry`, if any.
void RemoveFirst(std::vector<std::string>& list, const std::string& entry);

}  // namespace harbrook::dialogs::connect
