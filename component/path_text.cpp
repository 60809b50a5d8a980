/*
 * Brings targets into the canonical forms the Subversion library expects, and compares canonical
 * paths purely as text split at '/'.
 */
#include "path_text.h"

#include <svn_dirent_uri.h>
#include <svn_path.h>

#include <utility>

#include "platform/com_error.h"
#include "svn_failure.h"

namespace harbrook::component {

bool IsUrl(const std::string& text) {
    return svn_path_is_url(text.c_str()) != 0;
}

const char* CanonicalUrl(const std::string& text, apr_pool_t* pool) {
    return svn_uri_canonicalize(text.c_str(), pool);
}

const char* CanonicalPath(const std::string& text, apr_pool_t* pool) {
    // An empty path is rejected here, before it reaches Subversion.
    if (text.empty()) throw platform::ComError(platform::E_INVALIDARG, "An empty path was given");
    const char* absolute = nullptr;
    // The text is converted to internal style first and then made absolute, and a failure is
    // reported through Check.
    Check(svn_dirent_get_absolute(&absolute, svn_dirent_internal_style(text.c_str(), pool), pool));
    return absolute;
}

const char* CanonicalTarget(const std::string& text, apr_pool_t* pool) {
    return IsUrl(text) ? CanonicalUrl(text, pool) : CanonicalPath(text, pool);
}

bool IsSameOrBelow(const std::string& path, const std::string& folder) {
    if (path.size() < folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
    // The match must end on a '/' boundary. For example, "/a/bc" starts with "/a/b" but is not
    // below it, while "/a/b/c" is. The folder "/" holds every path that starts with '/'.
    return path.size() == folder.size() || folder == "/" || path[folder.size()] == '/';
}

std::string CommonFolder(const std::string& first, const std::string& second) {
    std::string common = first;
    // Walks up from the first path until the second lies below it. For example, "/a/b/c" and
    // "/a/d" go from "/a/b" to "/a", which is the answer.
    while (!IsSameOrBelow(second, common)) {
        std::string parent = ParentFolder(common);
        // The parent equals its input at "/" and for text without a slash, so paths that no shared
        // folder holds end with the empty string.
        if (parent == common) return {};  // no folder holds both
        common = std::move(parent);
    }
    return common;
}

std::string ParentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return path;
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace harbrook::component
