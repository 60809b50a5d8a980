/*
 * Tests the scripted host that stands in for the user: it answers modal and modeless dialogs,
 * message boxes, file and folder pickers and key states from scripts given as UserAction lists or
 * as script text. An outer dialog opens an inner one from a button handler, and the inner one asks
 * a yes/no box in OnOK, so one run crosses nested modal loops. The host keeps a transcript of what
 * was shown, a list of failures and a list of script entries never used. The tests check that
 * owners are disabled during each modal run and usable again afterwards, and that anything the
 * script does not cover throws ScriptError and is recorded. Script text errors name their line,
 * and a script chosen through environment variables fails every request when it cannot be read.
 */
#include "ui/scripted_host.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "ui/message_loop.h"
#include "ui/script_file.h"
#include "ui/styles.h"
#include "ui/ui_errors.h"
#include "ui/window_handles.h"
#include "ui_test_support.h"

namespace harbrook::ui {
namespace {

// Handle of the outside window that SetUp attaches and every modal run uses as its owner.
constexpr Hwnd kIde = 0x5000;
constexpr int kOuter = 500;
constexpr int kDetails = 501;
constexpr int kOuterName = 502;
constexpr int kOff = 503;
constexpr int kInner = 600;
constexpr int kInnerName = 601;

class InnerDialog : public Dialog {
  public:
    InnerDialog()
        : Dialog(
              DialogTemplate{kInner,
                             "Name",
                             200,
                             60,
                             "MS Sans Serif",
                             8,
                             0,
                             {{kInnerName, ControlKind::Edit, "", {5, 5, 150, 12}},
                              {IDOK, ControlKind::DefaultButton, "OK", {5, 40, 50, 14}},
                              {IDCANCEL, ControlKind::PushButton, "Cancel", {60, 40, 50, 14}}}}) {}
    std::string name;

  protected:
    // Any answer but IDYES returns without ending the dialog, leaving name untouched. On yes the
    // typed text is kept and the dialog ends with IDOK.
    void OnOK() override {
        const std::string typed = GetItemText(kInnerName);
        if (MessageBox(Handle(), "Save the name \"" + typed + "\"?", "Question",
                       MB_YESNO | MB_ICONQUESTION) != IDYES) {
            return;
        }
        name = typed;
        EndDialog(IDOK);
    }
};

// Opens the inner dialog from a button handler and keeps what it gave.
class OuterDialog : public Dialog {
  public:
    OuterDialog()
        : Dialog(DialogTemplate{
              kOuter,
              "Outer",
              250,
              100,
              "MS Sans Serif",
              8,
              0,
              {{kOuterName, ControlKind::Edit, "", {5, 5, 150, 12}},
               {kDetails, ControlKind::PushButton, "Details...", {160, 5, 50, 14}},
               {kOff, ControlKind::PushButton, "Off", {160, 25, 50, 14}, WS_DISABLED},
               {IDOK, ControlKind::DefaultButton, "OK", {5, 80, 50, 14}},
               {IDCANCEL, ControlKind::PushButton, "Cancel", {60, 80, 50, 14}}}}) {
        // The inner dialog runs its own modal loop inside this click handler. Its name is copied
        // into the outer edit only when it ends with IDOK.
        OnCommand(kDetails, BN_CLICKED, [this] {
            InnerDialog inner;
            if (inner.DoModal(Handle()) == IDOK) {
                SetItemText(kOuterName, inner.name);
            }
        });
    }
    std::string name;

  protected:
    // Keeps the edit's text before ending, since the dialog's controls are gone after it ends.
    void OnOK() override {
        name = GetItemText(kOuterName);
        EndDialog(IDOK);
    }
};

// Attaches kIde before each test and forgets it after, so the handle is never left registered for
// the next test.
class ScriptedHostTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(AttachForeignWindow(kIde)); }
    void TearDown() override { ForgetForeignWindows(); }
    testing::ScopedScriptedHost host;
};

