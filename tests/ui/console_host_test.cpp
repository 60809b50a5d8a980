/*
 * Drives the console host through real file descriptors: either a pseudo-terminal, whose reader
 * thread collects everything the host writes, or a pipe whose write end is closed to end the
 * input. Lines are typed before a modal dialog or message box starts; the host then takes them as
 * commands while the dialog runs on the test thread, and the collected screen is checked
 * afterwards. SetHost installs the host for the calls that follow, and SetHost(nullptr) removes it
 * at the end of each test. The last test appends lines to a shown log while pumping messages, and
 * checks that the host prints each line once.
 */
#include "ui/console_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "platform/unique_fd.h"
#include "ui/dialog.h"
#include "ui/edit.h"
#include "ui/message_box.h"
#include "ui/message_loop.h"
#include "ui/styles.h"
#include "ui_test_support.h"

namespace harbrook::ui {
namespace {

// Control ids of the dialog templates below; the typed commands name controls by these numbers.
constexpr int kUrl = 701;
constexpr int kRemember = 702;
constexpr int kLog = 711;

// A pseudo-terminal: the host gets the terminal side, the test types on the
// other and collects what is written there.
class PseudoTerminal {
  public:
    // O_NOCTTY keeps the test process from taking the terminal as its controlling terminal.
    // grantpt and unlockpt must come before the terminal side is opened through ptsname. The
    // reader starts in the body, so every member, including mutex_ and screen_, is already
    // constructed.
    PseudoTerminal() : master_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        EXPECT_TRUE(master_.Valid());
        EXPECT_EQ(grantpt(master_.Get()), 0);
        EXPECT_EQ(unlockpt(master_.Get()), 0);
        terminal_.Reset(open(ptsname(master_.Get()), O_RDWR | O_NOCTTY | O_CLOEXEC));
        EXPECT_TRUE(terminal_.Valid());
        reader_ = std::thread([this] { Collect(); });
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    // The reader is joined here, so it never touches the members after they are destroyed.
    ~PseudoTerminal() {
        // Closing the terminal side ends the reader's reads.
        stop_ = true;
        terminal_.Close();
        reader_.join();
    }

