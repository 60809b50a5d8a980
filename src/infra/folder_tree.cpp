/*
 * Deletes, removes and copies folder trees by working relative to open folder descriptors (openat,
 * fstatat, unlinkat), so each name is resolved inside a folder already opened rather than through
 * a full path again. For every folder the names are listed first, then each entry is examined
 * without following symbolic links and handled by its type. Deletion and copying recurse through
 * helpers that call one another and report success as a boolean; a single file that cannot be
 * copied is passed to a callback and the walk goes on. Two helpers give the text and caption for a
 * warning about such a file.
 */
#include "infra/folder_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "infra/texts.h"
#include "platform/unique_fd.h"

namespace harbrook::infra {
namespace {

using platform::UniqueFd;

// With O_NOFOLLOW the open fails when the name is a symbolic link, so a link to a folder is never
// descended into.
constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The names in an open folder, "." and ".." left out. Read before anything
// changes the folder, so that removing or adding entries cannot make the
// listing skip or repeat one. False when the folder cannot be read.
bool ListNames(int folder, std::vector<std::string>& names) {
    // The listing works on a duplicate because closedir closes the descriptor fdopendir took; the
    // caller's descriptor stays open for the fstatat and unlinkat calls that follow.
    const int own = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own < 0) {
        return false;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(own), closedir);
    if (!dir) {
        // When fdopendir fails, no DIR owns the duplicate, so it is closed here.
        close(own);
        return false;
    }
    // readdir returns null both at the end and on an error; errno, cleared before each call, tells
    // the two apart.
    errno = 0;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
        errno = 0;
    }
    return errno == 0;
}

// A folder without the owner's write permission is "read-only", which never
// stopped its entries from being deleted; here it would.
void MakeWritable(int parent, const char* name, const struct stat& info) {
    constexpr mode_t kOwnerAll = S_IRWXU;
    if ((info.st_mode & kOwnerAll) != kOwnerAll) {
        // Owner bits are added and the rest kept: for example 0555 becomes 0755. A failure here is
        // not checked; the unlinkat that follows then fails instead.
        fchmodat(parent, name, (info.st_mode & 07777) | kOwnerAll, 0);
    }
}

// Declared ahead because RemoveTreeAt and DeleteContentsAt call each other.
bool DeleteContentsAt(int folder, bool recursive);

bool RemoveTreeAt(int parent, const char* name, const struct stat& info) {
    MakeWritable(parent, name, info);
    const UniqueFd folder(openat(parent, name, kDirectoryFlags));
    if (!folder.Valid()) {
        return false;
    }
    const bool emptied = DeleteContentsAt(folder.Get(), true);
    // Removal is tried even when emptying failed partly; the result is true only when both
    // succeeded.
    return unlinkat(parent, name, AT_REMOVEDIR) == 0 && emptied;
}

bool DeleteContentsAt(int folder, bool recursive) {
    std::vector<std::string> names;
    if (!ListNames(folder, names)) {
        return false;
    }
    bool all = true;
    // A failure turns `all` false but the loop goes on, so as much as possible is deleted. When
    // `recursive` is false, subfolders stay and do not count as failures.
    for (const auto& name : names) {
        struct stat info {};
        if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            all = false;
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            if (recursive) {
                // The call comes before `&& all`, so it still runs after an earlier failure.
                all = RemoveTreeAt(folder, name.c_str(), info) && all;
            }
        } else {
            all = unlinkat(folder, name.c_str(), 0) == 0 && all;
        }
    }
    return all;
}

bool CopyBytes(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take fewer bytes than asked; the loop goes on from `done` until the whole
        // chunk is out.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            done += put;
        }
    }
}

