/*
 * Exercises the message loop across two threads: posted window and thread messages arrive in
 * posting order and interact with quit requests, timers fire on the thread that owns their window,
 * SendCall runs a callable on the owning thread while the caller keeps serving calls sent back,
 * and WaitWhilePumping ends as Ready, TimedOut or Quit. LoggingWindow turns each handled WM_USER +
 * n into the entry "n" in a shared ThreadLog. WindowThread creates one such window inside its own
 * UiThread and sets a manual event once it exists, so the test thread can then post, send or set
 * timers on it.
 */
#include "ui/message_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sync.h"
#include "thread_log.h"
#include "ui/dialog.h"
#include "ui/ui_thread.h"
#include "ui_test_support.h"

namespace harbrook::ui {
namespace {

constexpr uint32_t kGenerous = 10000;  // ms: only so that a hang fails

// A hidden window whose WM_USER + n messages are logged as "n".
class LoggingWindow : public Dialog {
  public:
    explicit LoggingWindow(testing::ThreadLog& log) : Dialog(DialogTemplate{}), log_(log) {
        for (uint32_t n = 1; n <= 5; ++n) {
            // n is captured by value so each of the five handlers logs its own number.
            OnMessage(WM_USER + n, [this, n](uintptr_t, intptr_t) {
                log_.Add(std::to_string(n));
                return 0;
            });
        }
    }

  protected:
    void OnTimer(uintptr_t id) override {
        // The thread id in the entry lets a test check which thread handled the timer.
        log_.Add("timer " + std::to_string(id) + " on " + std::to_string(CurrentThreadId()));
    }

  private:
    testing::ThreadLog& log_;
};

// A user-interface thread that owns one logging window.
class WindowThread : public UiThread {
  public:
    explicit WindowThread(testing::ThreadLog& log) : window_(log) {}
    // Quitting and waiting here lets the thread run ExitInstance and destroy the window on its own
    // thread before the window_ member itself is destroyed.
    ~WindowThread() override {
        PostThreadMessage(WM_QUIT);
        Wait(kGenerous);
    }
    Hwnd Window() {
        // Blocks until InitInstance has created the window; the event is manual-reset, so later
        // calls return at once.
        ready_.Wait(kGenerous);
        return window_.Handle();
    }

  protected:
    bool InitInstance() override {
        // Runs on the new thread, so the window belongs to it; ready_ is set only after Create.
        window_.Create(0);
        ready_.Set();
        return true;
    }
    int ExitInstance() override {
        window_.DestroyWindow();
        return UiThread::ExitInstance();
    }

