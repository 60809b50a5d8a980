/*
 * Gives each thread a queue of posted messages, posted calls, calls sent from other threads, a
 * pending quit and timers, each queue findable by id through a process-wide directory. A thread's
 * queue sits in a thread-local slot that closes it when the thread ends. Post, PostCall and Send
 * may come from any thread and wake the owner through one condition variable, while Next,
 * WaitForInput and WaitForReply run on the owner. A sent call is run before anything else is
 * taken, and it is marked done under the sender's mutex so that the sender's WaitForReply wakes.
 * Close refuses further input and releases senders still waiting.
 */
#include "ui/thread_queue.h"

#include <atomic>
#include <map>
#include <utility>

#include "platform/tick.h"

namespace harbrook::ui::detail {
namespace {

// Which thread runs which queue, for posting to a thread by its id.
class QueueDirectory {
  public:
    // A function-local static, built on first use and shared by every thread.
    static QueueDirectory& Instance() {
        static QueueDirectory directory;
        return directory;
    }

    std::shared_ptr<ThreadQueue> Make() {
        // Ids come from an atomic counter starting at 1, so each queue gets a distinct id without
        // taking the mutex.
        const ThreadId id = nextId_.fetch_add(1);
        auto queue = std::make_shared<ThreadQueue>(id);
        const std::lock_guard<std::mutex> lock(mutex_);
        // The directory keeps only a weak reference, so it never keeps a queue alive, and Find
        // answers null once the last owner has let it go.
        queues_[id] = queue;
        return queue;
    }
    std::shared_ptr<ThreadQueue> Find(ThreadId id) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = queues_.find(id);
        return found == queues_.end() ? nullptr : found->second.lock();
    }
    void Remove(ThreadId id) {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Called from Close, so a closed queue can no longer be found by id.
        queues_.erase(id);
    }

  private:
    std::atomic<ThreadId> nextId_{1};
    std::mutex mutex_;
    std::map<ThreadId, std::weak_ptr<ThreadQueue>> queues_;
};

// The thread's queue; closing it when the thread ends releases anyone still
// waiting for a call sent to it.
struct QueueSlot {
    QueueSlot() = default;
    QueueSlot(const QueueSlot&) = delete;
    QueueSlot& operator=(const QueueSlot&) = delete;
    // Runs when the thread_local is destroyed at thread exit, so any other holder of the queue
    // then sees it closed and its posts fail.
    ~QueueSlot() {
        if (queue) {
            queue->Close();
        }
    }
    std::shared_ptr<ThreadQueue> queue;
};

thread_local QueueSlot tlsQueue;

}  // namespace

std::shared_ptr<ThreadQueue> ThreadQueue::Current() {
    // A thread that never adopted a queue gets one the first time it asks.
    if (!tlsQueue.queue) {
        tlsQueue.queue = QueueDirectory::Instance().Make();
    }
    return tlsQueue.queue;
}

std::shared_ptr<ThreadQueue> ThreadQueue::CreateForNewThread() {
    return QueueDirectory::Instance().Make();
}

void ThreadQueue::AdoptOnThisThread(std::shared_ptr<ThreadQueue> queue) {
    // A different queue already on this thread is closed before it is replaced; adopting the same
    // queue again changes nothing.
    if (tlsQueue.queue && tlsQueue.queue != queue) {
        tlsQueue.queue->Close();
    }
    tlsQueue.queue = std::move(queue);
}

std::shared_ptr<ThreadQueue> ThreadQueue::Find(ThreadId id) {
    return QueueDirectory::Instance().Find(id);
}

bool ThreadQueue::IsCurrent() const {
    return tlsQueue.queue.get() == this;
}

bool ThreadQueue::Post(const Message& message) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) {
            return false;
        }
        Posted entry;
        entry.message = message;
        // The time is stamped when the message is posted, overwriting whatever the caller set.
        entry.message.time = platform::TickCount();
        posted_.push_back(std::move(entry));
    }
    wake_.notify_all();
    return true;
}

