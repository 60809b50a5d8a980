#pragma once

#include <unistd.h>

#include <utility>

namespace harbrook::platform {

// Owns one file descriptor and closes it when it goes.
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            Reset(std::exchange(other.fd_, -1));
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Close(); }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes the one held and takes `fd` instead.
    void Reset(int fd = -1) {
        Close();
        fd_ = fd;
    }
    // Reports the close error, which is where some file systems say that a
    // write failed.
    bool Close() {
        if (fd_ < 0) {
            return true;
        }
        const int rc = ::close(std::exchange(fd_, -1));
        return rc == 0;
    }

  private:
    int fd_ = -1;
};

}  // namespace harbrook::platform
