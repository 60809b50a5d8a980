// The history dialog's row buttons pressed by a scripted user on a real
// working copy: what the view tool and the conflict tool are handed, the type
// change, the revision properties written from a row, and the links to the
// bug tracker. `svn cat`, `svn blame`, `svn propget` and `svnlook youngest`
// are the witnesses.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/history_actions_fixture.h"
#include "dialogs/mime_types.h"
#include "resources/edit_param_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"
#include "ui/notifications.h"
#include "ui/rich_edit.h"

namespace harbrook::dialogs::testing {
namespace {

using namespace harbrook::resources;
using ui::UserAction;

// The type box's item of `type`.
std::string TypeItem(const std::string& type) {
    // The index from MimeTypeItemIndex picks the item's text out of MimeTypeItems, so a case can
    // both choose a type and compare the box's shown text in the box's own letters.
    return MimeTypeItems()[static_cast<size_t>(MimeTypeItemIndex(type))];
}

// The cases run one after another on one fixture, so the tool's runs and the message boxes pile
// up. Each case counts them first and checks only what it added.
TEST_F(HistoryActionsTest, ViewAndAnnotateHandTheToolTheSelectedRevision) {
    const std::string file = InProject("c.c");
    // BoxLines gives each box as "caption: text", so this is the warning box with its caption.
    const std::string noRow = "Warning: No any file version selected";
    struct Case {
        const char* name;
        std::vector<UserAction> choice;  // the rows chosen before the button
        int button;
        std::string handed;  // empty: no tool, the warning instead
    };
    // c.c's newest revision is r4, so with no click the view gets `svn cat -r 4`. A ctrl-click on
    // row 0, the row selected at start, leaves no row selected, and that case expects the warning.
    const std::vector<Case> cases = {
        {"view r2", {SelectRevision("2")}, kHistoryView, Svn({"cat", "-r", "2", file})},
        {"view, the newest row selected at start", {}, kHistoryView, Svn({"cat", "-r", "4", file})},
        {"annotate r2",
         {SelectRevision("2")},
         kHistoryAnnotate,
         InAnnotationColumns(Svn({"blame", "-r", "2", file}))},
        {"view, no row",
         {Look([](ui::Dialog& d) { d.CtrlClickRow(kHistoryRevisions, 0); })},
         kHistoryView,
         ""},
        {"annotate, no row",
         {Look([](ui::Dialog& d) { d.CtrlClickRow(kHistoryRevisions, 0); })},
         kHistoryAnnotate,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t runsBefore = Runs().size();
        const size_t boxesBefore = BoxLines().size();
        // The answer is queued only for the no-row cases, where the warning box is expected to
        // appear.
        if (c.handed.empty()) Host().AnswerBox("No any file version selected", ui::IDOK);
        std::vector<UserAction> actions = c.choice;
        actions.insert(actions.end(), {UserAction::Click(c.button), UserAction::Close()});
        // View and Annotate only hand copies to the tool, so the dialog reports the working file
        // as unchanged.
        EXPECT_FALSE(RunHistoryDialog(file, std::move(actions)));

        const auto boxes = BoxLines();
        // These are only the boxes added by this case. The cast to long is for iterator arithmetic
        // on the vector.
        const std::vector<std::string> shown(boxes.begin() + static_cast<long>(boxesBefore),
                                             boxes.end());
        if (c.handed.empty()) {
            EXPECT_EQ(Runs().size(), runsBefore);
            EXPECT_EQ(shown, std::vector<std::string>{noRow});
        } else {
            EXPECT_EQ(Runs().size(), runsBefore + 1);
            EXPECT_EQ(ReadBytes(Handed()), c.handed);
            EXPECT_TRUE(shown.empty()) << shown.front();
        }
    }
}

TEST_F(HistoryActionsTest, ChangeTypeCommitsTheTypeChosenOrFoundAtStart) {
    // c.c has a type in other letters than the box's item.
    Svn({"propset", "-q", "svn:mime-type", "Image/PNG", InProject("c.c")});
    // This commit makes r5. The update brings the base up to date, so the dialog finds the
    // odd-lettered type on c.c.
    Commit("alice", "typed");
    Svn({"update", "-q", Wc()});
    struct Case {
        const char* name;
        std::string file;
        std::vector<UserAction> choice;
        std::string shownAtStart;
    };
    // b.txt has no type and shows the unassigned item; c.c's "Image/PNG" shows as the box's
    // lowercase item. Either way the commit below stores "image/png".
    const std::vector<Case> cases = {
        {"chosen",
         InProject("b.txt"),
         {UserAction::Choose(kHistoryType, TypeItem("image/png"))},
         std::string(kUnassignedType)},
        {"stored in other letters", InProject("c.c"), {}, TypeItem("image/png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Youngest is read per case because each Change Type press adds exactly one revision.
        const int youngest = std::stoi(Youngest());
        std::string shownAtStart;
        std::vector<UserAction> actions = {
            Look([&](ui::Dialog& d) { shownAtStart = d.GetItemText(kHistoryType); })};
        actions.insert(actions.end(), c.choice.begin(), c.choice.end());
        actions.insert(actions.end(), {UserAction::Click(kHistoryChangeType), UserAction::Close()});
        EXPECT_FALSE(RunHistoryDialog(c.file, std::move(actions)));
        EXPECT_EQ(shownAtStart, c.shownAtStart);
        EXPECT_EQ(Svn({"propget", "--no-newline", "svn:mime-type", c.file}), "image/png");
        EXPECT_EQ(Youngest(), std::to_string(youngest + 1));
        // Empty quiet status means the type change was committed, not left as a local change.
        EXPECT_EQ(Svn({"status", "-q", c.file}), "");
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(HistoryActionsTest, RevisionPropertiesWrittenFromARowShowOnBothTabs) {
    struct Case {
        const char* name;
        bool hook;
    };
    // Refused first: the hook, once there, stays.
    for (const Case c : {Case{"no hook", false}, Case{"allowed", true}}) {
        SCOPED_TRACE(c.name);
        if (c.hook) AllowRevisionPropertyChanges();
        if (!c.hook) {
            // There is one refusal per Update button (log, author, date), since the repository has
            // no pre-revprop-change hook yet.
            for (int i = 0; i < 3; ++i) Host().AnswerBox("Error setting property", ui::IDOK);
        }
        const std::vector<std::string> stored = {RevisionProperty("svn:log", "2"),
                                                 RevisionProperty("svn:author", "2"),
                                                 RevisionProperty("svn:date", "2")};
        std::vector<std::string> before;
        std::vector<std::string> afterEdits;
        std::vector<std::string> onProjectTab;
        std::vector<std::string> backOnFileTab;
        // The look copies the five texts of revision 2's row into `into`. That vector is captured
        // by reference and lives past the dialog run.
        const auto read = [](std::vector<std::string>& into) {
            return Look([&into](ui::Dialog& d) { into = RowTextsOf(d, "2"); });
        };
        // The edit dialogs are answered in order: the first, from Update Author, gets "dora"; the
        // second, from Update Date, gets the date. This matches the order of the clicks below.
        Host().OnDialog(kEditParamDialogId,
                        {UserAction::Type(kEditParamValue, "dora"), UserAction::Ok()});
        Host().OnDialog(
            kEditParamDialogId,
            {UserAction::Type(kEditParamValue, "2020-01-02 03:04:05"), UserAction::Ok()});
        const size_t boxesBefore = Boxes().size();
        RunHistoryDialog(
            InProject("c.c"),
            {// The project history is read before the edits: it is not read again.
             UserAction::Select(kHistoryTabs, 1), UserAction::Select(kHistoryTabs, 0),
             SelectRevision("2"), read(before),
             UserAction::Type(kHistoryLog, "edited\nin two lines"),
             UserAction::Click(kHistoryUpdateLog), UserAction::Click(kHistoryUpdateAuthor),
             UserAction::Click(kHistoryUpdateDate), read(afterEdits),
             UserAction::Select(kHistoryTabs, 1), read(onProjectTab),
             UserAction::Select(kHistoryTabs, 0), read(backOnFileTab), UserAction::Close()});

        // Column 2 is the author, so revision 2 must show bob before any edit.
        ASSERT_EQ(before.size(), 5u);
        EXPECT_EQ(before[2], "bob");
        std::vector<std::string> expected = before;
        if (c.hook) {
            expected[2] = "dora";
            expected[3] = "2020-01-02 03:04:05";
            // The list shows the message on one line, with the newline as a blank.
            expected[4] = "edited in two lines";
        }
        EXPECT_EQ(afterEdits, expected);
        EXPECT_EQ(onProjectTab, expected);
        EXPECT_EQ(backOnFileTab, expected);
        const std::vector<std::string> now = {RevisionProperty("svn:log", "2"),
                                              RevisionProperty("svn:author", "2"),
                                              RevisionProperty("svn:date", "2")};
        // The typed "2020-01-02 03:04:05" is stored as "2020-01-02T03:04:05.0Z". svn:log keeps its
        // newline.
        const std::vector<std::string> written = {"edited\nin two lines", "dora",
                                                  "2020-01-02T03:04:05.0Z"};
        EXPECT_EQ(now, c.hook ? written : stored);
        const auto boxes = Boxes();
        std::vector<std::string> captions;
        for (size_t i = boxesBefore; i < boxes.size(); ++i) captions.push_back(boxes[i].caption);
        // With the hook, no box is shown. Without it, each of the three updates shows one error
        // box.
        EXPECT_EQ(captions, std::vector<std::string>(c.hook ? 0 : 3, "Error setting property"));
    }
}

TEST_F(HistoryActionsTest, AnIssueNumberInTheMessageOpensTheTracker) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> rules;
        std::string message;
        std::string link;
        std::string opened;
    };
    const std::vector<Case> cases = {
        {"by the message template",
         {{"bugtraq:url", "https://tracker.example/show?id=%BUGID%"},
          {"bugtraq:message", "Issue: %BUGID%"}},
         "Fixed the parser\nIssue: 77",
         "77",
         "https://tracker.example/show?id=77"},
        // The rules live where "bugtraq:message" is; the expression finds
        // the number here.
        {"by the expression",
         {{"bugtraq:url", "https://bugs.example/%BUGID%/view"},
          {"bugtraq:message", "Issue: %BUGID%"},
          {"bugtraq:logregex", "[Ii]ssues? #\\d+\n\\d+"}},
         "Fixes issue #123 for now",
         "123",
         "https://bugs.example/123/view"},
    };
    // The transcript keeps its entries across cases and each case opens one document, so the count
    // of openings equals the number of cases run so far.
    int change = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rules live on the project folder; clearing them stops one case's rules from reaching
        // the next.
        for (const char* name : {"bugtraq:url", "bugtraq:message", "bugtraq:logregex"}) {
            Svn({"propdel", "-q", name, InProject("")});
        }
        for (const auto& [name, value] : c.rules) {
            Svn({"propset", "-q", name, value, InProject("")});
        }
        // A new content line gives the commit something to carry the case's message.
        WriteFile(InProject("c.c"), "change " + std::to_string(++change) + "\n");
        Commit("alice", c.message);
        Svn({"update", "-q", Wc()});

        std::vector<std::string> links;
        std::vector<UserAction> actions = {Look([&](ui::Dialog& d) {
            // The newest row, the commit above, is selected at start.
            const auto& log = d.Item<ui::RichEdit>(kHistoryLog);
            links.clear();
            // Exactly one link range is expected: the issue number alone.
            for (const ui::CharRange& range : log.RangesWith(ui::CFE_LINK)) {
                links.push_back(log.TextRange(range));
            }
            ASSERT_EQ(log.Text(), c.message);
            // The click lands one character inside the link. For "Fixed the parser\nIssue: 77",
            // "77" starts at 24, so the click is at 25.
            UserAction::Link(kHistoryLog, static_cast<int>(c.message.find(c.link)) + 1).ApplyTo(d);
        })};
        actions.push_back(UserAction::Close());
        RunHistoryDialog(InProject("c.c"), std::move(actions));
        EXPECT_EQ(links, std::vector<std::string>{c.link});
        std::vector<std::string> opened;
        for (const auto& entry : Host().Transcript()) {
            if (entry.kind == ui::TranscriptEntry::Kind::OpenDocument) opened.push_back(entry.text);
        }
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), c.opened);
        EXPECT_EQ(opened.size(), static_cast<size_t>(change));
    }
}

TEST_F(HistoryActionsTest, SolveConflictStartsTheConflictToolOnAConflictedFileOnly) {
    ASSERT_TRUE(Provider().SetSetting("/DIFF/CONFTOOL", "1"));
    ASSERT_TRUE(Provider().SetSetting("/DIFF/CONFEXE", STAND_IN_PROGRAM));
    // Theirs committed from another working copy, mine written here.
    const std::string other = Folder() + "/other";
    Svn({"checkout", "-q", RootUrl(), other});
    WriteFile(other + "/Project/c.c", "one\ntwo\r\ntheirs\n");
    Svn({"commit", "-q", "-m", "theirs", other});
    WriteFile(InProject("c.c"), "one\ntwo\r\nmine\n");
    // With "postpone", c.c is left conflicted between theirs (r5) and the mine written above.
    Svn({"update", "-q", "--accept", "postpone", Wc()});
    ASSERT_EQ(Svn({"status", "-q", InProject("c.c")}).substr(0, 1), "C");

    struct Case {
        std::string file;
        bool conflicted;
    };
    for (const Case& c : {Case{InProject("c.c"), true}, Case{InProject("b.txt"), false}}) {
        SCOPED_TRACE(c.file);
        // Starting from the opposite of the expected value makes the check fail if the look never
        // runs.
        bool enabled = !c.conflicted;
        std::vector<UserAction> actions = {Look(
            [&](ui::Dialog& d) { enabled = d.FindControl(kHistorySolveConflict)->IsEnabled(); })};
        if (c.conflicted) actions.push_back(UserAction::Click(kHistorySolveConflict));
        actions.push_back(UserAction::Close());
        RunHistoryDialog(c.file, std::move(actions));
        EXPECT_EQ(enabled, c.conflicted);
    }
    const auto runs = Runs();
    // Only the conflicted c.c gets a run, and the conflict tool is handed two arguments, the
    // working file first.
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].arguments.size(), 2u);
    EXPECT_EQ(runs[0].arguments[0], InProject("c.c"));
    EXPECT_TRUE(Boxes().empty()) << Boxes().front().Line();
}

}  // namespace
}  // namespace harbrook::dialogs::testing
