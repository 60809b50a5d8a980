#include "infra/debug_log_writer.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "infra/debug_log_fatal_signals.h"

namespace harbrook::infra::detail {
namespace {

// Past this the appending thread writes the batch itself (the writer has
// not been scheduled, or the disk stalls), so memory stays bounded: a burst
// writes megabytes of lines faster than a busy machine schedules the writer,
// and every page a batch ever touched stays in the process's resident set.
// One write per half megabyte costs nothing next to the lines' own cost.
constexpr size_t kBatchCapacity = 512u << 10;
// A batch this full is written at once rather than after kGatherTime.
constexpr size_t kWriteSoonAt = 128u << 10;
// How long the writer gathers lines after the first one of a batch; with
// the time a write takes, well inside the 50 ms a line may wait.
constexpr auto kGatherTime = std::chrono::milliseconds(20);
constexpr uint64_t kDefaultBound = 32u << 20;

// "hh:mm:ss.mmm"
constexpr size_t kStampLength = 12;
// "hh:mm:ss.mmm: " and the line feed.
constexpr size_t kLineOverhead = kStampLength + 3;

// Set while this thread writes a batch: a fatal signal on the writing
// thread itself must not wait for that write to end. Initial-exec keeps the
// signal handler's read free of lazy allocation.
__attribute__((tls_model("initial-exec"))) thread_local bool t_writingHere = false;

void WriteAll(int fd, const char* data, size_t length) noexcept {
    while (length > 0) {
        const ssize_t result = ::write(fd, data, length);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            return;
        }
        data += result;
        length -= static_cast<size_t>(result);
    }
}

void FlushForFatalSignal() noexcept {
    DebugLogWriter::Instance().WriteForFatalSignal();
}

}  // namespace

DebugLogWriter& DebugLogWriter::Instance() {
    static DebugLogWriter writer;
    return writer;
}

DebugLogWriter::DebugLogWriter() : bound_(kDefaultBound) {
    for (Batch& batch : batches_) {
        batch.data = std::make_unique_for_overwrite<char[]>(kBatchCapacity);
    }
    pthread_atfork([] { Instance().BeforeFork(); }, [] { Instance().AfterForkInParent(); },
                   [] { Instance().AfterForkInChild(); });
}

// At normal end (exit, return from main, unload of the module): the writer
// is stopped, whatever waits is written, and a thread still logging after
// that writes line by line, with nothing kept that nobody would close.
DebugLogWriter::~DebugLogWriter() {
    StopWriter();
    Flush();
    RemoveFatalSignalFlush();
    retired_.store(true, std::memory_order_release);
    const std::lock_guard writeGuard(writeLock_);
    file_.Close();
}

void DebugLogWriter::Append(const std::string& path, const char* message, size_t length) {
    if (retired_.load(std::memory_order_acquire)) {
        AppendAlone(path, message, length);
        return;
    }
    const size_t need = length + kLineOverhead;
    std::unique_lock guard(lock_);
    if (path_ != &path) {
        // Lines taken for the old file go there first.
        guard.unlock();
        {
            const std::lock_guard writeGuard(writeLock_);
            const std::lock_guard batchGuard(lock_);
            if (path_ != nullptr && batches_[current_].committed.load() > 0) {
                Batch& batch = batches_[current_];
                file_.Append(*path_, batch.data.get() + batch.written.load(),
                             batch.committed.load() - batch.written.load(), batch.written,
                             bound_.load(std::memory_order_relaxed));
            }
            file_.Close();
            path_ = &path;
            pathForSignal_.store(path.c_str(), std::memory_order_release);
        }
        guard.lock();
    }
    if (!writerStartTried_) {
        StartWriterLocked();
    }
    for (;;) {
        const size_t used = batches_[current_].committed.load(std::memory_order_relaxed);
        if (used + need <= kBatchCapacity) {
            break;
        }
        if (need > kBatchCapacity) {
            guard.unlock();
            AppendTooLong(message, length);
            return;
        }
        // The writer has not kept up (a stalled disk): this thread writes
        // the batch itself, so memory stays bounded.
        guard.unlock();
        Flush();
        guard.lock();
    }
    Batch& batch = batches_[current_];
    const size_t used = batch.committed.load(std::memory_order_relaxed);
    // Read and stamped under the lock, so the stamps in the file never go
    // back. The coarse clock would be cheaper but moves in steps of several
    // milliseconds, and the stamp shows milliseconds.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    FormatLine(batch.data.get() + used, now, message, length);
    batch.committed.store(used + need, std::memory_order_release);
    guard.unlock();
    if (used == 0) {
        linesWaiting_.notify_one();
    } else if (used < kWriteSoonAt && used + need >= kWriteSoonAt) {
        writeSoon_.notify_one();
    }
}