TEST_F(ScriptedHostTest, AnswersANestedDialogAndListsWhatWasShownInOrder) {
    Hwnd outerHandle = 0;
    bool outerEnabled = true;
    bool ideEnabled = true;
    // Dialog scripts can be matched by resource ID (kOuter) or by caption ("Name"). The custom
    // actions record the outer handle and, while the inner dialog runs, whether each owner is
    // enabled. The box answer matches the start of the message.
    host->OnDialog(kOuter,
                   {UserAction::Custom("remember", [&](Dialog& d) { outerHandle = d.Handle(); }),
                    UserAction::Click(kDetails), UserAction::Ok()});
    host->OnDialog("Name", {UserAction::Type(kInnerName, "Ada"),
                            UserAction::Custom("owners",
                                               [&](Dialog&) {
                                                   outerEnabled = IsWindowEnabled(outerHandle);
                                                   ideEnabled = IsWindowEnabled(kIde);
                                               }),
                            UserAction::Ok()});
    host->AnswerBox("Save the name", IDYES);

    OuterDialog outer;
    // After the run the outside window is enabled again and has the focus back, and the outer
    // dialog is destroyed.
    EXPECT_EQ(outer.DoModal(kIde), IDOK);
    EXPECT_EQ(outer.name, "Ada");
    EXPECT_FALSE(outerEnabled) << "the inner dialog's owner stayed enabled";
    EXPECT_FALSE(ideEnabled) << "the IDE's window stayed enabled";
    EXPECT_TRUE(IsWindowEnabled(kIde));
    EXPECT_EQ(GetFocus(), kIde);
    EXPECT_FALSE(outer.IsCreated());

    // Entries are in the order things appeared, each with its result. The box line carries the
    // style flags in hex.
    const auto transcript = host->Transcript();
    ASSERT_EQ(transcript.size(), 3u);
    EXPECT_EQ(transcript[0].Line(), "dialog 500 \"Outer\" -> ok");
    EXPECT_EQ(transcript[1].Line(), "dialog 600 \"Name\" -> ok");
    EXPECT_EQ(transcript[2].Line(), "box \"Question\" \"Save the name \\\"Ada\\\"?\" 0x24 -> yes");
    // Each dialog as it looked when it appeared.
    EXPECT_NE(std::find(transcript[0].view.begin(), transcript[0].view.end(),
                        "  [501] button \"Details...\""),
              transcript[0].view.end());
    // Every scripted dialog and answer was used exactly as the run needed.
    EXPECT_TRUE(host->Failures().empty());
    EXPECT_TRUE(host->Unused().empty());
}

TEST_F(ScriptedHostTest, WhatTheScriptDoesNotCoverFailsLoudly) {
    struct Case {
        std::vector<UserAction> script;
        const char* failure;
    };
    // One outer-dialog script per case with its expected failure: a disabled button, a script that
    // runs out while the dialog is open, a Cancel that ends the dialog before a later action, and
    // a nested dialog with no script.
    const std::vector<Case> cases = {
        {{UserAction::Click(kOff)},
         "dialog 500 \"Outer\": 'click 503' failed: button 503 is disabled"},
        {{UserAction::Type(kOuterName, "x")},
         "dialog 500 \"Outer\" is still open after its script"},
        {{UserAction::Cancel(), UserAction::Click(kDetails)},
         "dialog 500 \"Outer\" ended before its action 'click 501'"},
        {{UserAction::Click(kDetails)}, "no script for dialog 600 \"Name\""},
    };
    // Each case on a host of its own (the fixture's is replaced).
    for (const Case& c : cases) {
        testing::ScopedScriptedHost fresh;
        fresh->OnDialog(kOuter, c.script);
        OuterDialog outer;
        EXPECT_THROW(outer.DoModal(kIde), ScriptError) << c.failure;
        ASSERT_EQ(fresh->Failures().size(), 1u) << c.failure;
        EXPECT_EQ(fresh->Failures()[0], c.failure);
        // Whatever failed, the owner is usable again and the dialogs are gone.
        EXPECT_TRUE(IsWindowEnabled(kIde)) << c.failure;
        EXPECT_FALSE(outer.IsCreated());
    }

    // With no scripts at all, four requests fail in order. The "*" answer matches any box, but
    // "Just so." is MB_OK and has no yes button.
    testing::ScopedScriptedHost empty;
    EXPECT_THROW(OuterDialog().DoModal(kIde), ScriptError);
    EXPECT_THROW(MessageBox(kIde, "Unexpected?", "Question", MB_YESNO), ScriptError);
    empty->AnswerBox("*", IDYES);
    EXPECT_THROW(MessageBox(kIde, "Just so.", "Info", MB_OK), ScriptError);
    EXPECT_THROW(PickFolder(FolderPickRequest{kIde, "Select PATH", ""}), ScriptError);
    const auto failures = empty->Failures();
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_EQ(failures[0], "no script for dialog 500 \"Outer\"");
    EXPECT_EQ(failures[1], "no answer scripted for message box \"Question\" \"Unexpected?\"");
    EXPECT_EQ(failures[2], "message box \"Info\" \"Just so.\" has no button yes");
    EXPECT_EQ(failures[3], "no answer scripted for the folder picker \"Select PATH\"");
    EXPECT_TRUE(IsWindowEnabled(kIde));
}

