#include "infra/debug_log.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "infra/debug_log_writer.h"
#include "platform/module_info.h"

namespace harbrook::infra {
namespace {

constexpr const char* kLogFileName = "debuglog.txt";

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
        detail::DebugLogWriter::Instance().Append(path, message, std::strlen(message));
    } catch (...) {
    }
}

void FlushDebugLog() {
    const ErrnoKeeper keepErrno;
    try {
        detail::DebugLogWriter::Instance().Flush();
    } catch (...) {
    }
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
    // The path first: it must outlive the writer, which flushes to it as the
    // process ends (statics are destroyed in reverse order of making).
    LogFilePath();
    detail::DebugLogWriter::Instance().SetBound(bytes);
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
