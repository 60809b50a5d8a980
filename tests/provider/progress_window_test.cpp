// The progress window of an output sink: when it shows and hides around the
// provider's modal phases, what it holds, its Cancel button, and the debug
// log of its thread and dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "infra/output_sink.h"
#include "infra/progress_dialog.h"
#include "provider_fixture.h"
#include "resources/progress_dialog_template.h"
#include "ui/animation.h"
#include "ui/dialog.h"
#include "ui/message_loop.h"
#include "ui/progress_bar.h"
#include "ui/user_action.h"
#include "ui/window_handles.h"

namespace harbrook::provider::testing {
namespace {

using Kind = ui::TranscriptEntry::Kind;
using infra::CCSVSProgressDlg;

// Holds one reading of the dialog, taken on the window's own thread; ReadWindow returns nullopt
// rather than these defaults when it cannot read.
struct WindowState {
    bool visible = false;
    std::string log;
    std::string transfer;
    int percent = 0;
    bool barEnabled = false;
    ui::Rect rect;
    ui::Hwnd owner = 0;
    std::string cancelText;
    int animation = 0;
};

// The window as its thread sees it once the messages posted to it so far
// have run.
std::optional<WindowState> ReadWindow(ui::Hwnd window) {
    // The promise is shared with the posted call, so it still exists if this function has already
    // returned after a timeout.
    auto promise = std::make_shared<std::promise<WindowState>>();
    auto future = promise->get_future();
    // The dialog is read on its own thread, queued behind earlier posts, so a WriteStatus just
    // made by the test thread is already in the log text.
    const bool posted = ui::PostCall(window, [promise](ui::Window& shown) {
        const auto& dialog = static_cast<const ui::Dialog&>(shown);
        const auto& bar = dialog.Item<ui::ProgressBar>(resources::kProgressBar);
        WindowState state;
        state.visible = dialog.IsVisible();
        state.log = dialog.GetItemText(resources::kProgressLog);
        state.transfer = dialog.GetItemText(resources::kProgressTransferText);
        state.percent = bar.GetPos();
        state.barEnabled = bar.IsEnabled();
        state.rect = dialog.GetRect();
        state.owner = dialog.Owner();
        state.cancelText = dialog.GetItemText(ui::IDCANCEL);
        // OpenedResource gives the id of the clip that the animation control opened, which is
        // compared with kProgressAnimationClip.
        state.animation =
            dialog.Item<ui::Animation>(resources::kProgressAnimation).OpenedResource();
        promise->set_value(state);
    });
    // A failed post, or no answer within 30 seconds, returns nullopt so that the test fails
    // instead of hanging.
    if (!posted || future.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        return std::nullopt;
    }
    return future.get();
}

// Whether `expected` come in this order in `lines`, other lines between.
::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                   const std::vector<std::string>& expected) {
    // Each search starts just past the previous match, so one line can't match two expected
    // entries. Lines {a, x, b} pass for {a, b} and fail for {b, a}.
    auto from = lines.begin();
    for (const std::string& wanted : expected) {
        from = std::find(from, lines.end(), wanted);
        if (from == lines.end()) {
            return ::testing::AssertionFailure() << "not found in order: " << wanted;
        }
        ++from;
    }
    return ::testing::AssertionSuccess();
}

// Waits with the test thread's messages flowing; a generous bound so that a
// hang fails instead of blocking.
bool WaitUntil(const std::function<bool()>& ready, uint32_t timeoutMs = 30000) {
    // The result is true only when ready() turned true before the timeout.
    return ui::WaitWhilePumping(ready, timeoutMs) == ui::WaitOutcome::Ready;
}

void Pause(uint32_t ms) {
    // The condition is never true, so the wait lasts the whole time while timers and posted calls
    // still run.
    ui::WaitWhilePumping([] { return false; }, ms);
}

// Each test gets a provider wired to the test's text-out capture, plus its output sink and the
// sink's progress window; SetUp stops if the handle is 0.
class ProgressWindow : public ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        provider_ = MakeProvider();
        ConnectTextOut(*provider_);
        sink_ = OutputOf(*provider_);
        ASSERT_TRUE(sink_);
        window_ = infra::ProgressWindowOf(sink_.Get());
        ASSERT_NE(window_, 0u);
    }
    void TearDown() override {
        // The sink is released before the provider that made it.
        sink_.Reset();
        provider_.Reset();
        ProviderTest::TearDown();
    }

    // Only transcript entries for the progress dialog count, so show and hide events of other
    // dialogs are ignored.
    int Count(Kind kind) {
        const auto transcript = Host().Transcript();
        return static_cast<int>(
            std::count_if(transcript.begin(), transcript.end(), [kind](const auto& entry) {
                return entry.kind == kind && entry.resourceId == resources::kProgressDialogId;
            }));
    }
    int Shown() { return Count(Kind::ModelessShown); }
    int Hidden() { return Count(Kind::ModelessHidden); }
    // A failed read counts as not visible and also records a test failure.
    bool Visible() {
        const auto state = ReadWindow(window_);
        EXPECT_TRUE(state.has_value());
        return state && state->visible;
    }
    // The show delay is a string setting in milliseconds.
    void SetDelay(const std::string& ms) { provider_->SetSetting("/PROGRESS/SHOWDELAY", ms); }

    ProviderPtr provider_;
    infra::RefPtr<infra::ISccOut> sink_;
    ui::Hwnd window_ = 0;
};

