/*
 * Groups request paths by folder through infra::PathParts, dropping nameless paths and repeats,
 * and rebuilds a file's full path from its group.
 */
#include "provider/folder_groups.h"

#include <set>

#include "infra/path_parts.h"

namespace harbrook::provider {

FolderGroups GroupByFolder(const std::vector<std::string>& paths) {
    FolderGroups groups;
    std::set<std::string> seen;
    for (const std::string& path : paths) {
        const infra::PathParts parts(path);
        // Repeats are compared by exact full form, so two spellings differing only in letter case
        // stay separate.
        if (parts.Name().empty() || !seen.insert(parts.Full()).second) {
            continue;
        }
        groups[parts.Folder()].push_back(parts.Name());
    }
    return groups;
}

std::string GroupFilePath(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

}  // namespace harbrook::provider
