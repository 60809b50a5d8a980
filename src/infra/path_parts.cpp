/*
 * Implements PathParts: the constructor normalises the separators and splits the text once, and
 * every disk operation works on Full(). Exists and IsFolder use stat, which follows links. Delete
 * uses lstat, so a link is unlinked rather than its target's tree being removed. Folder trees
 * themselves are removed and copied by the folder_tree functions.
 */
#include "infra/path_parts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/files.h"

namespace harbrook::infra {

PathParts::PathParts(std::string_view path) {
    std::string text;
    text.reserve(path.size());
    for (char c : path) {
        if (c == '\\') {
            c = '/';
        }
        // For example, "a\b//c/" becomes "a/b/c", split into folder "a/b" and name "c"; a lone "/"
        // ends up empty in both parts.
        if (c == '/' && !text.empty() && text.back() == '/') {
            continue;
        }
        text += c;
    }
    if (!text.empty() && text.back() == '/') {
        text.pop_back();
    }
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos) {
        folder_ = std::move(text);
    } else {
        folder_ = text.substr(0, slash);
        name_ = text.substr(slash + 1);
    }
}

std::string PathParts::Full() const {
    return folder_ + "/" + name_;
}

bool PathParts::Exists() const {
    if (folder_.empty() && name_.empty()) {
        return false;
    }
    struct stat info {};
    return stat(Full().c_str(), &info) == 0;
}

bool PathParts::IsFolder() const {
    struct stat info {};
    return stat(Full().c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathParts::CreateFolders() const {
    if (Exists()) {
        return IsFolder();
    }
    const PathParts parent(folder_);
    // Recursion stops where a parent's full form equals this one's; mkdir's result is not checked,
    // and the final Exists decides the answer.
    if (parent.Full() != Full() && parent.CreateFolders()) {
        mkdir(Full().c_str(), 0777);
    }
    return Exists();
}

bool PathParts::MakeTempFolder() {
    const std::optional<std::string> made = platform::CreateUniqueTempFolder("KDKelderry");
    if (!made) {
        return false;
    }
    *this = PathParts(*made);
    return CreateFolders();
}

bool PathParts::Delete() const {
    if (folder_.empty() && name_.empty()) {
        return false;
    }
    const std::string full = Full();
    struct stat info {};
    // Uses lstat, so a link to a folder is removed as a link.
    if (lstat(full.c_str(), &info) != 0) {
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        return RemoveFolderTree(full);
    }
    return unlink(full.c_str()) == 0;
}

bool PathParts::CopyTo(const PathParts& destination, const FileCopyFailed& onFailure) const {
    // The destination is made first because CopyFolderTree needs an existing folder.
    if (!destination.CreateFolders()) {
        return false;
    }
    return CopyFolderTree(Full(), destination.Full(), onFailure);
}

bool PathParts::CorrectCaseFromDisk() {
    if (name_.empty()) {
        return false;
    }
    // A name can only be looked up in a folder spelled as on disk, so the
    // parent comes first. A parent that cannot be corrected (the root, whose
    // parts are both empty) stays as written.
    PathParts parent(folder_);
    if (parent.CorrectCaseFromDisk()) {
        folder_ = parent.Full();
    }
    // An empty folder part stands for the root.
    if (auto stored = platform::FindNameIgnoringCase(folder_.empty() ? "/" : folder_, name_)) {
        name_ = std::move(*stored);
    }
    return true;
}

}  // namespace harbrook::infra