TEST_F(ProgressWindow, AnOperationShorterThanTheDelayNeverShowsTheWindow) {
    // The phase below, with a single write, ends long before 200 ms.
    SetDelay("200");
    provider_->BeginModal();
    sink_->WriteStatus("brief");
    provider_->EndModal();
    // The hide timer (2000 ms) fires after the show timer (200 ms); it empties the log.
    ASSERT_TRUE(WaitUntil([&] {
        const auto state = ReadWindow(window_);
        // The log is empty only once the hide timer has run.
        return state && state->log.empty();
    }));
    // The show timer fired after the phase had ended, so it showed nothing.
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(Visible());
}

TEST_F(ProgressWindow, ASecondOperationSoonAfterTheFirstShowsItsWindowAtOnce) {
    DebugLogTail log;
    SetDelay("800");
    // The first is over before its window's time: the show timer finds
    // nothing to show, but the next operation within a delay is shown at once.
    provider_->BeginModal();
    provider_->EndModal();
    // The pause lets the 800 ms show timer fire after the phase has ended, and the next BeginModal
    // still comes within a delay of it.
    Pause(1200);
    provider_->BeginModal();
    // The window is visible right after BeginModal, with no wait.
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Shown(), 1);
    // The show timer ran while the window was hidden; the next DelayedShow then killed the pending
    // hide timer and showed the window at once.
    EXPECT_TRUE(
        InOrder(log.Lines(), {"CCSVSProgressDlg::OnTimer(SHOW_TIMER): starting, visible = 0",
                              "CCSVSProgressDlg::OnTimer(SHOW_TIMER): done.",
                              "CCSVSProgressDlg::DelayedShow: started, bShow = 1, nDelay = 800",
                              "CCSVSProgressDlg::DelayedShow: killing HIDE_TIMER...",
                              "CCSVSProgressDlg::DelayedShow: showing window immediately!",
                              "CCSVSProgressDlg::DelayedShow: done."}));
    provider_->EndModal();

    // Long after, an operation waits for its delay again.
    ASSERT_TRUE(WaitUntil([&] { return Hidden() == 1; }));
    provider_->BeginModal();
    EXPECT_FALSE(Visible());
    ASSERT_TRUE(WaitUntil([&] { return Shown() == 2; }));
    provider_->EndModal();
}

