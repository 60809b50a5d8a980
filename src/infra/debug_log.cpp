#include "infra/debug_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "platform/module_info.h"
#include "platform/unique_fd.h"

namespace harbrook::infra {
namespace {

constexpr const char* kLogFileName = "debuglog.txt";

// The module does not move while it is loaded, so its folder is looked up once.
const std::string& LogFilePath() {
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

std::string TimeStamp() {
    timespec now{};
    tm local{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0 || localtime_r(&now.tv_sec, &local) == nullptr) {
        return "00:00:00.000";
    }
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02u:%02u:%02u.%03u", static_cast<unsigned>(local.tm_hour),
                  static_cast<unsigned>(local.tm_min), static_cast<unsigned>(local.tm_sec),
                  static_cast<unsigned>(now.tv_nsec / 1000000));
    return stamp;
}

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
        std::string line = TimeStamp();
        line += ": ";
        line += message;
        line += '\n';

        platform::UniqueFd file(
            ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666));
        if (!file.Valid()) {
            return;
        }
        // One write: with O_APPEND the kernel places the whole line at the end
        // of the file, so lines of other threads and processes never split it.
        ssize_t written;
        do {
            written = ::write(file.Get(), line.data(), line.size());
        } while (written < 0 && errno == EINTR);
    } catch (...) {
    }
}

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
