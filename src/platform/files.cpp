/*
 * Wraps POSIX file calls for temporary folders, tree removal, permission bits, case-insensitive
 * lookup and renames that never replace. CreateUniqueTempFolder builds a mkdtemp pattern under
 * TempRoot(). TempFolder owns such a path and hands it to RemoveTree when it is destroyed or
 * assigned over, unless Release emptied it first. Existence checks use lstat, so a link is seen
 * and never followed. The permission helpers use stat and chmod, so they act on a link's target.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "platform/text_case.h"

namespace harbrook::platform {

std::string TempRoot() {
    const char* root = std::getenv("TMPDIR");
    std::string path = (root != nullptr && *root != '\0') ? root : "/tmp";
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::optional<std::string> CreateUniqueTempFolder(std::string_view prefix) {
    // Only the first three characters of the prefix are used, so "harbrook" gives
    // "<root>/harXXXXXX", and mkdtemp replaces the six X's.
    std::string pattern = TempRoot() + "/" + std::string(prefix.substr(0, 3)) + "XXXXXX";
    // mkdtemp rewrites the pattern in place, so it needs a writable buffer that ends in NUL.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return std::nullopt;
    return std::string(buffer.data());
}

std::optional<TempFolder> TempFolder::Create(std::string_view prefix) {
    auto path = CreateUniqueTempFolder(prefix);
    if (!path) return std::nullopt;
    return TempFolder(std::move(*path));
}

TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
    if (this != &other) {
        // The folder this object held is removed before it takes over the other's path. The
        // moved-from object is left empty and removes nothing.
        if (!path_.empty()) RemoveTree(path_);
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

TempFolder::~TempFolder() {
    if (!path_.empty()) RemoveTree(path_);
}

std::string TempFolder::Release() {
    // An empty path disarms the destructor, so from then on the caller owns the folder.
    return std::exchange(path_, {});
}

bool RemoveTree(const std::string& path) {
    std::error_code error;
    // A read-only folder in the tree would stop the removal of its entries.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Links to folders are skipped, so chmod never reaches outside the tree. Only real
        // subfolders get owner rwx, which lets their entries be deleted.
        if (it->is_directory(error) && !it->is_symlink(error)) {
            chmod(it->path().c_str(), S_IRWXU);
        }
    }
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) chmod(path.c_str(), S_IRWXU);
    // An error from the chmod pass is dropped: removal is tried anyway, and the final lstat
    // decides. A path that was never there counts as removed.
    error.clear();
    std::filesystem::remove_all(path, error);
    return !error && lstat(path.c_str(), &info) != 0;
}

std::optional<bool> IsReadOnly(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return std::nullopt;
    return (info.st_mode & S_IWUSR) == 0;
}

bool SetReadOnly(const std::string& path, bool readOnly) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    const mode_t mode = readOnly
                            ? (info.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH))
                            : (info.st_mode | S_IWUSR);
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits
    // that stat reported. Making a file read-only clears every write bit; making it writable adds
    // back only the owner's.
    return chmod(path.c_str(), mode & 07777) == 0;
}

std::optional<std::string> FindNameIgnoringCase(const std::string& folder, std::string_view name) {
    // Only a direct entry is looked up: an empty name or one containing '/' is refused.
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    struct stat info {};
    const std::string exact = folder + "/" + std::string(name);
    // An exact match wins without a scan, even when other entries differ from it only in case.
    if (lstat(exact.c_str(), &info) == 0) return std::string(name);

    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) return std::nullopt;
    const std::string wanted = FoldCase(name);
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view candidate = entry->d_name;
        if (candidate == "." || candidate == "..") continue;
        // When several entries match, the first one readdir returns is taken, and readdir's order
        // is not defined.
        if (FoldCase(candidate) == wanted) return std::string(candidate);
    }
    return std::nullopt;
}

bool IsOnDisk(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

int MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // EINVAL and ENOSYS mean the file system or the kernel lacks the no-replace flag. Any other
    // failure, EEXIST included, is final.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    struct stat info {};
    // lstat is used here, so a dangling link at `to` also counts as present.
    if (lstat(to.c_str(), &info) == 0) {
        return EEXIST;
    }
    if (errno != ENOENT) {
        return errno;
    }
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace harbrook::platform
