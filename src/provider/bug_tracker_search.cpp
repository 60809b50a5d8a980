// The walk up from the project's folder to the folder that carries the
// bug-tracker rules.

#include "provider/bug_tracker_search.h"

#include <algorithm>
#include <string>

namespace harbrook::provider {
namespace {

// The folder above `folder` (backslashes count as separators); empty at
// the top of the file system, where no working copy can continue.
std::string ParentFolder(std::string folder) {
    std::replace(folder.begin(), folder.end(), '\\', '/');
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos || slash == 0) {
        return {};
    }
    return folder.substr(0, slash);
}

// Whether `url` is `parentUrl` or lies below it. A whole-component test:
// "svn://host/repo2/x" is not below "svn://host/repo".
bool IsUrlWithin(const std::string& url, std::string parentUrl) {
    while (!parentUrl.empty() && parentUrl.back() == '/') {
        parentUrl.pop_back();
    }
    if (url.empty() || parentUrl.empty() || !url.starts_with(parentUrl)) {
        return false;
    }
    return url.size() == parentUrl.size() || url[parentUrl.size()] == '/';
}

}  // namespace

PropertyMap FindBugTrackerProperties(CSccProvider& provider) {
    std::string folder;
    provider.GetProjectPath(folder);
    if (folder.empty()) {
        return {};
    }
    std::string url;
    if (!provider.GetURLForFolder(folder, url)) {
        url.clear();
    }
    for (;;) {
        PropertyMap properties;
        if (!provider.ListProperties(folder, properties)) {
            properties.clear();
        }
        if (properties.contains("bugtraq:message")) {
            return properties;
        }
        const std::string parent = ParentFolder(folder);
        if (parent.empty()) {
            return {};
        }
        // A folder outside the working copy, or a working copy of another
        // repository (or of an unrelated place in this one), has rules that
        // are not this project's.
        std::string parentUrl;
        if (!provider.IsControlledFolder(parent) || !provider.GetURLForFolder(parent, parentUrl) ||
            !IsUrlWithin(provider.NormalizeURL(url), provider.NormalizeURL(parentUrl))) {
            return {};
        }
        folder = parent;
        url = parentUrl;
    }
}

}  // namespace harbrook::provider