void DebugLogWriter::SetBound(uint64_t bytes) {
    bound_.store(bytes == 0 ? kDefaultBound : bytes, std::memory_order_relaxed);
}

void DebugLogWriter::Flush() {
    const std::lock_guard writeGuard(writeLock_);
    int taken = -1;
    {
        const std::lock_guard batchGuard(lock_);
        taken = SwitchBatchesLocked();
    }
    if (taken >= 0) {
        WriteBatch(batches_[taken]);
    }
}

// With writeLock_ held no batch is being written, so the one lines are not
// appended to is all in the file: it is emptied and becomes the current one.
// Returns the batch to write, -1 when there is nothing.
int DebugLogWriter::SwitchBatchesLocked() {
    const int current = current_.load(std::memory_order_relaxed);
    if (batches_[current].committed.load(std::memory_order_relaxed) == 0 || path_ == nullptr) {
        return -1;
    }
    Batch& next = batches_[1 - current];
    next.epoch.fetch_add(1, std::memory_order_acq_rel);
    next.committed.store(0, std::memory_order_release);
    next.written.store(0, std::memory_order_release);
    next.epoch.fetch_add(1, std::memory_order_acq_rel);
    current_.store(1 - current, std::memory_order_release);
    return current;
}

// Under writeLock_.
void DebugLogWriter::WriteBatch(Batch& batch) {
    t_writingHere = true;
    writing_.store(true, std::memory_order_release);
    const size_t from = batch.written.load(std::memory_order_acquire);
    const size_t to = batch.committed.load(std::memory_order_acquire);
    if (to > from) {
        file_.Append(*path_, batch.data.get() + from, to - from, batch.written,
                     bound_.load(std::memory_order_relaxed));
    }
    writing_.store(false, std::memory_order_release);
    t_writingHere = false;
}

// A line longer than a whole batch: written on its own, after the lines
// taken before it, while no other line can be taken.
void DebugLogWriter::AppendTooLong(const char* message, size_t length) {
    const std::lock_guard writeGuard(writeLock_);
    const std::lock_guard batchGuard(lock_);
    const int taken = SwitchBatchesLocked();
    if (taken >= 0) {
        WriteBatch(batches_[taken]);
    }
    std::string line(length + kLineOverhead, '\0');
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    FormatLine(line.data(), now, message, length);
    std::atomic<size_t> written{0};
    file_.Append(*path_, line.data(), line.size(), written, bound_.load(std::memory_order_relaxed));
}

// After the module's teardown: the old way, one open, write and close per line.
void DebugLogWriter::AppendAlone(const std::string& path, const char* message, size_t length) {
    std::string line(length + kLineOverhead, '\0');
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    {
        const std::lock_guard batchGuard(lock_);
        FormatLine(line.data(), now, message, length);
    }
    const int fd = OpenDebugLogFile(path.c_str());
    if (fd >= 0) {
        WriteAll(fd, line.data(), line.size());
        ::close(fd);
    }
}

void DebugLogWriter::FormatLine(char* out, const timespec& now, const char* message,
                                size_t length) {
    WriteStamp(out, now);
    out[kStampLength] = ':';
    out[kStampLength + 1] = ' ';
    std::memcpy(out + kStampLength + 2, message, length);
    out[kStampLength + 2 + length] = '\n';
}

// "hh:mm:ss.mmm" in local time; the part up to the seconds is made once per
// second.
void DebugLogWriter::WriteStamp(char* out, const timespec& now) {
    if (now.tv_sec != stampSecond_ || stampSeconds_[0] == '\0') {
        tm local{};
        if (localtime_r(&now.tv_sec, &local) == nullptr) {
            std::memcpy(out, "00:00:00.000", kStampLength);
            return;
        }
        std::snprintf(stampSeconds_, sizeof stampSeconds_, "%02u:%02u:%02u.",
                      static_cast<unsigned>(local.tm_hour), static_cast<unsigned>(local.tm_min),
                      static_cast<unsigned>(local.tm_sec));
        stampSecond_ = now.tv_sec;
    }
    std::memcpy(out, stampSeconds_, kStampLength - 3);
    const auto milliseconds = static_cast<unsigned>(now.tv_nsec / 1000000);
    out[kStampLength - 3] = static_cast<char>('0' + milliseconds / 100);
    out[kStampLength - 2] = static_cast<char>('0' + milliseconds / 10 % 10);
    out[kStampLength - 1] = static_cast<char>('0' + milliseconds % 10);
}

