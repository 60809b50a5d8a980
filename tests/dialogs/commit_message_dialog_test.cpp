// The commit message dialog: what it shows on opening, the issue numbers it
// underlines while the user types, and the checks and questions of OK.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commit_message_fixture.h"
#include "ui/command_ids.h"
#include "ui/edit.h"
#include "ui/message_box.h"
#include "ui/notifications.h"
#include "ui/rich_edit.h"
#include "ui/static_text.h"

namespace harbrook::dialogs::testing {
namespace {

using CommitMessageOpeningTest = CommitMessageTest;
using CommitMessageUnderlineTest = CommitMessageTest;
using CommitMessageOkTest = CommitMessageTest;

// Message boxes as Boxes() lists them.
constexpr char kDigitsOnly[] = "Warning: Bug ID must contain only digits and ','.";
// Expected entries in Boxes()'s "caption: text" form.
constexpr char kWrongFormat[] = "Warning: Wrong format bugID, please correct bugID and try again";
constexpr char kEmptyIssue[] = "Confirm: Continue with empty Bug ID?";
constexpr char kEmptyMessageText[] = "Commit message empty. Are you sure?";
// The bare text is kept separately because AnswerBox matches on the box text, while Boxes() lists
// the caption in front of it.
const std::string kEmptyMessage = std::string("Warning: ") + kEmptyMessageText;

// A step that runs `look` on the dialog while it is up.
UserAction Look(std::function<void(ui::Dialog&)> look) {
    return UserAction::Custom("look", std::move(look));
}

// The underlined runs of the message, as text.
std::vector<std::string> Underlined(const ui::Dialog& dialog) {
    // Each underlined run becomes "start-end text", with end exclusive, so one string records both
    // the place and the characters.
    const auto& text = dialog.Item<ui::RichEdit>(kCommitMessageText);
    std::vector<std::string> runs;
    for (const auto& range : text.RangesWith(ui::CFE_UNDERLINE)) {
        runs.push_back(std::to_string(range.start) + "-" + std::to_string(range.end) + " " +
                       text.TextRange(range));
    }
    return runs;
}

// Without bug tracking the dialog creates no issue controls, and the message sits at its template
// position.
TEST_F(CommitMessageOpeningTest, WithoutRulesTheMessageKeepsItsPlaceAndNoIssueFieldIsMade) {
    CCommitMessageDlg dialog(Provider());
    dialog.message = "Fix the build";
    bool looked = false;
    EXPECT_EQ(Run(dialog, {Look([&](ui::Dialog& d) {
                               looked = true;
                               EXPECT_EQ(d.Text(), "Please provide or confirm commit message");
                               EXPECT_EQ(d.GetItemText(ui::IDOK), "Ok");
                               EXPECT_EQ(d.GetItemText(kCommitMessageNoMore),
                                         "Do not show this window again (allow empty log "
                                         "messages)");
                               const auto& text = d.Item<ui::RichEdit>(kCommitMessageText);
                               EXPECT_EQ(text.Text(), "Fix the build");
                               // Change and update events are both enabled on the message control.
                               EXPECT_EQ(text.GetEventMask(), ui::ENM_CHANGE | ui::ENM_UPDATE);
                               // The message rectangle is given in dialog units and mapped to
                               // pixels.
                               EXPECT_EQ(text.GetRect(), d.MapDialogRect({4, 4, 278, 84}));
                               EXPECT_EQ(d.FindControl(kCommitMessageIssueLabel), nullptr);
                               EXPECT_EQ(d.FindControl(kCommitMessageIssue), nullptr);
                           }),
                           UserAction::Close()}),
              ui::IDCANCEL);
    EXPECT_TRUE(looked);
}

// With bug tracking on, an issue edit and its label are created above the message, which is moved
// down to make room.
TEST_F(CommitMessageOpeningTest, WithRulesTheIssueFieldAndItsLabelSitAboveTheMovedMessage) {
    struct Case {
        std::string label;
        std::string shown;
    };
    // An empty label falls back to the default text; any other label is shown as given.
    for (const Case& c : {Case{"", "Bug-ID / Issue-Number :"}, Case{"Ticket:", "Ticket:"}}) {
        SCOPED_TRACE("label '" + c.label + "'");
        CCommitMessageDlg dialog(Provider());
        dialog.bugTrackerOn = true;
        dialog.label = c.label;
        bool looked = false;
        Run(dialog, {Look([&](ui::Dialog& d) {
                         looked = true;
                         const auto& label = d.Item<ui::StaticText>(kCommitMessageIssueLabel);
                         EXPECT_EQ(label.Text(), c.shown);
                         EXPECT_TRUE(label.IsRightAligned());
                         EXPECT_TRUE(label.IsVisible());
                         // These rectangles are compared as they are, not through MapDialogRect as
                         // in the test above.
                         EXPECT_EQ(label.GetRect(), (ui::Rect{5, 10, 310, 20}));
                         const auto& issue = d.Item<ui::Edit>(kCommitMessageIssue);
                         EXPECT_EQ(issue.Text(), "");
                         EXPECT_TRUE(issue.IsVisible());
                         EXPECT_NE(issue.Style() & ui::WS_BORDER, 0u);
                         EXPECT_NE(issue.Style() & ui::WS_TABSTOP, 0u);
                         EXPECT_EQ(issue.GetRect(), (ui::Rect{320, 5, 100, 20}));
                         const auto& text = d.Item<ui::RichEdit>(kCommitMessageText);
                         // The message starts at 30, below the label and the issue field.
                         EXPECT_EQ(text.GetRect(), (ui::Rect{10, 30, 410, 110}));
                         EXPECT_EQ(label.GetFont(), text.GetFont());
                         EXPECT_EQ(issue.GetFont(), text.GetFont());
                     }),
                     UserAction::Close()});
        EXPECT_TRUE(looked);
    }
}

// Underlines are recomputed from the whole text on each change, so runs appear and disappear with
// the text.
TEST_F(CommitMessageUnderlineTest, OnlyTheIssueNumbersOfTheCurrentTextAreUnderlined) {
    CCommitMessageDlg dialog(Provider());
    dialog.bugTrackerOn = true;
    dialog.firstExpression = kBugReference;
    dialog.secondExpression = kBugNumber;
    // In "Bug 42 again", "42" covers characters 4 and 5, which gives the run "4-6 42".
    dialog.message = "Bug 42 again";
    std::vector<std::string> opened, typed, appended, unreferenced;
    ui::CharRange caret;
    bool selectionHidden = true;
    auto typeAt = [](ui::Dialog& d, int start, int end, const std::string& text) {
        auto& rich = d.Item<ui::RichEdit>(kCommitMessageText);
        rich.SetSel(start, end);
        rich.ReplaceSel(text);
    };
    // Typing replaces the text. In "Bugs 3, 7", "3" sits at 5 and "7" at 8.
    Run(dialog, {Look([&](ui::Dialog& d) { opened = Underlined(d); }),
                 UserAction::Type(kCommitMessageText, "Bugs 3, 7"),
                 Look([&](ui::Dialog& d) { typed = Underlined(d); }),
                 // Typed right after the "7": new characters take the effects of the
                 // one before them, so only the handler keeps them plain.
                 Look([&](ui::Dialog& d) {
                     // Inserts 14 characters at 9, so the caret ends at 9 + 14 = 23.
                     typeAt(d, 9, 9, " fixed, see 12");
                     appended = Underlined(d);
                     const auto& rich = d.Item<ui::RichEdit>(kCommitMessageText);
                     caret = rich.GetSel();
                     selectionHidden = rich.IsSelectionHidden();
                 }),
                 // No longer a reference: the numbers lose their underline.
                 Look([&](ui::Dialog& d) {
                     // Replaces "Bugs" (characters 0 to 4) with "Tests".
                     typeAt(d, 0, 4, "Tests");
                     unreferenced = Underlined(d);
                 }),
                 UserAction::Close()});
    EXPECT_EQ(opened, (std::vector<std::string>{"4-6 42"}));
    EXPECT_EQ(typed, (std::vector<std::string>{"5-6 3", "8-9 7"}));
    // Neither the inserted text nor its "12" gains an underline; the runs stay as they were before
    // the insert.
    EXPECT_EQ(appended, (std::vector<std::string>{"5-6 3", "8-9 7"}));
    EXPECT_EQ(caret, (ui::CharRange{23, 23})) << "the caret stays where the typing left it";
    EXPECT_FALSE(selectionHidden);
    EXPECT_TRUE(unreferenced.empty());
}

// OK with the issue field: what is refused with which box, and what a
// accepted issue number becomes.
TEST_F(CommitMessageOkTest, IssueNumberChecks) {
    // One OK with a typed issue number. The case says whether it is refused, with which box, and
    // what is handed back if it is accepted.
    struct Case {
        std::string name;
        bool numberOnly;
        std::string second;  // the first expression is kBugReference when this is set
        std::string typed;
        std::string refusal;  // "" when accepted
        std::string handedBack;
    };
    const std::vector<Case> cases = {
        {"letters with number only", true, "", "x12", kDigitsOnly, ""},
        {"blanks and a last comma go", true, "", "12, 34,", "", "12,34"},
        {"any text without number only", false, "", "PRJ-12 ", "", "PRJ-12"},
        {"no match of the second expression", false, kBugNumber, "PRJ-x", kWrongFormat, ""},
        {"a match of the second expression", false, kBugNumber, "PRJ-12", "", "PRJ-12"},
        {"digits first, then the format", true, kBugNumber, "x", kDigitsOnly, ""},
        // The format check comes before the question about an empty number.
        {"empty with both expressions", true, kBugNumber, "", kWrongFormat, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t boxesBefore = Boxes().size();
        CCommitMessageDlg dialog(Provider());
        dialog.message = "message";
        dialog.bugTrackerOn = true;
        dialog.numberOnly = c.numberOnly;
        if (!c.second.empty()) {
            dialog.firstExpression = kBugReference;
            dialog.secondExpression = c.second;
        }
        std::string keptText;
        // Types into the issue field and presses OK. A refused case then inspects the field and
        // closes the dialog.
        std::vector<UserAction> actions = {UserAction::Type(kCommitMessageIssue, c.typed),
                                           UserAction::Ok()};
        if (!c.refusal.empty()) {
            // An answer is scripted only when a warning is expected.
            Host().AnswerBox("Warning", ui::IDOK);
            actions.push_back(
                Look([&](ui::Dialog& d) { keptText = d.GetItemText(kCommitMessageIssue); }));
            actions.push_back(UserAction::Close());
        }
        const int result = Run(dialog, actions);
        if (c.refusal.empty()) {
            EXPECT_EQ(result, ui::IDOK);
            EXPECT_TRUE(Boxes(boxesBefore).empty());
            EXPECT_EQ(dialog.issueNumber, c.handedBack);
        } else {
            // The refused OK left the dialog open, so only the following Close ends it, with
            // IDCANCEL.
            EXPECT_EQ(result, ui::IDCANCEL) << "a refusal keeps the dialog open";
            EXPECT_EQ(Boxes(boxesBefore), std::vector<std::string>{c.refusal});
            EXPECT_EQ(keptText, c.typed) << "the user's input stays";
            EXPECT_EQ(dialog.issueNumber, "");
        }
    }
}

// A first expression on its own does not check the number's format.
TEST_F(CommitMessageOkTest, OnlyTheFirstExpressionMakesNoFormatCheck) {
    CCommitMessageDlg dialog(Provider());
    dialog.message = "message";
    dialog.bugTrackerOn = true;
    dialog.numberOnly = false;
    dialog.firstExpression = "Issue #([0-9]+)";
    EXPECT_EQ(Run(dialog, {UserAction::Type(kCommitMessageIssue, "none at all"), UserAction::Ok()}),
              ui::IDOK);
    EXPECT_TRUE(Boxes().empty());
    // The blanks are removed from the number, and nothing is checked against the first expression.
    EXPECT_EQ(dialog.issueNumber, "noneatall");
}

// warnIfNoIssue asks about an empty number. The answer decides whether OK goes through, and
// issueNumber changes only when it does.
TEST_F(CommitMessageOkTest, AnEmptyIssueNumberIsConfirmedWhenTheRulesWarn) {
    struct Case {
        std::string typed;
        std::vector<int> answers;  // to "Continue with empty Bug ID?"
        int result;
        std::string handedBack;
    };
    const std::vector<Case> cases = {
        {"", {ui::IDNO}, ui::IDCANCEL, "before"},
        {" ,", {ui::IDYES}, ui::IDOK, ""},
        {"7", {}, ui::IDOK, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "'");
        const size_t boxesBefore = Boxes().size();
        CCommitMessageDlg dialog(Provider());
        dialog.message = "message";
        dialog.bugTrackerOn = true;
        dialog.warnIfNoIssue = true;
        dialog.issueNumber = "before";
        for (const int answer : c.answers) {
            Host().AnswerBox("Confirm", answer);
        }
        std::vector<UserAction> actions = {UserAction::Type(kCommitMessageIssue, c.typed),
                                           UserAction::Ok()};
        // After No the dialog is still open, so it has to be closed.
        if (c.result != ui::IDOK) {
            actions.push_back(UserAction::Close());
        }
        EXPECT_EQ(Run(dialog, actions), c.result);
        EXPECT_EQ(Boxes(boxesBefore),
                  std::vector<std::string>(c.answers.size(), std::string(kEmptyIssue)));
        EXPECT_EQ(dialog.issueNumber, c.handedBack);
    }
}

// A message of blanks only is asked about on every OK; No leaves the dialog open and the field as
// it was opened.
TEST_F(CommitMessageOkTest, AnEmptyMessageIsConfirmedAndNoKeepsEverythingAsOpened) {
    CCommitMessageDlg dialog(Provider());
    dialog.message = "as opened";
    Host().AnswerBox(kEmptyMessageText, ui::IDNO);
    Host().AnswerBox(kEmptyMessageText, ui::IDNO);
    // Two OKs, each answered No by the two scripted answers above, then Close.
    EXPECT_EQ(Run(dialog, {UserAction::Type(kCommitMessageText, " \r\n\t "), UserAction::Ok(),
                           UserAction::Ok(), UserAction::Close()}),
              ui::IDCANCEL);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{kEmptyMessage, kEmptyMessage}));
    EXPECT_EQ(dialog.message, "as opened") << "only OK changes the message";

