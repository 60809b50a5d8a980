#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace harbrook::platform {

// An event as the threads of the provider signal each other: a manual-reset
// event stays set until Reset; an auto-reset event lets exactly one waiter
// through per Set and clears itself.
class Event {
  public:
    enum class Reset { Manual, Auto };
    explicit Event(Reset kind, bool initiallySet = false);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void ResetEvent();
    bool IsSet() const;
    // Waits at most timeoutMs milliseconds (kInfinite waits for ever); true when signalled.
    bool Wait(uint32_t timeoutMs);

    static constexpr uint32_t kInfinite = 0xFFFFFFFFu;

  private:
    const bool autoReset_;
    mutable std::mutex mutex_;
    std::condition_variable signalled_;
    bool set_;
};

// A recursive lock: code under it calls back into code that takes it again.
// It knows its owner so that callers can check that it is not held across
// calls that must never run under it (client calls, dialogs, waits).
class RecursiveLock {
  public:
    RecursiveLock() = default;
    RecursiveLock(const RecursiveLock&) = delete;
    RecursiveLock& operator=(const RecursiveLock&) = delete;

    void lock();
    bool try_lock();
    void unlock();
    bool HeldByCurrentThread() const;

  private:
    std::recursive_mutex mutex_;
    std::atomic<std::thread::id> owner_{};
    unsigned depth_ = 0;  // guarded by mutex_
};

}  // namespace harbrook::platform
