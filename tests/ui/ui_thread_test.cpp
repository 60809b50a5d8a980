/*
 * Tests the UI thread class in two ways. The first test runs a modeless dialog on its own thread
 * and drives it with messages posted from the test thread. It then checks the order of events,
 * visibility, focus and the host's transcript. The second test checks that a start which refuses
 * or throws still ends the thread with an exit code. While waiting, the test thread pumps its own
 * messages through WaitWhilePumping, so the worker's message posted back to the requester window
 * can be delivered.
 */
#include "ui/ui_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/sync.h"
#include "thread_log.h"
#include "ui/dialog.h"
#include "ui/message_loop.h"
#include "ui/styles.h"
#include "ui/window_handles.h"
#include "ui_test_support.h"

namespace harbrook::ui {
namespace {

constexpr uint32_t kGenerous = 10000;  // ms: only so that a hang fails
// Private message numbers, offset from WM_USER so they stay clear of the system's own messages.
constexpr uint32_t kShowRequest = WM_USER + 1;
constexpr uint32_t kThreadGone = WM_USER + 7;
constexpr uintptr_t kShowTimer = 1;

// A window that shows itself a while after it is asked to, by a timer, and
// hides at once when asked to.
class DelayedWindow : public Dialog {
  public:
    explicit DelayedWindow(testing::ThreadLog& log)
        : Dialog(
              DialogTemplate{1004,
                             "",
                             298,
                             91,
                             "MS Sans Serif",
                             8,
                             0,
                             {{IDCANCEL, ControlKind::PushButton, "Cancel", {245, 57, 50, 14}}}}),
          log_(log) {
        // A nonzero wParam asks for a show after lParam milliseconds; for example, posting (1,
        // 150) arms a 150 ms timer. A zero wParam hides at once.
        OnMessage(kShowRequest, [this](uintptr_t show, intptr_t delay) {
            if (show != 0) {
                log_.Add("request show");
                SetTimer(kShowTimer, static_cast<uint32_t>(delay));
            } else {
                log_.Add("request hide");
                // Cancels a show that is still pending, so a hide that arrives within the delay is
                // not undone when the timer later fires.
                KillTimer(kShowTimer);
                Show(SW_HIDE);
                log_.Add("hidden");
            }
            return 0;
        });
    }

  protected:
    void OnTimer(uintptr_t id) override {
        if (id == kShowTimer) {
            // Killed first so the show and its log entries happen once, even if the timer would
            // fire again; the exact event list checked by the test depends on this.
            KillTimer(kShowTimer);
            log_.Add("timer");
            // Shows without activation; the test checks afterwards that neither the dialog nor its
            // button took the focus.
            Show(SW_SHOWNOACTIVATE);
            log_.Add("shown");
        }
    }

  private:
    testing::ThreadLog& log_;
};

// Owns the DelayedWindow. The thread creates that window when it starts, destroys it when it ends,
// and then tells the requester window it has gone.
class WindowThread : public UiThread {
  public:
    WindowThread(testing::ThreadLog& log, Hwnd requester)
        : window_(log), log_(log), requester_(requester) {}
    // Ends the thread even when an ASSERT leaves the test early. In the test the thread is
    // declared after the log and the requester, so it is destroyed first and never outlives what
    // it refers to.
    ~WindowThread() override {
        PostThreadMessage(WM_QUIT);
        Wait(kGenerous);
    }
    // Manual reset, so once the thread is ready the event stays set and every later IsSet poll
    // sees it.
    platform::Event initialised{platform::Event::Reset::Manual};
    Hwnd window = 0;  // set before `initialised`

  protected:
    // Runs on the new thread, so the window is created there. Returning true lets the thread go on
    // to its loop; FailingThread covers the false path.
    bool InitInstance() override {
        log_.Add("init");
        window_.Create(0);
        window = window_.Handle();
        initialised.Set();
        return true;
    }
    // Destroys the window before posting back, so by the time the requester hears of it, the
    // handle no longer answers calls.
    int ExitInstance() override {
        window_.DestroyWindow();
        log_.Add("exit");
        // Reaches the requester only if it keeps its messages flowing.
        ui::PostMessage(requester_, kThreadGone);
        return UiThread::ExitInstance();
    }

