#pragma once

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "infra/debug_log_file.h"

namespace harbrook::infra::detail {

// Lines are gathered in memory and written a batch at a time: a system call
// per line cost more than the work most lines record. A writer thread of
// the process writes each batch no later than kGatherTime after its first
// line; exports flush as they return, the fault frame when it catches a
// fault, static destruction at normal end and a handler on fatal signals.
class DebugLogWriter {
  public:
    static DebugLogWriter& Instance();

    DebugLogWriter(const DebugLogWriter&) = delete;
    DebugLogWriter& operator=(const DebugLogWriter&) = delete;
    ~DebugLogWriter();

    // Stamps the line and takes it into the batch; the line goes
    // to the file `path` names (the same object for every line of a process,
    // until a test process sends its lines elsewhere).
    void Append(const std::string& path, const char* message, size_t length);
    // Every line taken before the call is in the file when it returns.
    void Flush();
    // 0 restores the default.
    void SetBound(uint64_t bytes);

    // For a fatal signal: writes the lines not yet written, with
    // async-signal-safe calls only and without taking any lock.
    void WriteForFatalSignal() noexcept;

  private:
    // One batch: `committed` counts the bytes of whole lines in it, advanced
    // only after a line is complete, so a reader that takes no lock never
    // sees part of a line; `written` the bytes of it already in the file.
    // `epoch` is odd while the batch is being emptied for reuse.
    struct Batch {
        std::unique_ptr<char[]> data;
        std::atomic<size_t> committed{0};
        std::atomic<size_t> written{0};
        std::atomic<unsigned> epoch{0};
    };

    DebugLogWriter();

    void WriterLoop();
    void StartWriterLocked();
    void StopWriter();
    int SwitchBatchesLocked();
    void WriteBatch(Batch& batch);
    void AppendTooLong(const char* message, size_t length);
    void AppendAlone(const std::string& path, const char* message, size_t length);
    void FormatLine(char* out, const timespec& now, const char* message, size_t length);
    void WriteStamp(char* out, const timespec& now);
    static void WriteRestOf(Batch& batch, int fd) noexcept;

    void BeforeFork();
    void AfterForkInParent();
    void AfterForkInChild();

    // Taken in this order. writeLock_ serialises writing to the file, so
    // batches reach it in the order they were taken; lock_ covers the
    // batches' roles, appending to the current one and the writer's state.
    std::mutex writeLock_;
    std::mutex lock_;
    std::condition_variable linesWaiting_;  // the writer waits for a first line
    std::condition_variable writeSoon_;     // ... and then a while for more

    Batch batches_[2];
    std::atomic<int> current_{0};  // the batch lines are appended to
    std::atomic<bool> writing_{false};
    DebugLogFile file_;
    const std::string* path_ = nullptr;  // the file the batches go to
    std::atomic<const char*> pathForSignal_{nullptr};
    std::atomic<uint64_t> bound_;

    pthread_t writerThread_{};
    bool writerRunning_ = false;
    bool writerStartTried_ = false;
    bool stopWriter_ = false;
    std::atomic<bool> retired_{false};

    time_t stampSecond_ = 0;
    char stampSeconds_[16] = {};
};

}  // namespace harbrook::infra::detail
