#include "infra/debug_log.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/module_info.h"
#include "platform/unique_fd.h"

namespace harbrook::infra {
namespace {

constexpr const char* kLogFileName = "debuglog.txt";

// How long a kept descriptor is trusted before the path is looked at again
// (the file may have been removed, replaced or renamed meanwhile).
constexpr int64_t kRecheckNanoseconds = 100'000'000;

// Set at most once, by a test process, possibly before this file's globals
// are constructed: hence a function-local static. Lines are too frequent for
// a lock around the path, so readers look at the flag alone.
struct PathOverride {
    std::once_flag once;
    std::string path;
    std::atomic<bool> set{false};
};

PathOverride& TheOverride() {
    static PathOverride instance;
    return instance;
}

// The module does not move while it is loaded, so its folder is looked up once.
const std::string& LogFilePath() {
    if (PathOverride& override = TheOverride(); override.set.load(std::memory_order_acquire)) {
        return override.path;
    }
    static const std::string path = [] {
        const std::string folder = platform::OwnModuleFolder();
        return folder.empty() ? std::string() : folder + "/" + kLogFileName;
    }();
    return path;
}

class ErrnoKeeper {
  public:
    ErrnoKeeper() : saved_(errno) {}
    ErrnoKeeper(const ErrnoKeeper&) = delete;
    ErrnoKeeper& operator=(const ErrnoKeeper&) = delete;
    ~ErrnoKeeper() { errno = saved_; }

  private:
    int saved_;
};

constexpr int kOpenFlags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY;

platform::UniqueFd OpenLogFile(const std::string& path) {
    return platform::UniqueFd(::open(path.c_str(), kOpenFlags, 0666));
}

// One write: with O_APPEND the kernel places the whole line at the end of
// the file, so lines of other threads and processes never split it.
void WriteLine(int fd, const std::string& line) {
    ssize_t written;
    do {
        written = ::write(fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
}

int64_t CoarseNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The log file kept open between lines: opening and closing it for every
// line cost most of the time a status burst spent logging. All members under
// `lock`, which is also held across the write so that no other thread closes
// the descriptor under it.
class LogFile {
  public:
    static LogFile& Instance() {
        static LogFile file;
        return file;
    }

    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile() {
        const std::lock_guard guard(lock_);
        CloseOwn();
        retired_ = true;
    }

    void Append(const std::string& path, const char* message) {
        timespec now{};
        const bool clockRead = clock_gettime(CLOCK_REALTIME, &now) == 0;
        const std::lock_guard guard(lock_);
        // Stamped under the lock, so the stamps in the file never go back.
        std::string line = clockRead ? Stamp(now) : "00:00:00.000";
        line += ": ";
        line += message;
        line += '\n';
        if (retired_) {
            // A thread still logging while the module unloads: the old way,
            // with nothing kept that nobody would close.
            const platform::UniqueFd file = OpenLogFile(path);
            if (file.Valid()) WriteLine(file.Get(), line);
            return;
        }
        if (fd_ < 0 || !StillCurrent(path)) {
            Open(path);
            if (fd_ < 0) return;
        }
        WriteLine(fd_, line);
    }

    // A child of fork gets its own descriptor at its first line, and a lock
    // that no thread of its parent can be holding.
    void BeforeFork() { lock_.lock(); }
    void AfterForkInParent() { lock_.unlock(); }
    void AfterForkInChild() {
        CloseOwn();
        lock_.unlock();
    }

  private:
    LogFile() {
        pthread_atfork([] { Instance().BeforeFork(); }, [] { Instance().AfterForkInParent(); },
                       [] { Instance().AfterForkInChild(); });
    }

    void CloseOwn() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    // False when the descriptor no longer holds the file opened, or the path
    // no longer names that file (removed, replaced, renamed); looked at no
    // more often than every kRecheckNanoseconds.
    bool StillCurrent(const std::string& path) {
        const int64_t now = CoarseNanoseconds();
        if (now - checkedAt_ < kRecheckNanoseconds) return true;
        checkedAt_ = now;
        struct stat held {};
        if (::fstat(fd_, &held) != 0 || held.st_dev != device_ || held.st_ino != inode_) {
            // Closed behind the log's back, its number maybe reused for
            // another file: that one is not ours to write to or close.
            fd_ = -1;
            return false;
        }
        struct stat named {};
        return ::stat(path.c_str(), &named) == 0 && named.st_dev == device_ &&
               named.st_ino == inode_;
    }

    void Open(const std::string& path) {
        CloseOwn();
        checkedAt_ = CoarseNanoseconds();
        fd_ = ::open(path.c_str(), kOpenFlags, 0666);
        struct stat opened {};
        if (fd_ >= 0 && ::fstat(fd_, &opened) != 0) {
            CloseOwn();
        }
        device_ = opened.st_dev;
        inode_ = opened.st_ino;
    }

    // "hh:mm:ss.mmm" in local time; the part up to the seconds is made once
    // per second.
    std::string Stamp(const timespec& now) {
        if (now.tv_sec != stampSecond_ || stampSeconds_[0] == '\0') {
            tm local{};
            if (localtime_r(&now.tv_sec, &local) == nullptr) {
                return "00:00:00.000";
            }
            std::snprintf(stampSeconds_, sizeof stampSeconds_, "%02u:%02u:%02u.",
                          static_cast<unsigned>(local.tm_hour), static_cast<unsigned>(local.tm_min),
                          static_cast<unsigned>(local.tm_sec));
            stampSecond_ = now.tv_sec;
        }
        const auto milliseconds = static_cast<unsigned>(now.tv_nsec / 1000000);
        std::string stamp(stampSeconds_);
        stamp += static_cast<char>('0' + milliseconds / 100);
        stamp += static_cast<char>('0' + milliseconds / 10 % 10);
        stamp += static_cast<char>('0' + milliseconds % 10);
        return stamp;
    }

    std::mutex lock_;
    int fd_ = -1;  // owned: closed by CloseOwn
    dev_t device_ = 0;
    ino_t inode_ = 0;
    int64_t checkedAt_ = 0;
    bool retired_ = false;
    time_t stampSecond_ = 0;
    char stampSeconds_[16] = {};
};

}  // namespace

void WriteDebugLog(const char* message) {
    if (message == nullptr) {
        return;
    }
    // Callers log between a failing call and reading its errno.
    const ErrnoKeeper keepErrno;
    // Logging must never throw into the caller (allocation failure included).
    try {
        const std::string& path = LogFilePath();
        if (path.empty()) {
            return;
        }
        LogFile::Instance().Append(path, message);
    } catch (...) {
    }
}

void FlushDebugLog() {
    // Placeholder: every line is written as it is taken.
}

namespace testing {

void UseDebugLogFolder(const std::string& folder) {
    PathOverride& override = TheOverride();
    std::call_once(override.once, [&] {
        override.path = folder + "/" + kLogFileName;
        override.set.store(true, std::memory_order_release);
    });
}

std::string DebugLogPath() {
    return LogFilePath();
}

void SetDebugLogBound(uint64_t bytes) {
    // Placeholder: the log is not bounded yet.
    (void)bytes;
}

}  // namespace testing

std::string FormatDebugText(const char* format, ...) {
    if (format == nullptr) {
        return {};
    }
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    va_end(args);
    return text;
}

}  // namespace harbrook::infra
