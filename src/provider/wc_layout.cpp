/*
 * Maps working-copy folders to the provider's per-folder file tree inside the root's
 * administrative folder. Every public question except RootAbove goes through Locate. Locate first
 * asks the client whether the folder is versioned, and only then walks up the disk to the nearest
 * database to find the root. The Place it returns is what FilesFolderIn and FilePathIn build paths
 * from. Only MakeFolderFilePlace changes the disk, making the folders on the way to a file.
 */
#include "provider/wc_layout.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "infra/path_parts.h"
#include "provider/com_error_convention.h"

namespace harbrook::provider {
namespace {

constexpr char kDatabaseName[] = "wc.db";
constexpr char kFolderFilesName[] = "harbrook";

// True only for a regular file: a folder named like the database, or a failing stat, gives false.
bool IsFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Rejecting empty names, ".", ".." and any separator keeps a file name to one level below its
// files folder.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

// Makes every missing folder of `path` below `base` (which exists).
bool MakeFoldersBelow(const std::string& base, const std::string& path) {
    // Starts at the first "/" after base and its separator, then makes each longer prefix in turn,
    // ending with path itself; EEXIST is passed over. Base "/w/.svn" and path "/w/.svn/x/+a" make
    // "/w/.svn/x", then "/w/.svn/x/+a".
    for (size_t slash = path.find('/', base.size() + 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // A plain file of that name also gives EEXIST, so the end checks that the path really is a
    // folder.
    return infra::PathParts(path).IsFolder();
}

}  // namespace

CWcLayout::CWcLayout(platform::ComPtr<client::ISvnWorkingCopy> workingCopy, std::string adminName)
    : workingCopy_(std::move(workingCopy)), adminName_(std::move(adminName)) {}

bool CWcLayout::IsWorkingCopyFolder(const std::string& folder) const {
    // The path is made full first, so the client always sees one spelling of it.
    return Require(workingCopy_).IsVersionedFolder(infra::PathParts(folder).Full());
}

std::optional<std::string> CWcLayout::RootAbove(const std::string& folder) const {
    // Walks from folder through its parents and stops at the first candidate whose name is empty;
    // that last candidate is never tested.
    for (infra::PathParts candidate(folder); !candidate.Name().empty();
         candidate = infra::PathParts(candidate.Folder())) {
        std::string root = candidate.Full();
        if (IsFile(root + "/" + adminName_ + "/" + kDatabaseName)) {
            return root;
        }
    }
    return std::nullopt;
}

std::optional<CWcLayout::Place> CWcLayout::Locate(const std::string& folder) const {
    const std::string full = infra::PathParts(folder).Full();
    if (!IsWorkingCopyFolder(full)) {
        return std::nullopt;
    }
    // The nearest folder at or above with a database is the root whose
    // database holds `full`: that is how Subversion itself finds it.
    const auto root = RootAbove(full);
    if (!root) {
        return std::nullopt;
    }
    // below is what follows root and its "/": root "/w" and full "/w/a/b" give "a/b", and full
    // equal to root gives "".
    return Place{*root, full.size() > root->size() ? full.substr(root->size() + 1) : ""};
}

std::optional<std::string> CWcLayout::AdministrativeFolder(const std::string& folder) const {
    const auto place = Locate(folder);
    if (!place) {
        return std::nullopt;
    }
    return place->root + "/" + adminName_;
}

std::string CWcLayout::FilesFolderIn(const Place& place) const {
    std::string path = place.root + "/" + adminName_ + "/" + kFolderFilesName;
    // Each segment of below gets "/+" before it, so "a/b" adds "/+a/+b" and an empty below adds
    // nothing. The min with size handles the last segment, which has no "/" after it.
    for (size_t start = 0; start < place.below.size();) {
        const size_t slash = std::min(place.below.find('/', start), place.below.size());
        path += "/+" + place.below.substr(start, slash - start);
        start = slash + 1;
    }
    return path;
}

std::string CWcLayout::FilePathIn(const Place& place, std::string_view fileName) const {
    return FilesFolderIn(place) + "/" + std::string(fileName);
}

std::optional<std::string> CWcLayout::FolderFilePath(const std::string& folder,
                                                     std::string_view fileName) const {
    if (!IsPlainName(fileName)) {
        return std::nullopt;
    }
    const auto place = Locate(folder);
    if (!place) {
        return std::nullopt;
    }
    return FilePathIn(*place, fileName);
}

std::optional<std::string> CWcLayout::FolderFilesTree(const std::string& folder) const {
    const auto place = Locate(folder);
    if (!place) {
        return std::nullopt;
    }
    return FilesFolderIn(*place);
}

std::optional<std::string> CWcLayout::MakeFolderFilePlace(const std::string& folder,
                                                          std::string_view fileName) const {
    if (!IsPlainName(fileName)) {
        return std::nullopt;
    }
    const auto place = Locate(folder);
    if (!place) {
        return std::nullopt;
    }
    std::string path = FilePathIn(*place, fileName);
    const std::string admin = place->root + "/" + adminName_;
    // Folders are made only below the administrative folder, which exists because Locate found the
    // database inside it.
    if (!MakeFoldersBelow(admin, infra::PathParts(path).Folder())) {
        return std::nullopt;
    }
    return path;
}

}  // namespace harbrook::provider
