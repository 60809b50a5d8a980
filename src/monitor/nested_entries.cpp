/*
 * Prunes removal and rename entries that lie under an entry for a folder above them, by finding
 * each path's ancestors from its slashes.
 */
#include "monitor/nested_entries.h"

#include <vector>

namespace harbrook::monitor {
namespace {

// The folders above `path`, nearest first ("/a/b/c": "/a/b", "/a").
std::vector<std::string> FoldersAbove(const std::string& path) {
    std::vector<std::string> folders;
    // The loop stops at slash 0, so "/" itself is never listed, and a path with no slash yields
    // nothing.
    for (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
         slash = path.rfind('/', slash - 1)) {
        folders.push_back(path.substr(0, slash));
    }
    return folders;
}

}  // namespace

bool IsBelow(const std::string& path, const std::string& folder) {
    // The trailing-slash case lets "/" hold "/a", where the character after the prefix is not a
    // slash.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (path[folder.size()] == '/' || folder.ends_with('/'));
}

void DropNestedRemovals(std::set<std::string>& removals) {
    for (auto it = removals.begin(); it != removals.end();) {
        bool nested = false;
        for (const std::string& folder : FoldersAbove(*it)) {
            if (removals.contains(folder)) {
                nested = true;
                break;
            }
        }
        // erase returns the next iterator. Any ancestor still in the set decides, even one that is
        // nested itself.
        it = nested ? removals.erase(it) : std::next(it);
    }
}

void DropNestedRenames(std::map<std::string, std::string>& renames) {
    std::vector<std::string> nested;
    for (const auto& [oldPath, newPath] : renames) {
        for (const std::string& folder : FoldersAbove(oldPath)) {
            const auto outer = renames.find(folder);
            // Example: with /a -> /b and /a/x -> /b/x, the second is dropped; /a/x -> /c/x stays,
            // since /c/x is not under /b.
            if (outer != renames.end() && IsBelow(newPath, outer->second)) {
                nested.push_back(oldPath);
                break;
            }
        }
    }
    for (const std::string& oldPath : nested) {
        renames.erase(oldPath);
    }
}

}  // namespace harbrook::monitor