TEST_F(ProgressWindow, ItShowsLinesAndTransferProgressAndHidingEmptiesBoth) {
    SetDelay("100");
    provider_->BeginModal();
    sink_->WriteStatus("Updated : a.c");
    // 1500 of 3000 is 50 percent; the transfer text reads one transfer, 1500 bytes truncated to 1
    // kb, and a rate of 0.
    sink_->UpdateProgress(1500, 3000);
    ASSERT_TRUE(WaitUntil([&] { return Shown() == 1; }));
    auto state = ReadWindow(window_);
    ASSERT_TRUE(state);
    // Each log line ends with CRLF in the dialog's text.
    EXPECT_EQ(state->log, "Updated : a.c\r\n");
    EXPECT_EQ(state->transfer, "1 / 1 kb / 0 bps");
    EXPECT_EQ(state->percent, 50);
    EXPECT_TRUE(state->barEnabled);

    // A bar at either end says nothing and is greyed.
    for (const uint32_t done : {3000u, 0u}) {
        // Both 3000 of 3000 and 0 of 3000 leave the bar disabled.
        sink_->UpdateProgress(done, 3000);
        state = ReadWindow(window_);
        ASSERT_TRUE(state);
        EXPECT_FALSE(state->barEnabled) << done;
    }

    provider_->EndModal();
    // After the hide, both the log and the transfer text are empty.
    ASSERT_TRUE(WaitUntil([&] { return Hidden() == 1; }));
    state = ReadWindow(window_);
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->visible);
    EXPECT_EQ(state->log, "");
    EXPECT_EQ(state->transfer, "");
}

// A status burst never ends its modal phase, so nothing empties the log: it
// keeps its newest lines only.
TEST_F(ProgressWindow, TheLogKeepsItsNewestLines) {
    // The burst is 500 lines over the limit, so the log must be trimmed.
    constexpr int kLines = CCSVSProgressDlg::kLogLineLimit + 500;
    provider_->BeginModal();
    for (int i = 0; i < kLines; ++i) {
        // Each line names its own index, so the position of every kept line can be checked.
        sink_->WriteStatus(("Status of f" + std::to_string(i) + ".c").c_str());
    }
    // The window is read before EndModal, because the hide that follows the phase empties the log.
    const auto state = ReadWindow(window_);
    provider_->EndModal();
    ASSERT_TRUE(state);
    const std::string& log = state->log;
    // Every line ends in "\r\n", so counting '\n' counts whole lines.
    const auto lines = std::count(log.begin(), log.end(), '\n');
    EXPECT_LE(lines, CCSVSProgressDlg::kLogLineLimit);
    // After trimming, the log may hold anywhere from half the limit up to the limit.
    EXPECT_GE(lines, CCSVSProgressDlg::kLogLineLimit / 2);
    // Whole lines, the newest last, none missing in between.
    const std::string newest = "Status of f" + std::to_string(kLines - 1) + ".c\r\n";
    ASSERT_GE(log.size(), newest.size());
    EXPECT_EQ(log.substr(log.size() - newest.size()), newest);
    // If `lines` lines are kept and the newest has index kLines - 1, the oldest has index kLines -
    // lines; with exactly the limit kept, that is f500.c.
    const std::string oldest = "Status of f" + std::to_string(kLines - lines) + ".c\r\n";
    EXPECT_EQ(log.compare(0, oldest.size(), oldest), 0) << log.substr(0, 40);
}

