#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace harbrook::infra::detail {

// The log file kept open between batches. Not thread-safe: one writer at a
// time (the caller serialises); only DescriptorForSignal may be read from
// anywhere, a fatal signal handler included.
class DebugLogFile {
  public:
    DebugLogFile() = default;
    DebugLogFile(const DebugLogFile&) = delete;
    DebugLogFile& operator=(const DebugLogFile&) = delete;
    ~DebugLogFile() { Close(); }

    // Appends whole lines to the file `path` names, in one write when the
    // kernel takes it all; `written` is advanced as bytes reach the file.
    // Then, when the file has grown past `bound`, renames it to
    // "debuglog.old.txt" beside it so that the next batch begins a new one.
    void Append(const std::string& path, const char* data, size_t length,
                std::atomic<size_t>& written, uint64_t bound);

    // The kept descriptor, -1 when none is open.
    int DescriptorForSignal() const { return fd_.load(std::memory_order_acquire); }

    void Close();
    // In a child of fork: the inherited descriptor is the parent's business.
    void ForgetAfterFork() { Close(); }

  private:
    bool StillCurrent(const std::string& path);
    void Open(const std::string& path);
    void RenameIfPastBound(const std::string& path, uint64_t bound);

    std::atomic<int> fd_{-1};  // owned: closed by Close
    dev_t device_ = 0;
    ino_t inode_ = 0;
    int64_t checkedAt_ = 0;
};

// The flags every opening of the log uses.
int OpenDebugLogFile(const char* path) noexcept;

}  // namespace harbrook::infra::detail
