#pragma once

#include <cstdint>
#include <functional>

#include "ui/messages.h"
#include "ui/window_types.h"

namespace harbrook::ui {

class Window;

// Every thread that uses windows has a message queue, made on first use. A
// window belongs to the thread that created it: its messages, timers and
// handlers run there. Posting, sending calls and posting to a thread are
// safe from any thread; everything else acts on the calling thread's queue.

ThreadId CurrentThreadId();

// Queue a message for the window's thread, or for a thread (hwnd 0 there).
// False when the window or the thread is gone.
bool PostMessage(Hwnd hwnd, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
bool PostThreadMessage(ThreadId thread, uint32_t message, uintptr_t wParam = 0,
                       intptr_t lParam = 0);
// Ask the calling thread's loop to end: WM_QUIT comes after the messages
// already posted.
void PostQuitMessage(int exitCode);

// Blocks until a message is there; false when it is WM_QUIT. Calls sent from
// other threads run while it waits.
bool GetMessage(Message& out);
constexpr unsigned PM_NOREMOVE = 0;
constexpr unsigned PM_REMOVE = 1;
// Never blocks; true when a message (WM_QUIT included) was there.
bool PeekMessage(Message& out, unsigned removeFlag);
// Hands a window message to its window (on the window's thread) and a thread
// message to the thread's UiThread object; answers what the handler answered.
intptr_t DispatchMessage(const Message& message);

// A timer posts WM_TIMER with its id to its window every interval, on the
// window's thread, while nothing else is queued; a timer of hwnd 0 posts to
// the calling thread. Setting an id again restarts it with the new interval.
bool SetTimer(Hwnd hwnd, uintptr_t id, uint32_t intervalMs);
bool KillTimer(Hwnd hwnd, uintptr_t id);

// One pass of the loop without blocking: dispatches everything queued and
// every timer that is due. Stops at WM_QUIT, which it takes out and reports.
struct PumpOutcome {
    bool quit = false;
    int exitCode = 0;
};
PumpOutcome PumpPendingMessages();

// Waits for `ready` while the calling thread's messages keep flowing. Meeting
// WM_QUIT posts it again for the caller's own loop and stops the wait.
constexpr uint32_t kWaitForever = 0xFFFFFFFFu;
enum class WaitOutcome { Ready, Quit, TimedOut };
WaitOutcome WaitWhilePumping(const std::function<bool()>& ready, uint32_t timeoutMs = kWaitForever);

// Runs `call` with the window on the window's thread and waits for it (the
// toolkit's cross-thread window calls). While waiting, calls sent to the
// calling thread run, so two threads calling each other do not lock up. False
// when the window is gone or its thread has ended; an exception thrown by the
// call is thrown again here.
bool SendCall(Hwnd hwnd, const std::function<void(Window&)>& call);
// The same without waiting: the call runs in order with the posted messages.
bool PostCall(Hwnd hwnd, std::function<void(Window&)> call);

}  // namespace harbrook::ui