TEST_F(ProgressWindow, InCancelModeThePhaseIsBracketedAndTheWindowWaitsTwiceTheDelay) {
    // In cancel mode, STARTCANCEL and STOPCANCEL text-out messages bracket the phase, and a 150 ms
    // delay keeps the window hidden for at least 300 ms.
    provider_->SetHasCancelMode();
    SetDelay("150");
    const auto start = std::chrono::steady_clock::now();
    provider_->BeginModal();
    ASSERT_TRUE(WaitUntil([&] { return Shown() == 1; }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    sink_->WriteStatus("working");
    provider_->EndModal();

    const auto& lines = TextOut();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front().kind, static_cast<uint32_t>(SCC_MSG_STARTCANCEL));
    // The opening message carries no text, which shows as "(null)".
    EXPECT_EQ(lines.front().text, "(null)");
    // The status line comes just before STOPCANCEL, inside the bracket.
    EXPECT_EQ(lines[lines.size() - 2].text, "working");
    EXPECT_EQ(lines.back().kind, static_cast<uint32_t>(SCC_MSG_STOPCANCEL));
}

TEST_F(ProgressWindow, TheWindowBelongsToTheIdeWindowAndIsCentredOverIt) {
    const ui::Hwnd ide = 0x7000;
    // This handle becomes a foreign window with a known rectangle and is then given to
    // MakeProvider as the IDE's window.
    ASSERT_TRUE(ui::AttachForeignWindow(ide));
    ASSERT_TRUE(ui::SetForeignWindowRect(ide, ui::Rect{100, 200, 800, 600}));
    const ProviderPtr owned = MakeProvider(ide);
    infra::ISccOut* sink = nullptr;
    ASSERT_TRUE(owned->GetOutput(&sink));
    const ui::Hwnd window = infra::ProgressWindowOf(sink);
    // The sink reference from GetOutput is released once the window handle has been read.
    sink->Release();

    owned->BeginModal();
    const auto state = ReadWindow(window);
    owned->EndModal();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->owner, ide);
    EXPECT_GT(state->rect.width, 0);
    // The window is centred over x 100, width 800: a window 400 wide would sit at 100 + 200 = 300,
    // and y works the same way with 200 and 600.
    EXPECT_EQ(state->rect.x, 100 + (800 - state->rect.width) / 2);
    EXPECT_EQ(state->rect.y, 200 + (600 - state->rect.height) / 2);
    EXPECT_EQ(state->cancelText, "Cancel");
    EXPECT_EQ(state->animation, resources::kProgressAnimationClip);
}

TEST_F(ProgressWindow, CancelAsksTheProviderToStopAndTheWindowStays) {
    // When the progress dialog appears, the host clicks its Cancel button.
    Host().OnModeless(ui::DialogMatch{resources::kProgressDialogId, ""},
                      {ui::UserAction::Click(ui::IDCANCEL)});
    SetDelay("100");
    provider_->BeginModal();
    // The pump reports cancel only after the window has been shown and clicked.
    ASSERT_TRUE(WaitUntil([&] {
        bool cancel = false;
        provider_->PumpMessages(cancel);
        return cancel;
    }));
    // The cancel neither hides the window nor closes it.
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Hidden(), 0);
    // Cancelled: lines are dropped from here on.
    sink_->WriteStatus("after cancel");
    const auto state = ReadWindow(window_);
    ASSERT_TRUE(state);
    // Lines written after the cancel never reach the log.
    EXPECT_EQ(state->log.find("after cancel"), std::string::npos);
    provider_->EndModal();
    // Every scripted host action found its dialog.
    EXPECT_TRUE(Host().Failures().empty());
}