void DebugLogWriter::StartWriterLocked() {
    writerStartTried_ = true;
    // The writer takes no signal meant for the host's threads.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    writerRunning_ = pthread_create(
                         &writerThread_, nullptr,
                         [](void* self) -> void* {
                             // Logging never ends the process: a failure
                             // ends only the writer, exports still flush.
                             try {
                                 static_cast<DebugLogWriter*>(self)->WriterLoop();
                             } catch (...) {
                             }
                             return nullptr;
                         },
                         this) == 0;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    InstallFatalSignalFlush(&FlushForFatalSignal);
}

void DebugLogWriter::WriterLoop() {
    // Named, so that a host's list of threads tells what it is.
    pthread_setname_np(pthread_self(), "debug log");
    std::unique_lock guard(lock_);
    while (!stopWriter_) {
        linesWaiting_.wait(guard, [this] {
            return stopWriter_ || batches_[current_].committed.load(std::memory_order_relaxed) > 0;
        });
        if (stopWriter_) {
            break;
        }
        writeSoon_.wait_for(guard, kGatherTime, [this] {
            return stopWriter_ ||
                   batches_[current_].committed.load(std::memory_order_relaxed) >= kWriteSoonAt;
        });
        guard.unlock();
        Flush();
        guard.lock();
    }
}

void DebugLogWriter::StopWriter() {
    {
        const std::lock_guard batchGuard(lock_);
        if (!writerRunning_) {
            return;
        }
        stopWriter_ = true;
    }
    linesWaiting_.notify_all();
    writeSoon_.notify_all();
    pthread_join(writerThread_, nullptr);
    const std::lock_guard batchGuard(lock_);
    writerRunning_ = false;
}

void DebugLogWriter::WriteForFatalSignal() noexcept {
    if (retired_.load(std::memory_order_acquire)) {
        return;
    }
    // A batch being written by another thread is let finish rather than
    // written twice; not for long, that thread may be stuck.
    if (!t_writingHere) {
        for (int waited = 0; waited < 200 && writing_.load(std::memory_order_acquire); ++waited) {
            const timespec pause{0, 1'000'000};
            nanosleep(&pause, nullptr);
        }
    }
    int fd = file_.DescriptorForSignal();
    bool openedHere = false;
    if (fd < 0) {
        const char* path = pathForSignal_.load(std::memory_order_acquire);
        if (path == nullptr) {
            return;
        }
        fd = OpenDebugLogFile(path);
        openedHere = true;
        if (fd < 0) {
            return;
        }
    }
    const int current = current_.load(std::memory_order_acquire);
    WriteRestOf(batches_[1 - current], fd);
    WriteRestOf(batches_[current], fd);
    if (openedHere) {
        ::close(fd);
    }
}

// Whole lines only: up to `committed`, read between two equal even epochs so
// that a batch being emptied meanwhile is not mistaken for a full one.
void DebugLogWriter::WriteRestOf(Batch& batch, int fd) noexcept {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const unsigned epoch = batch.epoch.load(std::memory_order_acquire);
        if ((epoch & 1u) != 0) {
            continue;
        }
        const size_t from = batch.written.load(std::memory_order_acquire);
        const size_t to = batch.committed.load(std::memory_order_acquire);
        if (batch.epoch.load(std::memory_order_acquire) != epoch) {
            continue;
        }
        if (to > from) {
            WriteAll(fd, batch.data.get() + from, to - from);
            batch.written.store(to, std::memory_order_release);
        }
        return;
    }
}

// fork copies the lines waiting in the parent; they are the parent's to
// write. The child has no writer thread: it starts its own at its first
// line, with its own descriptor.
void DebugLogWriter::BeforeFork() {
    writeLock_.lock();
    lock_.lock();
}

void DebugLogWriter::AfterForkInParent() {
    lock_.unlock();
    writeLock_.unlock();
}

void DebugLogWriter::AfterForkInChild() {
    for (Batch& batch : batches_) {
        batch.committed.store(0);
        batch.written.store(0);
    }
    writerRunning_ = false;
    writerStartTried_ = false;
    stopWriter_ = false;
    writing_.store(false);
    // The parent's writer may have been waiting on them; a waiter that does
    // not exist here must not swallow the child's wake-ups. Made anew
    // without destroying: destroying waits for the waiters to leave.
    std::construct_at(&linesWaiting_);
    std::construct_at(&writeSoon_);
    file_.ForgetAfterFork();
    lock_.unlock();
    writeLock_.unlock();
}

}  // namespace harbrook::infra::detail