    int Terminal() const { return terminal_.Get(); }
    // Written on the master side, so the text arrives as input on the terminal side, where it
    // waits until the host reads it.
    void Type(const std::string& line) {
        const std::string text = line + "\n";
        EXPECT_EQ(write(master_.Get(), text.data(), text.size()),
                  static_cast<ssize_t>(text.size()));
    }
    // What was written so far, carriage returns dropped.
    std::string Screen() {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::string screen = screen_;
        std::erase(screen, '\r');
        return screen;
    }
    // What was written, once `last` is among it (or after ten seconds).
    std::string ScreenUpTo(const std::string& last) {
        // A thousand rounds of 10 ms make the ten seconds. Unlike Screen, the result keeps
        // carriage returns; the strings checked against it contain no line ends.
        for (int i = 0; i < 1000; ++i) {
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (screen_.find(last) != std::string::npos) {
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        return screen_;
    }

  private:
    // The 20 ms poll lets the loop recheck stop_. A read of zero or an error, such as the one that
    // follows closing the terminal side, ends the thread.
    void Collect() {
        char buffer[1024];
        while (!stop_) {
            pollfd ready{master_.Get(), POLLIN, 0};
            if (poll(&ready, 1, 20) <= 0) {
                continue;
            }
            const ssize_t got = read(master_.Get(), buffer, sizeof buffer);
            if (got <= 0) {
                return;
            }
            // The lock is held only for the append, so Screen and ScreenUpTo always see whole
            // chunks.
            const std::lock_guard<std::mutex> lock(mutex_);
            screen_.append(buffer, static_cast<size_t>(got));
        }
    }

    platform::UniqueFd master_;
    platform::UniqueFd terminal_;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string screen_;
};

// OnOK copies the edit text and the check box state into public fields, so the test can check them
// after DoModal returns.
class ConnectLikeDialog : public Dialog {
  public:
    ConnectLikeDialog()
        : Dialog(
              DialogTemplate{700,
                             "Connect",
                             200,
                             80,
                             "MS Sans Serif",
                             8,
                             0,
                             {{kUrl, ControlKind::Edit, "", {5, 5, 150, 12}},
                              {kRemember, ControlKind::CheckBox, "Remember", {5, 20, 80, 10}},
                              {IDOK, ControlKind::DefaultButton, "OK", {5, 60, 50, 14}},
                              {IDCANCEL, ControlKind::PushButton, "Cancel", {60, 60, 50, 14}}}}) {}
    std::string seenUrl;
    bool seenRemember = false;
    bool cancelled = false;

  protected:
    void OnOK() override {
        seenUrl = GetItemText(kUrl);
        seenRemember = IsDlgButtonChecked(kRemember) == BST_CHECKED;
        EndDialog(IDOK);
    }
    // Records the cancel, then runs the base handler; the tests expect DoModal to give IDCANCEL.
    void OnCancel() override {
        cancelled = true;
        Dialog::OnCancel();
    }
};

TEST(ConsoleHost, RendersADialogAndTakesTypedCommandsThroughATerminal) {
    PseudoTerminal terminal;
    SetHost(std::make_unique<ConsoleHost>(terminal.Terminal(), terminal.Terminal()));
    // All five lines are queued before DoModal. The click on an unknown id and the unknown word
    // only print a complaint ("!" and "?"), so the dialog stays open until "ok".
    terminal.Type("type 701 svn://example/repo");
    terminal.Type("click 999");
    terminal.Type("frobnicate");
    terminal.Type("tick 702");
    terminal.Type("ok");
    ConnectLikeDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.seenUrl, "svn://example/repo");
    EXPECT_TRUE(dialog.seenRemember);

    // A box: a number picks a button, an empty line takes the default.
    terminal.Type("2");
    terminal.Type("");
    // Buttons are numbered from 1, so "2" picks No in the yes/no box. With MB_DEFBUTTON3 the empty
    // line takes the third button, Cancel.
    EXPECT_EQ(MessageBox(0, "Create it?", "Question", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(0, "Create it?", "Question", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    SetHost(nullptr);

    // Waits for the second box's button list, the last text written, since the reader thread may
    // lag behind the host.
    const std::string screen = terminal.ScreenUpTo("[3] Cancel");
    for (const char* shown :
         {"Dialog 700 \"Connect\"", "[701] edit \"\" (focus)", "[702] check box [ ] \"Remember\"",
          "[1] default button \"OK\"", "dialog 700> ", "[701] edit \"svn://example/repo\"",
          "! dialog 700 has no control 999", "? unknown action \"frobnicate\"",
          "[702] check box [x] \"Remember\"", "== Question ==", "[1] Yes  [2] No"}) {
        EXPECT_NE(screen.find(shown), std::string::npos) << shown << "\n--- screen:\n" << screen;
    }
}

TEST(ConsoleHost, KeepsTheThreadsMessagesFlowingAndCancelsAtTheEndOfInput) {
    int input[2];
    ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
    platform::UniqueFd reading(input[0]);
    platform::UniqueFd writing(input[1]);
    // Output goes to /dev/null; only the input pipe matters in this test.
    platform::UniqueFd sink(open("/dev/null", O_WRONLY | O_CLOEXEC));
    SetHost(std::make_unique<ConsoleHost>(reading.Get(), sink.Get()));

    // A timer of the dialog fires while the host waits for a line; only then
    // does the line come.
    class TimedDialog : public ConnectLikeDialog {
      protected:
        bool OnInitDialog() override {
            // Timer id 1 fires every 20 ms once the dialog is up.
            SetTimer(1, 20);
            return true;
        }
    } timed;
    std::atomic<bool> fired{false};
    timed.OnMessage(WM_TIMER, [&](uintptr_t, intptr_t) {
        fired = true;
        return 0;
    });
    bool firedBeforeTyping = false;
    // DoModal can only return after "ok" is written, so a timer firing before the write shows the
    // host kept dispatching messages while it waited for a line.
    std::thread typist([&] {
        for (int i = 0; i < 1000 && !fired; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        firedBeforeTyping = fired;
        EXPECT_EQ(write(writing.Get(), "ok\n", 3), 3);
    });
    EXPECT_EQ(timed.DoModal(), IDOK);
    typist.join();
    EXPECT_TRUE(firedBeforeTyping) << "the timer did not run while the host waited";

    // The end of input cancels whatever is open.
    writing.Close();
    // With the write end closed, the host's reads reach end of input. The dialog goes through
    // OnCancel, a box with a Cancel button gives IDCANCEL, and the yes/no box gives IDNO, which is
    // also its default here.
    ConnectLikeDialog abandoned;
    EXPECT_EQ(abandoned.DoModal(), IDCANCEL);
    EXPECT_TRUE(abandoned.cancelled);
    EXPECT_EQ(MessageBox(0, "Sure?", "Question", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(0, "Sure?", "Question", MB_YESNO | MB_DEFBUTTON2), IDNO);
    SetHost(nullptr);
}

// A shown log window is followed on the terminal: each appended line is
// printed once, also when the log has dropped its oldest lines since the
// last look.
TEST(ConsoleHost, FollowsAShownLogThatDropsItsOldestLines) {
    PseudoTerminal terminal;
    SetHost(std::make_unique<ConsoleHost>(terminal.Terminal(), terminal.Terminal()));
    Dialog window(DialogTemplate{
        710,
        "Log",
        200,
        80,
        "MS Sans Serif",
        8,
        0,
        {{kLog, ControlKind::Edit, "", {5, 5, 150, 60}, ES_MULTILINE | ES_READONLY}}});
    ASSERT_TRUE(window.Create(0));
    auto& log = window.Item<Edit>(kLog);
    // The log keeps at most 20 lines, and each batch of 12 fits, so the follower sees every new
    // line of a batch.
    log.SetLineLimit(20);
    window.Show(SW_SHOWNOACTIVATE);
    constexpr int kBatches = 5;
    constexpr int kPerBatch = 12;
    for (int batch = 0; batch < kBatches; ++batch) {
        for (int i = 0; i < kPerBatch; ++i) {
            log.AppendText("line " + std::to_string(batch * kPerBatch + i) + "\r\n");
        }
        // The follower looks at the window on this thread.
        const std::string last =
            "  line " + std::to_string(batch * kPerBatch + kPerBatch - 1) + "\n";
        ASSERT_EQ(WaitWhilePumping(
                      [&] { return terminal.Screen().find(last) != std::string::npos; }, 10000),
                  WaitOutcome::Ready)
            << terminal.Screen();
    }
    // More lines between two looks than the log keeps: the gap is marked.
    for (int n = kBatches * kPerBatch; n < kBatches * kPerBatch + 30; ++n) {
        log.AppendText("line " + std::to_string(n) + "\r\n");
    }
    const std::string last = "  line " + std::to_string(kBatches * kPerBatch + 29) + "\n";
    ASSERT_EQ(
        WaitWhilePumping([&] { return terminal.Screen().find(last) != std::string::npos; }, 10000),
        WaitOutcome::Ready);
    window.Show(SW_HIDE);
    SetHost(nullptr);

    const std::string screen = terminal.Screen();
    for (int n = 0; n < kBatches * kPerBatch; ++n) {
        const std::string line = "  line " + std::to_string(n) + "\n";
        const size_t first = screen.find(line);
        EXPECT_NE(first, std::string::npos) << line << screen;
        EXPECT_EQ(screen.find(line, first + 1), std::string::npos) << line << screen;
    }
    const size_t gap = screen.find("  ...\n");
    ASSERT_NE(gap, std::string::npos) << screen;
    EXPECT_GT(gap, screen.find("  line 59\n"));
    EXPECT_LT(gap, screen.find(last));
    EXPECT_EQ(screen.find("  line 60\n"), std::string::npos);
}

}  // namespace
}  // namespace harbrook::ui
