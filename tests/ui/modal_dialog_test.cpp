// Modal runs: the owner, what happens before the dialog appears, the keys
// and the close box, the null host, placement and the wait cursor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/message_loop.h"
#include "ui/null_host.h"
#include "ui/styles.h"
#include "ui/window_handles.h"
#include "ui_test_support.h"

namespace harbrook::ui {
namespace {

// Handle of the foreign owner; each test attaches it in SetUp.
constexpr Hwnd kIde = 0x7000;

// Builds a 100 x 50 unit template with OK as the default button and, when asked, Cancel beside it;
// resourceId is the number the tests pass to OnDialog.
DialogTemplate Simple(int resourceId, bool withCancel = true) {
    DialogTemplate simple{resourceId, "Simple", 100, 50, "MS Sans Serif", 8, 0, {}};
    simple.controls.push_back({IDOK, ControlKind::DefaultButton, "OK", {5, 30, 40, 14}});
    if (withCancel) {
        simple.controls.push_back({IDCANCEL, ControlKind::PushButton, "Cancel", {50, 30, 40, 14}});
    }
    return simple;
}

// Runs `init` as its OnInitDialog and counts OnCancel.
class HookedDialog : public Dialog {
  public:
    HookedDialog(DialogTemplate dialogTemplate, std::function<void(HookedDialog&)> init = {})
        : Dialog(std::move(dialogTemplate)), init_(std::move(init)) {}
    // Number of OnCancel calls over this dialog's runs.
    int cancels = 0;

  protected:
    bool OnInitDialog() override {
        if (init_) {
            init_(*this);
        }
        return true;
    }
    void OnCancel() override {
        ++cancels;
        // Counts, then lets the base handler cancel as usual.
        Dialog::OnCancel();
    }

  private:
    std::function<void(HookedDialog&)> init_;
};

// Each test starts with kIde attached and a scripted host in place; TearDown forgets every foreign
// window again.
class ModalDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(AttachForeignWindow(kIde)); }
    void TearDown() override { ForgetForeignWindows(); }
    testing::ScopedScriptedHost host;
};

TEST_F(ModalDialogTest, TheForeignOwnerIsDisabledMeanwhileAndFocusedAfter) {
    bool enabledDuring = true;
    host->OnDialog(
        1, {UserAction::Custom("look", [&](Dialog&) { enabledDuring = IsWindowEnabled(kIde); }),
            UserAction::Ok()});
    HookedDialog dialog(Simple(1));
    EXPECT_EQ(dialog.DoModal(kIde), IDOK);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(IsWindowEnabled(kIde));
    // After the run the owner is enabled again and has the focus.
    EXPECT_EQ(GetFocus(), kIde);

    // An owner that was disabled before stays so.
    EnableWindow(kIde, false);
    host->OnDialog(1, {UserAction::Ok()});
    EXPECT_EQ(HookedDialog(Simple(1)).DoModal(kIde), IDOK);
    EXPECT_FALSE(IsWindowEnabled(kIde));

    // Foreign handles: attached ones only, never one of ours, state kept
    // across attaches.
    EXPECT_TRUE(AttachForeignWindow(kIde));
    EXPECT_FALSE(IsWindowEnabled(kIde));
    EXPECT_FALSE(AttachForeignWindow(0));
    EXPECT_FALSE(IsWindow(0x7004));
    EXPECT_FALSE(EnableWindow(0x7004, false));
    ASSERT_TRUE(dialog.Create(kIde));
    EXPECT_FALSE(AttachForeignWindow(dialog.Handle()));
    EXPECT_TRUE(DetachForeignWindow(kIde));
    EXPECT_FALSE(IsWindow(kIde));
}

TEST_F(ModalDialogTest, ADialogThatEndsBeforeItAppearsIsNeverShown) {
    // Ended by its initialisation...
    HookedDialog refused(Simple(2), [](HookedDialog& d) { d.EndDialog(IDABORT); });
    EXPECT_EQ(refused.DoModal(kIde), IDABORT);
    // ... or by a command it posted to itself there, which runs first.
    HookedDialog posted(Simple(3), [](HookedDialog& d) {
        d.Show(SW_HIDE);
        d.PostMessage(WM_COMMAND, MakeCommandParam(IDOK, BN_CLICKED));
    });
    EXPECT_EQ(posted.DoModal(kIde), IDOK);
    EXPECT_TRUE(host->Transcript().empty());
    EXPECT_TRUE(host->Failures().empty());
    // The owner is enabled again even though the dialog never appeared.
    EXPECT_TRUE(IsWindowEnabled(kIde));
}

