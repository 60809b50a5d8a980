/*
 * Reads files whole and replaces them through a staged file beside them. StagedFile's constructor
 * creates a new, uniquely named file, Write fills it, and Commit syncs, closes and renames it over
 * the target. The destructor removes the staged file unless Commit succeeded. A failure in the
 * constructor leaves no usable descriptor, so every later Write and Commit returns false.
 */
#include "tools/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace harbrook::tools {

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    const platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) {
        return false;
    }
    std::string read;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        // Interrupted reads are retried. bytes is assigned only once the end is reached, so a
        // failed read leaves it unchanged.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        read.append(buffer, static_cast<size_t>(got));
    }
    bytes = std::move(read);
    return true;
}

StagedFile::StagedFile(std::string path) : path_(std::move(path)) {
    // Shared by every StagedFile in the process. Together with the process id, it keeps staged
    // names apart between objects and between processes.
    static std::atomic<unsigned> counter{0};
    struct stat old {};
    const bool replacing = ::stat(path_.c_str(), &old) == 0;
    // O_EXCL makes creation fail on a name that is already taken. Only that case (EEXIST) moves on
    // to the next number, for up to 100 tries.
    for (int attempt = 0; attempt < 100 && !fd_.Valid(); ++attempt) {
        stagedPath_ =
            path_ + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".tmp";
        // 0666 lets the umask give a new file its usual mode.
        fd_.Reset(::open(stagedPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!fd_.Valid() && errno != EEXIST) {
            break;
        }
    }
    if (!fd_.Valid()) {
        stagedPath_.clear();
        return;
    }
    // 07777 keeps the permission, setuid, setgid and sticky bits of the old file, which was
    // checked before the staged file was created.
    if (replacing && ::fchmod(fd_.Get(), (old.st_mode & 07777) | S_IWUSR) != 0) {
        fd_.Close();
    }
}

StagedFile::~StagedFile() {
    fd_.Close();
    if (!stagedPath_.empty()) {
        ::unlink(stagedPath_.c_str());
    }
}

bool StagedFile::Write(std::string_view bytes) {
    if (!fd_.Valid()) {
        return false;
    }
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd_.Get(), bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

bool StagedFile::Commit() {
    // The bytes are synced and the descriptor closed before the rename. On any failure stagedPath_
    // stays set, so the destructor removes the staged file.
    if (!fd_.Valid() || ::fsync(fd_.Get()) != 0 || !fd_.Close() ||
        ::rename(stagedPath_.c_str(), path_.c_str()) != 0) {
        return false;
    }
    // Cleared so that the destructor no longer tries to remove it.
    stagedPath_.clear();
    return true;
}

bool ReplaceFileBytes(const std::string& path, std::string_view bytes) {
    StagedFile staged(path);
    return staged.Write(bytes) && staged.Commit();
}

}  // namespace harbrook::tools