    CCommitMessageDlg again(Provider());
    again.message = "as opened";
    Host().AnswerBox(kEmptyMessageText, ui::IDYES);
    EXPECT_EQ(Run(again, {UserAction::Type(kCommitMessageText, "  "), UserAction::Ok()}), ui::IDOK);
    // Trimming leaves a blank message empty.
    EXPECT_EQ(again.message, "");
    // Answering the box does not write the ask-message setting.
    EXPECT_EQ(AskMessageSetting(), "unset") << "the box's question stores nothing";
}

// The "do not show" tick takes effect only on OK. It stores "0" in the ask-message setting and
// skips the empty-message box.
TEST_F(CommitMessageOkTest, TheTickedBoxStoresNeverAskAndSkipsTheEmptyMessageQuestion) {
    CCommitMessageDlg dialog(Provider());
    EXPECT_EQ(Run(dialog, {UserAction::Tick(kCommitMessageNoMore), UserAction::Ok()}), ui::IDOK);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(AskMessageSetting(), "0");
    EXPECT_EQ(dialog.message, "");

    // Ticked and then closed: nothing is stored.
    ASSERT_TRUE(Provider().SetSetting(std::string(infra::settings::kAskMessage.name), "2"));
    CCommitMessageDlg closed(Provider());
    EXPECT_EQ(Run(closed, {UserAction::Tick(kCommitMessageNoMore), UserAction::Close()}),
              ui::IDCANCEL);
    EXPECT_EQ(AskMessageSetting(), "2");
}

// The message is trimmed at both ends, keeps its quotes, and its "\r\n" inside becomes "\n".
TEST_F(CommitMessageOkTest, TheMessageComesBackTrimmedWithItsQuotes) {
    CCommitMessageDlg dialog(Provider());
    EXPECT_EQ(
        Run(dialog, {UserAction::Type(kCommitMessageText, "\n  Fix \"x\" in 'y'\r\nmore \t\n"),
                     UserAction::Ok()}),
        ui::IDOK);
    EXPECT_EQ(dialog.message, "Fix \"x\" in 'y'\nmore");
}

}  // namespace
}  // namespace harbrook::dialogs::testing
