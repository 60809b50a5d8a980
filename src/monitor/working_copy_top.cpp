/*
 * Finds the top of the working copy that holds a folder. It climbs through the parents while the
 * provider's URL for each folder equals its parent's URL followed by the folder's name.
 */
#include "monitor/working_copy_top.h"

#include "infra/path_parts.h"
#include "infra/path_text.h"

namespace harbrook::monitor {

bool IsListedInParent(provider::CSccProvider& provider, const std::string& folder) {
    const std::string parent = infra::PathParts(folder).Folder();
    // A root, or a path without a folder part, ends the climb.
    if (parent.empty() || parent == folder) {
        return false;
    }
    // Each answers false for a folder that is not versioned.
    std::string folderUrl;
    std::string parentUrl;
    if (!provider.GetURLForFolder(folder, folderUrl) ||
        !provider.GetURLForFolder(parent, parentUrl)) {
        return false;
    }
    // Escapes are decoded on both sides and trailing slashes are dropped, so a parent URL ending
    // in "trunk/" and the name "src" must give a URL ending in "trunk/src".
    std::string expected = infra::DecodeUrlEscapes(parentUrl);
    while (expected.ends_with('/')) {
        expected.pop_back();
    }
    expected += "/" + infra::PathParts(folder).Name();
    return infra::DecodeUrlEscapes(folderUrl) == expected;
}

std::string WorkingCopyTop(provider::CSccProvider& provider, const std::string& folder) {
    std::string top = folder;
    while (IsListedInParent(provider, top)) {
        top = infra::PathParts(top).Folder();
    }
    return top;
}

}  // namespace harbrook::monitor
