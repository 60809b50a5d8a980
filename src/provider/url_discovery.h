#pragma once

// The text side of finding repository URLs: how a URL or local path the user
// typed becomes the one spelling the provider stores and compares, how a
// working-copy URL from the client becomes that spelling, and how a URL is
// matched against the user's known repository roots.

#include <string>
#include <string_view>
#include <vector>

namespace harbrook::provider {

// Trims white space; a text whose scheme is none of file, http, https, svn
// and svn+ssh (ignoring case) is a local path and becomes "file://" and the
// absolute path; otherwise the separators after the scheme's colon (any mix
// of "/", "\" and ":") become "://". For "file", exactly two separators
// before a name keep the host form (file://host/share); any other count
// means a local path (file:/srv/x, file:///srv/x, file:\srv\x give
// file:///srv/x). A local path that exists is written in the letter case
// stored on disk. Every "\" of the result is "/".
std::string NormalizeUrlText(std::string_view text);

// A working-copy URL as the client gives it (escaped), as the provider
// stores it: escapes decoded, then normalised.
std::string StoredFolderUrl(std::string_view clientUrl);

// The text before and after the last "/" (no "/": all of it is the name).
struct UrlParts {
    std::string parent;
    std::string name;
};
UrlParts SplitAtLastSlash(std::string_view url);

// With "/" appended to `url`, the first root (in list order) found in it
// followed by "/": `url` becomes that root and `rest` what follows it,
// without the trailing "/". False, with `url` unchanged, when none is found.
// Empty roots are passed over.
bool MatchKnownRootIn(const std::vector<std::string>& roots, std::string& url, std::string& rest);

}  // namespace harbrook::provider
