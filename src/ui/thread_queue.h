#pragma once

// Internal to the window framework: the message queue of one thread.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "ui/messages.h"
#include "ui/window_types.h"

namespace harbrook::ui::detail {

class ThreadQueue;

// A call carried to another thread and waited for (what a sent message is).
struct SentCall {
    std::function<void()> call;
    std::shared_ptr<ThreadQueue> sender;
    // Guarded by the sender's queue mutex.
    bool done = false;
    bool ran = false;
    std::exception_ptr error;
};

// Posted messages, calls sent from other threads, the quit flag and the
// timers of one thread. Posting and sending are thread-safe; retrieving runs
// on the owning thread only.
class ThreadQueue : public std::enable_shared_from_this<ThreadQueue> {
  public:
    using Clock = std::chrono::steady_clock;

    // The calling thread's queue, created on first use and closed when the
    // thread ends.
    static std::shared_ptr<ThreadQueue> Current();
    // A queue made now for a thread that starts later and adopts it, so that
    // others can post to it before it runs.
    static std::shared_ptr<ThreadQueue> CreateForNewThread();
    static void AdoptOnThisThread(std::shared_ptr<ThreadQueue> queue);
    static std::shared_ptr<ThreadQueue> Find(ThreadId id);

    explicit ThreadQueue(ThreadId id) : id_(id) {}
    ThreadQueue(const ThreadQueue&) = delete;
    ThreadQueue& operator=(const ThreadQueue&) = delete;

    ThreadId Id() const { return id_; }
    bool IsCurrent() const;

    // False when the thread has ended.
    bool Post(const Message& message);
    bool PostCall(std::function<void()> call);
    bool Send(const std::shared_ptr<SentCall>& call);
    void PostQuit(int exitCode);

    // Runs sent calls and posted calls on the way; gives the next message.
    // With wait, blocks until there is one; without, answers false when none
    // is ready. remove=false leaves the message in place.
    bool Next(Message& out, bool wait, bool remove);
    // Blocks until a message, a sent call or a due timer is there, or the
    // time is up; runs sent calls meanwhile.
    void WaitForInput(uint32_t timeoutMs);
    // Serves sent calls until `call` (sent by this thread) is done.
    void WaitForReply(const std::shared_ptr<SentCall>& call);

    void SetTimer(Hwnd hwnd, uintptr_t id, uint32_t intervalMs);
    bool KillTimer(Hwnd hwnd, uintptr_t id);
    void KillTimers(Hwnd hwnd);

    // The thread has ended: nothing more is accepted; waiting senders are
    // released.
    void Close();
    bool IsClosed() const;

  private:
    struct Posted {
        Message message;
        std::function<void()> call;  // set for a posted call
    };
    struct Timer {
        Hwnd hwnd = 0;
        uintptr_t id = 0;
        std::chrono::milliseconds interval{0};
        Clock::time_point due;
    };

    static void RunSent(const std::shared_ptr<SentCall>& call);
    // With `lock` held on the queue: runs the oldest call sent to this thread
    // outside the lock (a call may post or send in turn); false when none waits.
    bool RunNextSent(std::unique_lock<std::mutex>& lock);
    // Expects the lock held; answers the timer that is due, if any.
    Timer* DueTimer(Clock::time_point now);
    std::optional<Clock::time_point> EarliestTimer() const;

    const ThreadId id_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Posted> posted_;
    std::deque<std::shared_ptr<SentCall>> sent_;
    std::vector<Timer> timers_;
    bool quitPending_ = false;
    int quitCode_ = 0;
    bool closed_ = false;
};

}  // namespace harbrook::ui::detail
