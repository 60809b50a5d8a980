/*
 * Runs a UiThread's life on its own std::thread. CreateThread makes the message queue before the
 * thread exists, so messages posted early wait in it. Main then adopts that queue, waits for the
 * resume event, and runs InitInstance, Run and ExitInstance, recording the text of any exception
 * that escapes. ended_ is set only after the queue is closed, so Wait and HasEnded report the end
 * only once no sender can still be held.
 */
#include "ui/ui_thread.h"

#include <exception>

#include "ui/framework_services.h"
#include "ui/message_loop.h"
#include "ui/thread_queue.h"

namespace harbrook::ui {
namespace {

// Set in Main for as long as the thread runs, so Current answers the object only on its own thread
// and null everywhere else.
thread_local UiThread* currentThread = nullptr;

}  // namespace

UiThread::UiThread() = default;

// A thread still running here is told to stop. abandoned_ makes a suspended one skip InitInstance
// once the resume event releases it, and WM_QUIT ends a running loop, so the join below can
// return.
UiThread::~UiThread() {
    if (!thread_.joinable()) {
        return;
    }
    if (!ended_.IsSet()) {
        Log("ui: a user-interface thread was still running at its destruction");
        abandoned_ = true;
        resumed_.Set();
        queue_->Post(Message{0, WM_QUIT, 0, 0, 0});
    }
    thread_.join();
}

bool UiThread::CreateThread(bool suspended) {
    if (thread_.joinable()) {
        return false;
    }
    queue_ = detail::ThreadQueue::CreateForNewThread();
    id_ = queue_->Id();
    if (!suspended) {
        resumed_.Set();
    }
    thread_ = std::thread([this] { Main(); });
    return true;
}

void UiThread::Resume() {
    resumed_.Set();
}

bool UiThread::PostThreadMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) const {
    return queue_ && queue_->Post(Message{0, message, wParam, lParam, 0});
}

bool UiThread::Wait(uint32_t timeoutMs) {
    if (!thread_.joinable()) {
        return true;
    }
    return ended_.Wait(timeoutMs == kWaitForever ? platform::Event::kInfinite : timeoutMs);
}

std::string UiThread::FailureText() const {
    const std::lock_guard<std::mutex> lock(failureMutex_);
    return failure_;
}

UiThread* UiThread::Current() {
    return currentThread;
}

bool UiThread::PreTranslateMessage(Message&) {
    return false;
}

bool UiThread::InitInstance() {
    return true;
}

int UiThread::Run() {
    Message message;
    while (GetMessage(message)) {
        if (!PreTranslateMessage(message)) {
            DispatchMessage(message);
        }
    }
    // GetMessage answers false on WM_QUIT, and that message's wParam becomes the exit code that
    // the default ExitInstance returns.
    exitCode_ = static_cast<int>(message.wParam);
    return ExitInstance();
}

int UiThread::ExitInstance() {
    return exitCode_.load();
}

void UiThread::OnThreadMessage(const Message&) {}

void UiThread::Main() {
    detail::ThreadQueue::AdoptOnThisThread(queue_);
    currentThread = this;
    resumed_.Wait(platform::Event::kInfinite);
    try {
        if (abandoned_) {
            exitCode_ = -1;
        } else if (InitInstance()) {
            exitCode_ = Run();
        } else {
            exitCode_ = ExitInstance();
        }
    } catch (const std::exception& error) {
        {
            const std::lock_guard<std::mutex> lock(failureMutex_);
            failure_ = error.what();
        }
        Log(std::string("ui: a user-interface thread ended by an exception: ") + error.what());
        exitCode_ = -1;
    } catch (...) {
        {
            const std::lock_guard<std::mutex> lock(failureMutex_);
            failure_ = "an exception of unknown type";
        }
        Log("ui: a user-interface thread ended by an exception");
        exitCode_ = -1;
    }
    currentThread = nullptr;
    // Senders still waiting are released; the queue goes with the thread.
    queue_->Close();
    ended_.Set();
}

}  // namespace harbrook::ui