  private:
    DelayedWindow window_;
    testing::ThreadLog& log_;
    Hwnd requester_;
};

TEST(UiThread, ModelessWindowOnItsOwnThreadIsShownByATimerAndHiddenOnRequest) {
    testing::ScopedScriptedHost host;
    testing::ThreadLog log;
    // The requesting thread's own window, for what the other thread posts back.
    Dialog requester(DialogTemplate{});
    requester.OnMessage(kThreadGone, [&](uintptr_t, intptr_t) {
        log.Add("requester heard the thread go");
        return 0;
    });
    ASSERT_TRUE(requester.Create(0));

    WindowThread thread(log, requester.Handle());
    // Started suspended; the 30 ms sleep gives a thread that wrongly ran the chance to log "init"
    // before the check.
    ASSERT_TRUE(thread.CreateThread(true));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(log.Has("init")) << "a suspended thread ran";
    thread.Resume();
    // Pumps this thread's messages while polling, instead of blocking, until the worker has set
    // the handle.
    ASSERT_EQ(WaitWhilePumping([&] { return thread.initialised.IsSet(); }, kGenerous),
              WaitOutcome::Ready);
    // Read only after initialised is set, since the worker writes it before setting the event.
    const Hwnd window = thread.window;

    ASSERT_TRUE(PostMessage(window, kShowRequest, 1, 150));
    ASSERT_EQ(WaitWhilePumping([&] { return log.Has("shown"); }, kGenerous), WaitOutcome::Ready);
    // The exact order matters: the request is logged on arrival, and the timer fires only
    // afterwards.
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"init", "request show", "timer", "shown"}));
    bool visible = false;
    // Starts true and visible starts false, so if the lambda never runs, both checks fail instead
    // of passing.
    bool focused = true;
    ASSERT_TRUE(SendCall(window, [&](Window& w) {
        visible = w.IsVisible();
        // The button counts too, since a dialog can hand the focus to a control rather than keep
        // it itself.
        focused = w.HasFocus() || dynamic_cast<Dialog&>(w).FindControl(IDCANCEL)->HasFocus();
    }));
    EXPECT_TRUE(visible);
    EXPECT_FALSE(focused) << "shown without activation, yet it took the focus";

    ASSERT_TRUE(PostMessage(window, kShowRequest, 0, 0));
    ASSERT_EQ(WaitWhilePumping([&] { return log.Has("hidden"); }, kGenerous), WaitOutcome::Ready);
    EXPECT_FALSE(IsWindowVisible(window));

    // The thread ends while this one keeps pumping, and hears of it.
    ASSERT_TRUE(thread.PostThreadMessage(WM_QUIT));
    // The worker's post to the requester only lands in this thread's queue; it is handled here
    // because the wait keeps pumping.
    ASSERT_EQ(WaitWhilePumping([&] { return thread.HasEnded(); }, kGenerous), WaitOutcome::Ready);
    ASSERT_EQ(WaitWhilePumping([&] { return log.Has("requester heard the thread go"); }, kGenerous),
              WaitOutcome::Ready);
    EXPECT_EQ(thread.ExitCode(), 0);
    EXPECT_EQ(log.Events(),
              (std::vector<std::string>{"init", "request show", "timer", "shown", "request hide",
                                        "hidden", "exit", "requester heard the thread go"}));
    // The window was destroyed in ExitInstance, so a call on its old handle is expected to fail.
    EXPECT_FALSE(SendCall(window, [](Window&) {}));

    // The host saw the window come without activation and go.
    const auto transcript = host->Transcript();
    // Exactly two entries are expected: the show, carrying the template's resource id 1004 and
    // zero flags, then the hide.
    ASSERT_EQ(transcript.size(), 2u);
    EXPECT_EQ(transcript[0].kind, TranscriptEntry::Kind::ModelessShown);
    EXPECT_EQ(transcript[0].resourceId, 1004);
    EXPECT_EQ(transcript[0].flags, 0u);
    EXPECT_EQ(transcript[1].kind, TranscriptEntry::Kind::ModelessHidden);
}

class FailingThread : public UiThread {
  public:
    explicit FailingThread(bool refuse) : refuse_(refuse) {}
    // Only waits: after a failed start these threads end on their own, so no WM_QUIT is posted.
    ~FailingThread() override { Wait(kGenerous); }
    bool exited = false;

  protected:
    // Refuses by returning false when refuse_ is set; otherwise it throws.
    bool InitInstance() override {
        if (refuse_) {
            return false;
        }
        throw std::runtime_error("no resources");
    }
    int ExitInstance() override {
        exited = true;
        return 5;
    }

  private:
    bool refuse_;
};

TEST(UiThread, AFailedStartEndsTheThreadCleanly) {
    FailingThread refusing(true);
    ASSERT_TRUE(refusing.CreateThread());
    ASSERT_TRUE(refusing.Wait(kGenerous));
    EXPECT_TRUE(refusing.exited);
    // The refusing case expects ExitInstance's 5 as its exit code. The throwing case below expects
    // -1 and the exception's text instead.
    EXPECT_EQ(refusing.ExitCode(), 5);
    // Even after the thread has ended, the same object must refuse a second start.
    EXPECT_FALSE(refusing.CreateThread()) << "a thread object starts once";

    FailingThread throwing(false);
    ASSERT_TRUE(throwing.CreateThread());
    ASSERT_TRUE(throwing.Wait(kGenerous));
    EXPECT_EQ(throwing.ExitCode(), -1);
    EXPECT_EQ(throwing.FailureText(), "no resources");
}

}  // namespace
}  // namespace harbrook::ui