  private:
    LoggingWindow window_;
    platform::Event ready_{platform::Event::Reset::Manual};
};

TEST(MessageLoop, PostedMessagesComeInOrderAndQuitComesAfterThem) {
    testing::ScopedScriptedHost host;
    testing::ThreadLog log;
    LoggingWindow window(log);
    ASSERT_TRUE(window.Create(0));

    // The quit flag waits for the messages already posted, even later ones.
    ASSERT_TRUE(PostMessage(window.Handle(), WM_USER + 1));
    ASSERT_TRUE(window.PostMessage(WM_USER + 2));
    // Quit is requested between the second and third message, yet the pump still delivers the
    // third before it reports quit with code 7; the second pump shows the quit is reported only
    // once.
    PostQuitMessage(7);
    ASSERT_TRUE(PostMessage(window.Handle(), WM_USER + 3));
    PumpOutcome pumped = PumpPendingMessages();
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(pumped.quit);
    EXPECT_EQ(pumped.exitCode, 7);
    EXPECT_FALSE(PumpPendingMessages().quit);

    // A WM_QUIT posted to the thread keeps its place in the queue.
    ASSERT_TRUE(PostMessage(window.Handle(), WM_USER + 4));
    // Unlike PostQuitMessage, this quit stops the pump right after 4, and 5 waits for the next
    // pump.
    ASSERT_TRUE(PostThreadMessage(CurrentThreadId(), WM_QUIT, 3));
    ASSERT_TRUE(PostMessage(window.Handle(), WM_USER + 5));
    pumped = PumpPendingMessages();
    EXPECT_TRUE(pumped.quit);
    EXPECT_EQ(pumped.exitCode, 3);
    EXPECT_EQ(log.Events().back(), "4");
    EXPECT_FALSE(PumpPendingMessages().quit);
    EXPECT_EQ(log.Events().back(), "5");

    // Nothing reaches a window that is gone, nor one that comes after it.
    const Hwnd gone = window.Handle();
    window.DestroyWindow();
    EXPECT_FALSE(PostMessage(gone, WM_USER + 1));
    EXPECT_FALSE(SendCall(gone, [](Window&) {}));
}

TEST(MessageLoop, TimersFireOnTheirWindowsThreadUntilKilled) {
    testing::ScopedScriptedHost host;
    testing::ThreadLog log;
    WindowThread worker(log);
    ASSERT_TRUE(worker.CreateThread());
    const Hwnd window = worker.Window();
    const std::string on = " on " + std::to_string(worker.Id());

    ASSERT_TRUE(SetTimer(window, 1, 10));
    ASSERT_TRUE(SetTimer(window, 2, 15));
    auto fired = [&](int id) { return log.Count("timer " + std::to_string(id) + on); };
    // The test thread pumps while it waits, and the conditions read the log the worker fills; at
    // least three firings of each timer are wanted.
    ASSERT_EQ(WaitWhilePumping([&] { return fired(1) >= 3 && fired(2) >= 3; }, kGenerous),
              WaitOutcome::Ready);
    ASSERT_TRUE(KillTimer(window, 1));
    // Killing an id a second time fails.
    EXPECT_FALSE(KillTimer(window, 1));
    const int firstAtKill = fired(1);
    const int secondAtKill = fired(2);
    ASSERT_EQ(WaitWhilePumping([&] { return fired(2) >= secondAtKill + 3; }, kGenerous),
              WaitOutcome::Ready);
    EXPECT_LE(fired(1), firstAtKill + 1);  // one may have been queued already
    // Every WM_TIMER ran on the window's own thread.
    for (const std::string& event : log.Events()) {
        EXPECT_NE(event.find(on), std::string::npos) << event;
    }
}

TEST(MessageLoop, SendCallRunsOnTheOwnerAndServesCallsSentBack) {
    testing::ScopedScriptedHost host;
    testing::ThreadLog log;
    LoggingWindow mine(log);
    ASSERT_TRUE(mine.Create(0));
    const ThreadId me = CurrentThreadId();
    auto worker = std::make_unique<WindowThread>(log);
    ASSERT_TRUE(worker->CreateThread());
    const Hwnd theirs = worker->Window();

    ThreadId ranOn = 0;
    ThreadId calledBackOn = 0;
    // The worker's call sends one back to us while we wait for it.
    ASSERT_TRUE(SendCall(theirs, [&](Window&) {
        ranOn = CurrentThreadId();
        EXPECT_TRUE(SendCall(mine.Handle(), [&](Window&) { calledBackOn = CurrentThreadId(); }));
    }));
    EXPECT_EQ(ranOn, worker->Id());
    EXPECT_EQ(calledBackOn, me);

    // An exception thrown by the callable on the worker reaches the caller of SendCall.
    EXPECT_THROW(SendCall(theirs, [](Window&) { throw std::runtime_error("refused"); }),
                 std::runtime_error);

    ASSERT_TRUE(worker->PostThreadMessage(WM_QUIT));
    ASSERT_TRUE(worker->Wait(kGenerous));
    // Once the worker has quit and been waited for, sending or posting to its window or thread
    // gives false.
    EXPECT_FALSE(SendCall(theirs, [](Window&) {}));
    EXPECT_FALSE(PostMessage(theirs, WM_USER + 1));
    EXPECT_FALSE(PostThreadMessage(worker->Id(), WM_USER + 1));
}

TEST(MessageLoop, WaitWhilePumpingKeepsMessagesFlowingAndStopsAtQuit) {
    testing::ScopedScriptedHost host;
    testing::ThreadLog log;
    LoggingWindow window(log);
    ASSERT_TRUE(window.Create(0));

    ASSERT_TRUE(window.PostMessage(WM_USER + 1));
    EXPECT_EQ(WaitWhilePumping([&] { return log.Has("1"); }, kGenerous), WaitOutcome::Ready);
    // The condition never holds, so after 30 ms the wait gives TimedOut.
    EXPECT_EQ(WaitWhilePumping([] { return false; }, 30), WaitOutcome::TimedOut);

    // The quit ends the wait and stays there for the thread's own loop.
    PostQuitMessage(4);
    EXPECT_EQ(WaitWhilePumping([] { return false; }, kGenerous), WaitOutcome::Quit);
    Message message;
    // WaitWhilePumping leaves WM_QUIT in the queue with its code, so the thread's own loop can
    // still see it.
    ASSERT_TRUE(PeekMessage(message, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 4u);
}

}  // namespace
}  // namespace harbrook::ui