TEST_F(ProgressWindow, TheThreadAndTheDialogLogEachStep) {
    DebugLogTail log;
    SetDelay("100");
    // This provider is made after the DebugLogTail, so the lines about creating its sink and
    // thread are captured.
    ProviderPtr own = MakeProvider();
    infra::ISccOut* raw = nullptr;
    ASSERT_TRUE(own->GetOutput(&raw));
    // Adopt takes over the reference that GetOutput returned, so resetting sink releases it.
    auto sink = infra::RefPtr<infra::ISccOut>::Adopt(raw);
    const ui::Hwnd window = infra::ProgressWindowOf(sink.Get());
    own->BeginModal();
    sink->WriteStatus("working");
    sink->UpdateProgress(1500, 3000);
    ASSERT_TRUE(WaitUntil([&] { return Shown() == 1; }));
    own->EndModal();
    // The test waits for the hide and the emptied log, so the HIDE_TIMER lines are written before
    // the log is read.
    ASSERT_TRUE(WaitUntil([&] {
        const auto state = ReadWindow(window);
        return state && !state->visible && state->log.empty();
    }));
    // Releasing the sink and then the provider ends the dialog thread, which writes the destructor
    // and ExitInstance lines checked below.
    sink.Reset();
    own.Reset();

    const auto lines = log.Lines();
    // Making the sink: its thread and hidden window. The thread's last line
    // and the creator's may come in either order: the creator goes on once
    // the window exists.
    EXPECT_TRUE(InOrder(
        lines,
        {"CSccOut: Constructor begin", "CProgressDlgThread::Create: creating thread object...",
         "CProgressDlgThread::InitInstance: started...", "CCSVSProgressDlg::OnInitDialog: started",
         "CCSVSProgressDlg::OnInitDialog: done.", "CProgressDlgThread::Create: done."}));
    // The thread's InitInstance finishes only after OnInitDialog has finished.
    EXPECT_TRUE(InOrder(lines, {"CCSVSProgressDlg::OnInitDialog: done.",
                                "CProgressDlgThread::InitInstance: done."}));
    // Create waits for the dialog's initialization before it reports done.
    EXPECT_TRUE(
        InOrder(lines, {"CProgressDlgThread::Create: waiting for the dialog initialization...",
                        "CProgressDlgThread::Create: done."}));
    // The IDE's thread during the operation.
    EXPECT_TRUE(InOrder(
        lines, {"CProgressDlgThread::CenterWindow: centering...",
                "CProgressDlgThread::CenterWindow: done.",
                "CProgressDlgThread::DelayedShow: show = 1, delay = 100, posting message...",
                "CProgressDlgThread::DelayedShow: done.", "AddMessageToLog: 'working'",
                "CProgressDlgThread::AddMessageToLog: done.",
                "CProgressDlgThread::SetProgress: pos = 50, text = '1 / 1 kb / 0 bps'",
                "CProgressDlgThread::SetProgress: done.",
                "CProgressDlgThread::DelayedShow: show = 0, delay = 2000, posting message..."}));
    // The window's own thread.
    EXPECT_TRUE(InOrder(lines, {"CCSVSProgressDlg::DelayedShow: started, bShow = 1, nDelay = 100",
                                "CCSVSProgressDlg::DelayedShow: starting SHOW_TIMER...",
                                "CCSVSProgressDlg::DelayedShow: done.",
                                "CCSVSProgressDlg::OnTimer(SHOW_TIMER): starting, visible = 1",
                                "CCSVSProgressDlg::OnTimer(SHOW_TIMER): showing window...",
                                "CCSVSProgressDlg::OnTimer(SHOW_TIMER): done.",
                                "CCSVSProgressDlg::DelayedShow: started, bShow = 0, nDelay = 2000",
                                "CCSVSProgressDlg::DelayedShow: starting HIDE_TIMER...",
                                "CCSVSProgressDlg::OnTimer(HIDE_TIMER): closing window...",
                                "CCSVSProgressDlg::OnTimer(HIDE_TIMER): done."}));
    // RESET_TIMER runs after the show timer has finished.
    EXPECT_TRUE(InOrder(lines, {"CCSVSProgressDlg::OnTimer(SHOW_TIMER): done.",
                                "CCSVSProgressDlg::OnTimer(RESET_TIMER): resetting flag...",
                                "CCSVSProgressDlg::OnTimer(RESET_TIMER): done."}));
    // The sink's end ends the thread.
    EXPECT_TRUE(InOrder(
        lines, {"CSccOut: Destructor begin", "CProgressDlgThread::Destroy: posting QUIT message...",
                "CProgressDlgThread::ExitInstance: started...",
                "CProgressDlgThread::ExitInstance: window destroyed, deleting object...",
                "CProgressDlgThread::ExitInstance: done.", "CProgressDlgThread::Destroy: done.",
                "CSccOut: thread stopped"}));
    // Destroy waits for the thread to end before it reports done.
    EXPECT_TRUE(
        InOrder(lines, {"CProgressDlgThread::Destroy: waiting for the thread termination...",
                        "CProgressDlgThread::Destroy: done."}));
}

}  // namespace
}  // namespace harbrook::provider::testing
