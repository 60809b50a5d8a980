#pragma once

// Repository paths and the URLs that hold them. URLs reach the provider in
// two spellings: decoded (as the provider stores what it discovered) and
// escaped (as the client gives a repository root), with the host in either
// letter case. Every comparison here decodes both sides and matches whole
// path components, so "/t/b.c" is never taken for a part of "/t/b.cpp".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrook::provider {

// Whether `path` is `base` or lies below it: equal, or going on with "/"
// right after it. Letter case counts. A base of "/" covers every path.
bool CoversPath(std::string_view base, std::string_view path);

// `url` cut at the repository root `root`.
struct RootSplit {
    std::string rootPart;  // `url` decoded, up to where the root ends (no trailing "/")
    std::string path;      // the repository path, starting with "/"; "/" for the root
};

// Where `url` lies below `root`: both decoded, scheme and host compared
// ignoring letter case, the path by whole components. None when `url` is
// not the root nor below it.
std::optional<RootSplit> SplitAtRoot(std::string_view root, std::string_view url);

// Whether the decoded path of `url` ends with the whole components of the
// decoded `path` ("/b.c" and "b.c" both end ".../t/b.c", not ".../t/ab.c").
bool UrlEndsWithPath(std::string_view url, std::string_view path);

// One changed item of a revision, as far as copies go.
struct CopiedItem {
    std::string path;          // repository path, decoded
    std::string copyFromPath;  // empty when the item was not copied
};

// The repository path `tracked` had before the revision whose changed items
// are `items`: the deepest copied item that covers it gives the source, and
// one revision moves a path once. None when no copy covers it.
std::optional<std::string> PathBeforeCopies(std::string_view tracked,
                                            const std::vector<CopiedItem>& items);

}  // namespace harbrook::provider