bool CopyFileAt(int sourceFolder, int destinationFolder, const char* name,
                const struct stat& info) {
    const UniqueFd from(openat(sourceFolder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!from.Valid()) {
        return false;
    }
    // Created readable and writable by the owner only; the source's mode is applied once the bytes
    // are in.
    UniqueFd to(openat(destinationFolder, name,
                       O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!to.Valid() || !CopyBytes(from.Get(), to.Get())) {
        return false;
    }
    // Set after the copy, because writing the bytes would itself change the modification time.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    const bool stamped =
        fchmod(to.Get(), info.st_mode & 07777) == 0 && futimens(to.Get(), times) == 0;
    // The result of closing counts as well as the stamping.
    return to.Close() && stamped;
}

bool CopyLinkAt(int sourceFolder, int destinationFolder, const char* name,
                const struct stat& info) {
    // For a link, st_size is the length of its target; the extra byte lets a target that grew
    // after fstatat show as filling the buffer, which is treated as a failure.
    std::string target(static_cast<size_t>(info.st_size) + 1, '\0');
    const ssize_t length = readlinkat(sourceFolder, name, target.data(), target.size());
    if (length < 0 || static_cast<size_t>(length) >= target.size()) {
        return false;
    }
    target.resize(static_cast<size_t>(length));
    // A failure to remove is ignored; symlinkat then fails on the existing name.
    unlinkat(destinationFolder, name, 0);  // copies overwrite
    return symlinkat(target.c_str(), destinationFolder, name) == 0;
}

// False only when a folder cannot be made or its tree fails; files that
// cannot be copied are reported and passed over.
bool CopyTreeAt(int source, int destination, const std::string& sourcePath,
                const FileCopyFailed& onFailure) {
    std::vector<std::string> names;
    if (!ListNames(source, names)) {
        // A source folder that cannot be read counts as nothing to copy, not as a failure.
        return true;
    }
    for (const auto& name : names) {
        const std::string entryPath = sourcePath + "/" + name;
        struct stat info {};
        bool copied = false;
        if (fstatat(source, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            copied = false;
        } else if (S_ISDIR(info.st_mode)) {
            // mkdirat fails when the name already exists in the destination, which stops the whole
            // copy. The new folder is owner-only until its content is in.
            if (mkdirat(destination, name.c_str(), S_IRWXU) != 0) {
                return false;
            }
            const UniqueFd to(openat(destination, name.c_str(), kDirectoryFlags));
            if (!to.Valid()) {
                return false;
            }
            const UniqueFd from(openat(source, name.c_str(), kDirectoryFlags));
            // A source subfolder that cannot be opened leaves an empty copy and is not reported.
            if (from.Valid() && !CopyTreeAt(from.Get(), to.Get(), entryPath, onFailure)) {
                return false;
            }
            // Only now: a read-only source folder would refuse its own content.
            fchmod(to.Get(), info.st_mode & 07777);
            continue;
        } else if (S_ISLNK(info.st_mode)) {
            copied = CopyLinkAt(source, destination, name.c_str(), info);
        } else if (S_ISREG(info.st_mode)) {
            copied = CopyFileAt(source, destination, name.c_str(), info);
        }
        // Pipes, sockets and devices have no content to copy (and opening a
        // pipe would wait for a writer).
        if (!copied && onFailure) {
            // Every entry not copied, unstat-able ones and pipes, sockets or devices included,
            // reaches the callback with its path built from `sourcePath`.
            onFailure(entryPath);
        }
    }
    return true;
}

}  // namespace

bool DeleteFolderContents(const std::string& folder, bool recursive) {
    struct stat info {};
    // lstat refuses a symbolic link to a folder rather than following it.
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    // The top folder is made writable too, or its own entries could not be removed.
    MakeWritable(AT_FDCWD, folder.c_str(), info);
    const UniqueFd fd(open(folder.c_str(), kDirectoryFlags));
    return fd.Valid() && DeleteContentsAt(fd.Get(), recursive);
}

bool RemoveFolderTree(const std::string& folder) {
    const bool emptied = DeleteFolderContents(folder, true);
    // rmdir is tried only when the contents went; on failure the folder is left.
    return emptied && rmdir(folder.c_str()) == 0;
}

bool CopyFolderTree(const std::string& source, const std::string& destination,
                    const FileCopyFailed& onFailure) {
    // The destination must already exist; a source that cannot be opened counts as success.
    const UniqueFd to(open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!to.Valid()) {
        return false;
    }
    const UniqueFd from(open(source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!from.Valid()) {
        return true;
    }
    const bool copied = CopyTreeAt(from.Get(), to.Get(), source, onFailure);
    struct stat info {};
    if (fstat(from.Get(), &info) == 0) {
        // The top folder's mode is copied last, for the same reason as each subfolder's.
        fchmod(to.Get(), info.st_mode & 07777);
    }
    return copied;
}

std::string TreeCopyWarningText(const std::string& sourceFile) {
    // The path goes after a blank line, outside the text passed to Tr.
    return std::string(Tr("Error in copying file. Probably it is the file name encoding problem.\n"
                          "Please check that your system support the locale of file name.\n"
                          "Erroneous file is shown below:")) +
           "\n\n" + sourceFile;
}

const char* TreeCopyWarningCaption() {
    return Tr("Warning");
}

}  // namespace harbrook::infra