TEST_F(ModalDialogTest, KeysAndTheCloseBox) {
    struct Case {
        const char* what;
        bool withCancel;
        std::function<void(Dialog&)> setup;
        UserAction action;
        int result;  // 0: still open afterwards
    };
    // Enter with OK disabled and Escape with Cancel disabled leave the dialog open, while Escape
    // with no Cancel button and the close box, even with Cancel disabled, still cancel.
    const std::vector<Case> cases = {
        {"enter", true, {}, UserAction::Enter(), IDOK},
        {"enter on a disabled default", true, [](Dialog& d) { d.EnableItem(IDOK, false); },
         UserAction::Enter(), 0},
        {"escape", true, {}, UserAction::Escape(), IDCANCEL},
        {"escape with Cancel disabled", true, [](Dialog& d) { d.EnableItem(IDCANCEL, false); },
         UserAction::Escape(), 0},
        {"escape without a Cancel button", false, {}, UserAction::Escape(), IDCANCEL},
        {"close box", true, {}, UserAction::Close(), IDCANCEL},
        {"close box with Cancel disabled", true, [](Dialog& d) { d.EnableItem(IDCANCEL, false); },
         UserAction::Close(), IDCANCEL},
    };
    for (const Case& c : cases) {
        // A fresh scripted host per case gives each run of dialog 4 its own script.
        testing::ScopedScriptedHost fresh;
        int result = -1;
        fresh->OnDialog(4, {UserAction::Custom("act and look", [&](Dialog& d) {
                            if (c.setup) {
                                c.setup(d);
                            }
                            c.action.ApplyTo(d);
                            result = d.HasEnded() ? d.Result() : 0;
                            if (!d.HasEnded()) {
                                // A dialog still open is ended with IDRETRY so DoModal returns and
                                // the loop can go on; result was already taken.
                                d.EndDialog(IDRETRY);
                            }
                        })});
        HookedDialog dialog(Simple(4, c.withCancel));
        dialog.DoModal(kIde);
        EXPECT_EQ(result, c.result) << c.what;
        // OnCancel runs exactly in the cases that end with IDCANCEL.
        EXPECT_EQ(dialog.cancels, c.result == IDCANCEL ? 1 : 0) << c.what;
    }
}

TEST_F(ModalDialogTest, TheNullHostCancelsAndLogs) {
    SetHost(std::make_unique<NullHost>());
    const testing::CapturedLog log;
    const std::string run = "Run 1";
    DialogTemplate plain = Simple(4711);
    plain.caption = run;
    HookedDialog dialog(plain);
    EXPECT_EQ(dialog.DoModal(kIde), IDCANCEL);
    EXPECT_EQ(dialog.cancels, 1);
    // Even a dialog that will not be cancelled ends.
    DialogTemplate stubbornTemplate = Simple(4712);
    stubbornTemplate.caption = run;
    // With Cancel disabled the null host still ends the dialog as IDCANCEL, but without calling
    // OnCancel.
    HookedDialog stubborn(stubbornTemplate, [](HookedDialog& d) { d.EnableItem(IDCANCEL, false); });
    EXPECT_EQ(stubborn.DoModal(kIde), IDCANCEL);
    EXPECT_EQ(stubborn.cancels, 0);
    // With no user, the folder picker gives nothing and no key counts as held down.
    EXPECT_FALSE(PickFolder(FolderPickRequest{kIde, "Select PATH", ""}));
    EXPECT_FALSE(IsKeyDown(VK_SHIFT));

    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"ui: dialog 4711 'Run 1' without a user: cancelled",
                                        "ui: dialog 4712 'Run 1' without a user: cancelled"}));
}

TEST_F(ModalDialogTest, PlacementAndTheWaitCursor) {
    ASSERT_TRUE(SetForeignWindowRect(kIde, Rect{100, 100, 600, 400}));
    HookedDialog dialog(Simple(5));
    ASSERT_TRUE(dialog.Create(kIde));
    // 100 x 50 units at 8 points: 150 x 81 pixels, centred over the owner.
    EXPECT_EQ(dialog.GetRect(), (Rect{325, 259, 150, 81}));
    // Worked numbers: the owner {100, 100, 600, 400} has its centre at (400, 300); less half of
    // 150 x 81 that gives (325, 259), and centring again leaves it there.
    dialog.CenterWindow();
    EXPECT_EQ(dialog.GetRect(), (Rect{325, 259, 150, 81}));
    ASSERT_TRUE(SetForeignWindowRect(kIde, Rect{1800, 1000, 200, 200}));
    dialog.CenterWindow(kIde);
    // Centring over this owner would put the dialog at about (1825, 1059); the expected (1770,
    // 999) pulls it back so it stays on the screen.
    EXPECT_EQ(dialog.GetRect(), (Rect{1770, 999, 150, 81})) << "kept on the screen";

    {
        const WaitCursor outer;
        const WaitCursor inner;  // nested: one change
        EXPECT_EQ(CursorOver(dialog), Cursor::Wait);
    }
    EXPECT_EQ(CursorOver(dialog), Cursor::Arrow);
    std::vector<std::string> cursor;
    for (const auto& entry : host->Transcript()) {
        cursor.push_back(entry.Line());
    }
    // One change to the wait cursor and one back to the arrow, however many WaitCursor objects
    // were nested.
    EXPECT_EQ(cursor, (std::vector<std::string>{"cursor wait", "cursor arrow"}));
}

}  // namespace
}  // namespace harbrook::ui