TEST_F(ScriptedHostTest, AScriptFileDrivesTheSameRun) {
    std::string error;
    // A script file holds dialog blocks (by ID or quoted caption) closed by "end", box answers,
    // file and folder picks, and held keys. Escaped quotes stay in the typed text.
    ASSERT_TRUE(ReadScript(R"(# the nested run, from a file
dialog 500
  click 501
  ok
end
dialog "Name"
  type 601 "Ada \"the first\" Lovelace"
  ok
end
box "Save the name" yes
open-file /opt/tools/merge
save-file cancel
folder "/srv/my work"
keys shift
)",
                           *host, &error))
        << error;
    OuterDialog outer;
    EXPECT_EQ(outer.DoModal(kIde), IDOK);
    EXPECT_EQ(outer.name, "Ada \"the first\" Lovelace");

    FilePickRequest program{kIde, false, "Select", "Executable files (*.exe)|*.exe||", "exe", ""};
    // The picked path gains the request's default extension "exe".
    EXPECT_EQ(PickOpenFile(program), "/opt/tools/merge.exe");
    EXPECT_EQ(PickSaveFile(program), std::nullopt);
    EXPECT_EQ(PickFolder(FolderPickRequest{kIde, "Select PATH", ""}), "/srv/my work");
    EXPECT_TRUE(IsKeyDown(VK_SHIFT));
    EXPECT_FALSE(IsKeyDown(VK_CONTROL));
    // Opening a document needs no script entry: it succeeds, is added to the transcript and
    // records no failure.
    EXPECT_TRUE(OpenDocument("https://tracker.example/issue/12"));
    EXPECT_EQ(host->Transcript().back().Line(), "open \"https://tracker.example/issue/12\"");
    EXPECT_TRUE(host->Failures().empty());
    EXPECT_TRUE(host->Unused().empty());
}

TEST_F(ScriptedHostTest, ScriptFileErrorsNameTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"dialog 500\n  clack 3\nend\n", "line 2: unknown action \"clack\""},
        {"box \"x\" maybe\n", "line 1: box needs a match and a button"},
        {"\n\ndialog 500\n  ok\n", "line 4: missing \"end\""},
        {"frobnicate\n", "line 1: unknown statement \"frobnicate\""},
        {"dialog 500\n  type 5 \"open\nend\n", "line 2: unterminated quote"},
        {"dialog 500\n  select 5\nend\n", "line 2: select needs one number"},
        {"keys alt\n", "line 1: unknown key \"alt\""},
    };
    for (const auto& [script, expected] : cases) {
        ScriptedHost scratch;
        std::string error;
        EXPECT_FALSE(ReadScript(script, scratch, &error)) << script;
        EXPECT_EQ(error, expected) << script;
    }

    // A script that cannot be used fails everything instead of half-working.
    const auto folder = platform::TempFolder::Create("hbs");
    ASSERT_TRUE(folder);
    const std::string path = folder->Path() + "/broken.script";
    std::ofstream(path) << "box * yes\nfrobnicate\n";
    const std::string transcript = folder->Path() + "/transcript.txt";
    setenv("HARBROOK_UI_SCRIPT", path.c_str(), 1);
    setenv("HARBROOK_UI_TRANSCRIPT", transcript.c_str(), 1);
    SetHost(nullptr);
    auto* chosen = dynamic_cast<ScriptedHost*>(CurrentHost().get());
    unsetenv("HARBROOK_UI_SCRIPT");
    unsetenv("HARBROOK_UI_TRANSCRIPT");
    ASSERT_NE(chosen, nullptr);
    EXPECT_THROW(MessageBox(0, "Continue?", "Question", MB_YESNO), ScriptError);
    ASSERT_EQ(chosen->Failures().size(), 2u);
    EXPECT_EQ(chosen->Failures()[0],
              "script " + path + ", line 2: unknown statement \"frobnicate\"");
    std::ifstream written(transcript);
    const std::string lines{std::istreambuf_iterator<char>(written),
                            std::istreambuf_iterator<char>()};
    EXPECT_NE(lines.find("failure: no answer scripted for message box \"Question\""),
              std::string::npos)
        << lines;
}

TEST_F(ScriptedHostTest, AModelessScriptRunsFromTheWindowsOwnLoop) {
    bool cancelled = false;
    Dialog progress(
        DialogTemplate{1004,
                       "",
                       298,
                       91,
                       "MS Sans Serif",
                       8,
                       0,
                       {{IDCANCEL, ControlKind::PushButton, "Cancel", {245, 57, 50, 14}}}});
    progress.OnCommand(IDCANCEL, BN_CLICKED, [&] { cancelled = true; });
    // The modeless script does not run inside Show but from the message loop, here
    // PumpPendingMessages. The dialog stays visible because its Cancel handler only sets a flag.
    // Showing and destroying it add the two transcript lines.
    host->OnModeless(DialogMatch{1004, {}}, {UserAction::Click(IDCANCEL)});
    ASSERT_TRUE(progress.Create(kIde));
    progress.Show(SW_SHOWNOACTIVATE);
    EXPECT_FALSE(cancelled) << "ran inside Show, not as a later user action";
    PumpPendingMessages();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(progress.IsVisible());
    progress.DestroyWindow();
    const auto transcript = host->Transcript();
    ASSERT_EQ(transcript.size(), 2u);
    EXPECT_EQ(transcript[0].Line(), "modeless 1004 \"\" shown (not activated)");
    EXPECT_EQ(transcript[1].Line(), "modeless 1004 \"\" hidden");
}

}  // namespace
}  // namespace harbrook::ui
