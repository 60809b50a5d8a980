#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/sync.h"
#include "ui/messages.h"
#include "ui/window_types.h"

namespace harbrook::ui {

namespace detail {
class ThreadQueue;
}

// A user-interface thread: InitInstance makes its windows, Run is its message
// loop until WM_QUIT, ExitInstance tears them down. Its queue exists from
// CreateThread on, so messages posted before it runs wait for it.
//
// A derived class must see its thread end (post WM_QUIT and Wait) before it
// is destroyed: the thread runs the derived class's code. The destructor
// still asks a running thread to quit and joins it, as a last resort.
class UiThread {
  public:
    UiThread();
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;
    virtual ~UiThread();

    // Starts the thread; a suspended one waits for Resume before
    // InitInstance. False when it was started before.
    bool CreateThread(bool suspended = false);
    void Resume();
    ThreadId Id() const { return id_; }
    bool PostThreadMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) const;
    // Waits for the end of the thread (kWaitForever: no limit); true when it
    // has ended. Does not pump: see WaitWhilePumping.
    bool Wait(uint32_t timeoutMs);
    bool HasEnded() const { return ended_.IsSet(); }
    int ExitCode() const { return exitCode_.load(); }
    // Why the thread ended early: the text of an exception that left it.
    std::string FailureText() const;

    // The object whose thread is calling; null on other threads.
    static UiThread* Current();
    // Thread messages (hwnd 0) that the loop dispatches.
    void HandleThreadMessage(const Message& message) { OnThreadMessage(message); }
    // Sees every message first; true when it took it.
    virtual bool PreTranslateMessage(Message& message);

  protected:
    // False ends the thread at once (ExitInstance still runs).
    virtual bool InitInstance();
    // The loop: GetMessage, PreTranslateMessage, DispatchMessage, until
    // WM_QUIT; answers ExitInstance's code.
    virtual int Run();
    virtual int ExitInstance();
    virtual void OnThreadMessage(const Message& message);

  private:
    void Main();

    std::shared_ptr<detail::ThreadQueue> queue_;
    ThreadId id_ = 0;
    std::thread thread_;
    platform::Event resumed_{platform::Event::Reset::Manual};
    platform::Event ended_{platform::Event::Reset::Manual};
    std::atomic<bool> abandoned_{false};
    std::atomic<int> exitCode_{0};
    mutable std::mutex failureMutex_;
    std::string failure_;
};

}  // namespace harbrook::ui