bool ThreadQueue::PostCall(std::function<void()> call) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) {
            return false;
        }
        Posted entry;
        entry.call = std::move(call);
        posted_.push_back(std::move(entry));
    }
    wake_.notify_all();
    return true;
}

bool ThreadQueue::Send(const std::shared_ptr<SentCall>& call) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) {
            return false;
        }
        // Only the shared pointer is queued; the sender keeps its own copy and waits on it with
        // WaitForReply.
        sent_.push_back(call);
    }
    wake_.notify_all();
    return true;
}

void ThreadQueue::PostQuit(int exitCode) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Quit is a flag, not a queued entry: a second PostQuit before the first is taken only
        // replaces the exit code.
        quitPending_ = true;
        quitCode_ = exitCode;
    }
    wake_.notify_all();
}

void ThreadQueue::RunSent(const std::shared_ptr<SentCall>& call) {
    std::exception_ptr error;
    // An exception from the call is caught and handed back through the SentCall, so it never
    // unwinds the receiving thread's loop.
    try {
        call->call();
    } catch (...) {
        error = std::current_exception();
    }
    ThreadQueue& sender = *call->sender;
    {
        // The result is published under the sender's mutex, not this queue's, because the sender's
        // WaitForReply reads done under its own lock.
        const std::lock_guard<std::mutex> lock(sender.mutex_);
        call->ran = true;
        call->error = error;
        call->done = true;
    }
    sender.wake_.notify_all();
}

ThreadQueue::Timer* ThreadQueue::DueTimer(Clock::time_point now) {
    Timer* earliest = nullptr;
    for (Timer& timer : timers_) {
        // Among the due timers the earliest wins; on a tie the strict comparison keeps the one
        // first in the vector.
        if (timer.due <= now && (earliest == nullptr || timer.due < earliest->due)) {
            earliest = &timer;
        }
    }
    return earliest;
}

std::optional<ThreadQueue::Clock::time_point> ThreadQueue::EarliestTimer() const {
    std::optional<Clock::time_point> earliest;
    for (const Timer& timer : timers_) {
        if (!earliest || timer.due < *earliest) {
            earliest = timer.due;
        }
    }
    return earliest;
}

bool ThreadQueue::Next(Message& out, bool wait, bool remove) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Each pass takes, in order: sent calls, then the front of the posted queue, then quit, then
    // the earliest due timer. If it finds none of these, it either returns false or sleeps and
    // tries again.
    for (;;) {
        if (RunNextSent(lock)) {
            continue;
        }
        if (!posted_.empty()) {
            // A posted call at the front is run here rather than returned, with the lock released
            // so that it may post or send in turn; it is removed even when remove is false.
            if (posted_.front().call) {
                auto call = std::move(posted_.front().call);
                posted_.pop_front();
                lock.unlock();
                call();
                lock.lock();
                continue;
            }
            out = posted_.front().message;
            // With remove false the message stays at the front, and the next call answers it
            // again.
            if (remove) {
                posted_.pop_front();
            }
            return true;
        }
        // As with the toolkit, quit comes after the posted messages and before
        // timers.
        if (quitPending_) {
            out = Message{0, WM_QUIT, static_cast<uintptr_t>(quitCode_), 0, platform::TickCount()};
            if (remove) {
                quitPending_ = false;
            }
            return true;
        }
        const Clock::time_point now = Clock::now();
        if (Timer* timer = DueTimer(now)) {
            out = Message{timer->hwnd, WM_TIMER, timer->id, 0, platform::TickCount()};
            // Rescheduled from now, not from the old due time: a 100 ms timer found 350 ms late
            // yields one WM_TIMER and falls due again 100 ms later.
            if (remove) {
                // One WM_TIMER per interval however late the thread is.
                timer->due = now + timer->interval;
            }
            return true;
        }
        if (!wait) {
            return false;
        }
        // The sleep ends at the earliest timer, so a timer becomes due without any notify; a
        // spurious wakeup only reruns the loop.
        if (const auto due = EarliestTimer()) {
            wake_.wait_until(lock, *due);
        } else {
            wake_.wait(lock);
        }
    }
}

