#include "infra/debug_log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace harbrook::infra::detail {
namespace {

// How long a kept descriptor is trusted before the path is looked at again
// (the file may have been removed, replaced or renamed meanwhile).
constexpr int64_t kRecheckNanoseconds = 100'000'000;

constexpr const char* kOldLogFileName = "debuglog.old.txt";

int64_t CoarseNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool SameFile(const struct stat& a, dev_t device, ino_t inode) {
    return a.st_dev == device && a.st_ino == inode;
}

}  // namespace

int OpenDebugLogFile(const char* path) noexcept {
    return ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
}

void DebugLogFile::Append(const std::string& path, const char* data, size_t length,
                          std::atomic<size_t>& written, uint64_t bound) {
    if (fd_.load(std::memory_order_relaxed) < 0 || !StillCurrent(path)) {
        Open(path);
    }
    const int fd = fd_.load(std::memory_order_relaxed);
    if (fd < 0) {
        // Dropped: a log that cannot be opened loses its lines silently.
        written.fetch_add(length, std::memory_order_release);
        return;
    }
    // With O_APPEND the kernel puts the whole write at the end of the file,
    // so the lines of other processes sharing the file never split ours.
    size_t done = 0;
    while (done < length) {
        const ssize_t result = ::write(fd, data + done, length - done);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            break;  // disk full, or worse: the rest is dropped
        }
        done += static_cast<size_t>(result);
        written.fetch_add(static_cast<size_t>(result), std::memory_order_release);
    }
    if (done < length) {
        written.fetch_add(length - done, std::memory_order_release);
    }
    RenameIfPastBound(path, bound);
}

void DebugLogFile::Close() {
    const int fd = fd_.exchange(-1, std::memory_order_acq_rel);
    if (fd >= 0) {
        ::close(fd);
    }
}

// False when the descriptor no longer holds the file opened, or the path no
// longer names that file (removed, replaced, renamed); looked at no more
// often than every kRecheckNanoseconds.
bool DebugLogFile::StillCurrent(const std::string& path) {
    const int64_t now = CoarseNanoseconds();
    if (now - checkedAt_ < kRecheckNanoseconds) {
        return true;
    }
    checkedAt_ = now;
    struct stat held {};
    if (::fstat(fd_.load(std::memory_order_relaxed), &held) != 0 ||
        !SameFile(held, device_, inode_)) {
        // Closed behind the log's back, its number maybe reused for another
        // file: that one is not ours to write to or close.
        fd_.store(-1, std::memory_order_release);
        return false;
    }
    struct stat named {};
    return ::stat(path.c_str(), &named) == 0 && SameFile(named, device_, inode_);
}

void DebugLogFile::Open(const std::string& path) {
    Close();
    checkedAt_ = CoarseNanoseconds();
    const int fd = OpenDebugLogFile(path.c_str());
    if (fd < 0) {
        return;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        ::close(fd);
        return;
    }
    device_ = opened.st_dev;
    inode_ = opened.st_ino;
    fd_.store(fd, std::memory_order_release);
}

// The size is the file's own, not a count of this process's bytes: other
// processes may append to the same file. Only the file the name still
// stands for is renamed; when another process has renamed it already, this
// one just moves on to the new file.
void DebugLogFile::RenameIfPastBound(const std::string& path, uint64_t bound) {
    struct stat held {};
    const int fd = fd_.load(std::memory_order_relaxed);
    if (fd < 0 || ::fstat(fd, &held) != 0 || static_cast<uint64_t>(held.st_size) <= bound) {
        return;
    }
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && SameFile(named, device_, inode_)) {
        const std::string old = path.substr(0, path.rfind('/') + 1) + kOldLogFileName;
        std::rename(path.c_str(), old.c_str());
    }
    // Begun at once, so that the name is never missing for long to a reader
    // that follows it.
    Open(path);
}

}  // namespace harbrook::infra::detail
