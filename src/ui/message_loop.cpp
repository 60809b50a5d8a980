/*
 * Free functions that route messages, timers and cross-thread calls to per-thread queues. A call
 * that names a window looks up the queue of the thread that owns it through detail::WindowOwner,
 * while a zero hwnd means the calling thread's own queue from ThreadQueue::Current. Dispatch looks
 * the handle up again with OwnWindowOnThisThread, so a window destroyed after a post is skipped.
 * PumpPendingMessages is the loop body that never blocks, and WaitWhilePumping repeats it until a
 * condition holds. SendCall hands a closure to the owner's queue and blocks on the sender's queue
 * until it has run.
 */
#include "ui/message_loop.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <utility>

#include "ui/thread_queue.h"
#include "ui/ui_thread.h"
#include "ui/window.h"
#include "ui/window_table.h"

namespace harbrook::ui {

using detail::ThreadQueue;

ThreadId CurrentThreadId() {
    return ThreadQueue::Current()->Id();
}

bool PostMessage(Hwnd hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // A zero handle targets the caller's own queue with no lookup; a window whose owner cannot be
    // found gives false.
    if (hwnd == 0) {
        return ThreadQueue::Current()->Post(Message{0, message, wParam, lParam, 0});
    }
    const auto owner = detail::WindowOwner(hwnd);
    return owner && owner->Post(Message{hwnd, message, wParam, lParam, 0});
}

bool PostThreadMessage(ThreadId thread, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const auto queue = ThreadQueue::Find(thread);
    return queue && queue->Post(Message{0, message, wParam, lParam, 0});
}

void PostQuitMessage(int exitCode) {
    ThreadQueue::Current()->PostQuit(exitCode);
}

// Next gets true for both arguments, where PeekMessage passes false and the remove flag; WM_QUIT
// is still written to out, so the caller can read its exit code from wParam.
bool GetMessage(Message& out) {
    ThreadQueue::Current()->Next(out, true, true);
    return out.message != WM_QUIT;
}

bool PeekMessage(Message& out, unsigned removeFlag) {
    return ThreadQueue::Current()->Next(out, false, (removeFlag & PM_REMOVE) != 0);
}

intptr_t DispatchMessage(const Message& message) {
    // Thread messages go to the calling thread's UiThread object if it has one; otherwise they are
    // dropped and 0 is answered.
    if (message.hwnd == 0) {
        if (UiThread* thread = UiThread::Current()) {
            thread->HandleThreadMessage(message);
        }
        return 0;
    }
    // A message for a window that is gone (or not ours) is dropped.
    Window* window = detail::OwnWindowOnThisThread(message.hwnd);
    return window == nullptr ? 0 : window->HandleMessage(message);
}

bool SetTimer(Hwnd hwnd, uintptr_t id, uint32_t intervalMs) {
    const auto queue = hwnd == 0 ? ThreadQueue::Current() : detail::WindowOwner(hwnd);
    if (!queue) {
        return false;
    }
    queue->SetTimer(hwnd, id, intervalMs);
    return true;
}

bool KillTimer(Hwnd hwnd, uintptr_t id) {
    const auto queue = hwnd == 0 ? ThreadQueue::Current() : detail::WindowOwner(hwnd);
    return queue && queue->KillTimer(hwnd, id);
}

PumpOutcome PumpPendingMessages() {
    Message message;
    // Each removed message is offered first to PreTranslateMessage, and a true answer consumes it
    // without dispatch; WM_QUIT is taken out and reported with its wParam as the exit code, and
    // messages after it stay queued.
    while (PeekMessage(message, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            return PumpOutcome{true, static_cast<int>(message.wParam)};
        }
        UiThread* thread = UiThread::Current();
        if (thread != nullptr && thread->PreTranslateMessage(message)) {
            continue;
        }
        DispatchMessage(message);
    }
    return {};
}

WaitOutcome WaitWhilePumping(const std::function<bool()>& ready, uint32_t timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto queue = ThreadQueue::Current();
    const Clock::time_point start = Clock::now();
    for (;;) {
        if (ready()) {
            return WaitOutcome::Ready;
        }
        const PumpOutcome pumped = PumpPendingMessages();
        if (pumped.quit) {
            // The pump removed WM_QUIT from the queue, so it is posted again for the caller's own
            // loop to see.
            PostQuitMessage(pumped.exitCode);
            return WaitOutcome::Quit;
        }
        // Checked again after pumping because a dispatched handler may have made it true.
        if (ready()) {
            return WaitOutcome::Ready;
        }
        // `ready` has no way to wake us, so it is looked at every few
        // milliseconds; messages wake the wait at once.
        uint32_t slice = 10;
        if (timeoutMs != kWaitForever) {
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            if (elapsed >= timeoutMs) {
                return WaitOutcome::TimedOut;
            }
            // The last slice is cut to the time left: with timeoutMs 25 and 20 ms elapsed the wait
            // is 5 ms, not 10.
            slice = std::min<uint32_t>(slice, timeoutMs - static_cast<uint32_t>(elapsed));
        }
        queue->WaitForInput(slice);
    }
}

bool SendCall(Hwnd hwnd, const std::function<void(Window&)>& call) {
    const auto owner = detail::WindowOwner(hwnd);
    if (!owner) {
        return false;
    }
    // On the owner's own thread the call runs inline, with no queueing or waiting.
    if (owner->IsCurrent()) {
        Window* window = detail::OwnWindowOnThisThread(hwnd);
        if (window == nullptr) {
            return false;
        }
        call(*window);
        return true;
    }
    auto sent = std::make_shared<detail::SentCall>();
    // Written on the owner's thread before it marks the call done, read here
    // after: the sender's queue lock orders the two.
    bool gone = false;
    // The closure borrows call and gone from this frame; that relies on WaitForReply returning
    // only after the owner has finished with it.
    sent->call = [hwnd, &call, &gone] {
        // Looked up again on the owner's thread: the window may go meanwhile.
        if (Window* window = detail::OwnWindowOnThisThread(hwnd)) {
            call(*window);
        } else {
            gone = true;
        }
    };
    sent->sender = ThreadQueue::Current();
    if (!owner->Send(sent)) {
        return false;
    }
    sent->sender->WaitForReply(sent);
    // An exception thrown by the call on the owner's thread comes back in sent->error and is
    // rethrown on the sender.
    if (sent->error) {
        std::rethrow_exception(sent->error);
    }
    // True only when the queue reports the closure ran and the window was still found when it did.
    return sent->ran && !gone;
}

bool PostCall(Hwnd hwnd, std::function<void(Window&)> call) {
    const auto owner = detail::WindowOwner(hwnd);
    if (!owner) {
        return false;
    }
    // The closure owns the moved call because it runs after this returns; a window gone by then
    // makes it do nothing, and the result only says whether queueing succeeded.
    return owner->PostCall([hwnd, call = std::move(call)] {
        if (Window* window = detail::OwnWindowOnThisThread(hwnd)) {
            call(*window);
        }
    });
}

}  // namespace harbrook::ui