void ThreadQueue::WaitForInput(uint32_t timeoutMs) {
    // The deadline is fixed once, so sent calls run during the wait do not extend it; with a
    // timeout of 0 the wait returns after running any sent calls.
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (RunNextSent(lock)) {
            continue;
        }
        const Clock::time_point now = Clock::now();
        // Returns without taking anything, so the following Next still finds the message, quit or
        // timer that ended the wait.
        if (!posted_.empty() || quitPending_ || DueTimer(now) != nullptr || now >= until) {
            return;
        }
        Clock::time_point wakeAt = until;
        if (const auto due = EarliestTimer(); due && *due < wakeAt) {
            wakeAt = *due;
        }
        wake_.wait_until(lock, wakeAt);
    }
}

bool ThreadQueue::RunNextSent(std::unique_lock<std::mutex>& lock) {
    if (sent_.empty()) {
        return false;
    }
    // The call is taken off the queue before the lock is released, so it cannot be picked up and
    // run twice.
    const auto call = std::move(sent_.front());
    sent_.pop_front();
    lock.unlock();
    RunSent(call);
    lock.lock();
    return true;
}

void ThreadQueue::WaitForReply(const std::shared_ptr<SentCall>& call) {
    std::unique_lock<std::mutex> lock(mutex_);
    // done is read under this queue's mutex, which is the one RunSent and Close lock to set it,
    // because this thread is the call's sender.
    while (!call->done) {
        // Calls sent to us meanwhile run now, or two threads sending to each
        // other would wait for ever.
        if (RunNextSent(lock)) {
            continue;
        }
        wake_.wait(lock);
    }
}

void ThreadQueue::SetTimer(Hwnd hwnd, uintptr_t id, uint32_t intervalMs) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto interval = std::chrono::milliseconds(intervalMs);
        const Clock::time_point due = Clock::now() + interval;
        for (Timer& timer : timers_) {
            // Setting a timer again for the same hwnd and id restarts it with the new interval
            // instead of adding a second one.
            if (timer.hwnd == hwnd && timer.id == id) {
                timer.interval = interval;
                timer.due = due;
                return;
            }
        }
        timers_.push_back(Timer{hwnd, id, interval, due});
    }
    wake_.notify_all();
}

bool ThreadQueue::KillTimer(Hwnd hwnd, uintptr_t id) {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->hwnd == hwnd && it->id == id) {
            // Erasing and returning at once keeps the iterator use valid; there is at most one
            // timer per hwnd and id, since SetTimer never adds a duplicate.
            timers_.erase(it);
            return true;
        }
    }
    return false;
}

void ThreadQueue::KillTimers(Hwnd hwnd) {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(timers_, [hwnd](const Timer& timer) { return timer.hwnd == hwnd; });
}

void ThreadQueue::Close() {
    std::deque<std::shared_ptr<SentCall>> unanswered;
    std::deque<Posted> dropped;  // destroyed outside the lock: calls own captures
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A second Close returns at once, so the waiting senders are released only once.
        if (closed_) {
            return;
        }
        closed_ = true;
        dropped.swap(posted_);
        timers_.clear();
        unanswered.swap(sent_);
    }
    // The directory is updated after this queue's lock is released; it has its own mutex.
    QueueDirectory::Instance().Remove(id_);
    for (const auto& call : unanswered) {
        // Unanswered calls are marked done with ran left false, which is how a sender can tell
        // that its call never ran.
        ThreadQueue& sender = *call->sender;
        {
            const std::lock_guard<std::mutex> lock(sender.mutex_);
            call->done = true;
        }
        sender.wake_.notify_all();
    }
}

bool ThreadQueue::IsClosed() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return closed_;
}

}  // namespace harbrook::ui::detail
