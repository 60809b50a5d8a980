/*
 * Checks the message box layer from the style word to the answer: which buttons, preset and close
 * answer a style gives, and what the null host answers and logs when there is no user. It also
 * checks how answers ticked "don't ask again" are kept in the registry store and reused, and that
 * the owner takes no input while a box is up. A test that installs a host with SetHost clears it
 * again with SetHost(nullptr), so the next test chooses afresh.
 */
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry_store.h"
#include "ui/message_box_store.h"
#include "ui/null_host.h"
#include "ui/window_handles.h"
#include "ui_test_support.h"

namespace harbrook::ui {
namespace {

TEST(MessageBox, StylesGiveTheirButtonsDefaultsAndCloseAnswers) {
    struct Case {
        uint32_t style;
        std::vector<int> buttons;
        int preset;
        int close;
    };
    // Each row traces one style: MB_YESNOCANCEL | MB_DEFBUTTON2 gives the buttons Yes, No and
    // Cancel, presets the second one, IDNO, and answers IDCANCEL to the close box; a close answer
    // of 0 is what the abort/retry/ignore and yes/no rows expect.
    const std::vector<Case> cases = {
        {MB_OK | MB_ICONINFORMATION, {IDOK}, IDOK, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE, 0},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}, IDNO, IDCANCEL},
        {MB_YESNO | MB_ICONEXCLAMATION | MB_TOPMOST, {IDYES, IDNO}, IDYES, 0},
        {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, IDYES, 0},  // no third: the first
        {MB_RETRYCANCEL | MB_DEFBUTTON2, {IDRETRY, IDCANCEL}, IDCANCEL, IDCANCEL},
    };
    for (const Case& c : cases) {
        // Streaming the style into each check names the failing row.
        EXPECT_EQ(MessageBoxButtons(c.style), c.buttons) << c.style;
        EXPECT_EQ(MessageBoxDefaultButton(c.style), c.preset) << c.style;
        EXPECT_EQ(MessageBoxCloseAnswer(c.style), c.close) << c.style;
    }
    // A button is found by its name or by its number written as text; unknown text gives 0.
    EXPECT_EQ(ButtonFromName("No"), IDNO);
    EXPECT_EQ(ButtonFromName("6"), IDYES);
    EXPECT_EQ(ButtonFromName("maybe"), 0);
    EXPECT_FALSE(DontAskAgainCaption(MB_YESNO | MB_DONOTASKAGAIN).empty());
    EXPECT_EQ(DontAskAgainCaption(MB_YESNO), "");
}

TEST(MessageBox, TheNullHostAnswersTheDefaultButtonAndLogsTheBox) {
    SetHost(std::make_unique<NullHost>());
    const testing::CapturedLog log;
    // The null host answers the preset button; in the log a newline in the text becomes a space
    // and the flags appear in hex.
    EXPECT_EQ(MessageBox(0, "Overwrite?", "Question", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBox(0, "Line one\nline two", "SVN error", MB_ICONERROR), IDOK);
    SetHost(nullptr);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "ui: message box without a user: caption 'Question', text 'Overwrite?', flags "
                  "0x104, answered no",
                  "ui: message box without a user: caption 'SVN error', text 'Line one line two', "
                  "flags 0x10, answered ok"}));
}

TEST(MessageBox, DontAskAgainAnswersAreKeptUnderTheProgramsKey) {
    const testing::TemporaryUserHive hive;
    testing::ScopedScriptedHost host;
    const char* question = "Create the module?";
    // The third argument ticks the check box, so this answer is meant to be kept.
    host->AnswerBox(question, IDNO, true);

    EXPECT_EQ(MessageBox(0, question, "Question", MB_YESNO | MB_DONOTASKAGAIN), IDNO);
    EXPECT_EQ(DontAskAgainKey(), "Software\\" + HostProgramName() + "\\XMessageBox");
    EXPECT_EQ(HostProgramName(), "ui_tests");
    EXPECT_EQ(platform::RegGetNumber(platform::Hive::CurrentUser, DontAskAgainKey(),
                                     DontAskAgainValueName(question)),
              static_cast<uint32_t>(IDNO));
    // Asked again: answered from the store, never shown.
    EXPECT_EQ(MessageBox(0, question, "Question", MB_YESNO | MB_DONOTASKAGAIN), IDNO);
    // One transcript entry: only the first box reached the host.
    EXPECT_EQ(host->Transcript().size(), 1u);
    EXPECT_TRUE(host->Failures().empty());

    // A box without the check box neither reads nor writes the store; an
    // answer without the tick is not kept.
    host->AnswerBox(question, IDYES);
    EXPECT_EQ(MessageBox(0, question, "Question", MB_YESNO), IDYES);
    host->AnswerBox("Other", IDOK, false);
    EXPECT_EQ(MessageBox(0, "Other", "Info", MB_OK | MB_DONOTTELLAGAIN), IDOK);
    // MB_DONOTTELLAGAIN was set, but the host answered without the tick, so nothing was stored.
    EXPECT_FALSE(StoredAnswer("Other"));
    EXPECT_NE(DontAskAgainValueName("a"), DontAskAgainValueName("b"));
}

// A host that looks at the owner while the box is up.
class OwnerWatchingHost : public NullHost {
  public:
    // Records whether the owner was enabled at the moment the box is shown, then answers as the
    // null host does.
    MessageBoxReply ShowMessageBox(const MessageBoxRequest& request) override {
        ownerEnabled = IsWindowEnabled(request.owner);
        return NullHost::ShowMessageBox(request);
    }
    bool ownerEnabled = true;
};

TEST(MessageBox, TheOwnerTakesNoInputWhileTheBoxIsUp) {
    constexpr Hwnd kIde = 0x9000;
    ASSERT_TRUE(AttachForeignWindow(kIde));
    auto watching = std::make_unique<OwnerWatchingHost>();
    OwnerWatchingHost* host = watching.get();
    SetHost(std::move(watching));
    EXPECT_EQ(MessageBox(kIde, "Done.", "Info", MB_OK), IDOK);
    EXPECT_FALSE(host->ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(kIde));
    SetHost(nullptr);
    // Forgets kIde so later tests cannot find it.
    ForgetForeignWindows();
}

}  // namespace
}  // namespace harbrook::ui
