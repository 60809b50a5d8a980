// The history dialog's rows: the actions column and what a selected row
// shows, the picking mode with the connect dialog's revision button, the
// URL typed on the project tab, and the warnings of the row buttons.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/connect_dialog.h"
#include "history_dialog_fixture.h"
#include "resources/connect_dialog_template.h"
#include "ui/rich_edit.h"
#include "ui/tab_control.h"

namespace harbrook::dialogs::testing {
namespace {

// Used on row 0, which is selected when the dialog opens, to leave no row selected.
UserAction CtrlClickRow(int row) {
    return UserAction::Custom("ctrl-click",
                              [row](ui::Dialog& d) { d.CtrlClickRow(kHistoryRevisions, row); });
}

// Reads f.c's file log, then the project tab. The look after the switch sees the project tab's
// selected row, whose changed paths and message belong to r46.
TEST_F(HistoryDialogTest, TheActionsColumnGivesTheFilesOwnChange) {
    RowTexts fileLog;
    RowTexts project;
    std::vector<std::pair<std::string, std::string>> changedPaths;
    std::string message;
    std::string title;
    RunFileHistory(InWc("f.c"), {ReadRows(fileLog), UserAction::Select(kHistoryTabs, 1),
                                 ReadRows(project), Look([&](ui::Dialog& d) {
                                     title = d.Text();
                                     // Column 0 of the changed-paths list holds the action letter,
                                     // column 1 the path.
                                     const auto& paths = d.Item<ui::ListView>(kHistoryChangedPaths);
                                     for (int row = 0; row < paths.GetItemCount(); ++row) {
                                         changedPaths.emplace_back(paths.GetItemText(row, 0),
                                                                   paths.GetItemText(row, 1));
                                     }
                                     message = d.Item<ui::RichEdit>(kHistoryLog).Text();
                                 }),
                                 UserAction::Close()});
    // r46 changed g.c alone: the file's column says "A" on the project tab.
    ASSERT_GE(project.size(), 2u);
    // Rows are pairs of revision and actions column, newest first. r46 is on the project tab only,
    // since f.c's own log starts at r45.
    EXPECT_EQ(project[0], (std::pair<std::string, std::string>{"46", "A"}));
    EXPECT_EQ(project[1], (std::pair<std::string, std::string>{"45", "M"}));
    ASSERT_FALSE(fileLog.empty());
    EXPECT_EQ(fileLog[0], (std::pair<std::string, std::string>{"45", "M"}));
    EXPECT_EQ(title, "Project history");
    // svn log -v is the witness that r46 modified g.c, which the changed-paths list must show as
    // "M".
    EXPECT_NE(Svn({"log", "-v", "-q", "-r", "46", Url()}).find("   M /proj/g.c"),
              std::string::npos);
    EXPECT_EQ(changedPaths, (std::vector<std::pair<std::string, std::string>>{{"M", "/proj/g.c"}}));
    // The log message keeps its line break.
    EXPECT_EQ(message, "g.c changed\nin two lines");
}

// Pick opens the dialog in picking mode on a URL and returns the revision answered, or no value
// when cancelled. With no row selected the answer is "HEAD".
TEST_F(HistoryDialogTest, PickingAnswersTheTopmostSelectedRevision) {
    // The first twenty revisions, newest first, in the order of the rows; index 3 is the fourth
    // row.
    const std::vector<std::string> logged = LoggedRevisions(Url("proj"), 20);
    struct Case {
        const char* name;
        std::vector<UserAction> actions;
        std::optional<std::string> picked;
    };
    const std::vector<Case> cases = {
        {"a row chosen", {UserAction::Select(kHistoryRevisions, 3), UserAction::Ok()}, logged[3]},
        {"the newest, selected at start", {UserAction::Ok()}, logged[0]},
        {"nothing selected", {CtrlClickRow(0), UserAction::Ok()}, "HEAD"},
        {"cancelled",
         {UserAction::Select(kHistoryRevisions, 3), UserAction::Cancel()},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> tabs;
        std::string title;
        std::string shownUrl;
        bool okShown = false;
        bool fileButtonsShown = true;
        // Runs before the case's own actions, so it sees the layout as opened: one tab, OK shown
        // and the file buttons hidden.
        std::vector<UserAction> actions = {Look([&](ui::Dialog& d) {
            const auto& strip = d.Item<ui::TabControl>(kHistoryTabs);
            tabs.clear();
            for (int i = 0; i < strip.GetItemCount(); ++i) tabs.push_back(strip.GetItemText(i));
            title = d.Text();
            shownUrl = d.GetItemText(kHistoryUrl);
            okShown = d.FindControl(ui::IDOK)->IsVisible();
            // Either file button being visible fails the case.
            fileButtonsShown = d.FindControl(kHistoryDifference)->IsVisible() ||
                               d.FindControl(kHistoryType)->IsVisible();
        })};
        actions.insert(actions.end(), c.actions.begin(), c.actions.end());
        // Compared as an optional: a cancel must give no value at all, not an empty string.
        EXPECT_EQ(Pick(Url("proj"), std::move(actions)), c.picked);
        EXPECT_EQ(tabs, std::vector<std::string>{"Project history"});
        EXPECT_EQ(title, "Project history");
        EXPECT_EQ(shownUrl, Url("proj"));
        EXPECT_TRUE(okShown);
        EXPECT_FALSE(fileButtonsShown);
    }
}

// The connect dialog's revision button opens the history dialog on the URL built from url and
// module. Picking row 2 there fills the revision field with the third-newest logged revision.
TEST_F(HistoryDialogTest, TheConnectDialogsRevisionButtonPicksFromTheModulesHistory) {
    CConnectDialog dialog(Provider());
    dialog.url = Url();
    dialog.module = "proj";
    dialog.localPath = WorkingCopy();
    std::string historyOf;
    std::string revision;
    bool buttonEnabled = false;
    // Scripts are registered by dialog id before DoModal. The history one plays when the button
    // opens that dialog on top of the connect dialog.
    Host().OnDialog(kHistoryDialogId,
                    {Look([&](ui::Dialog& d) { historyOf = d.GetItemText(kHistoryUrl); }),
                     UserAction::Select(kHistoryRevisions, 2), UserAction::Ok()});
    Host().OnDialog(kConnectDialogId,
                    {Look([&](ui::Dialog& d) {
                         buttonEnabled = d.FindControl(kConnectRevisionBrowse)->IsEnabled();
                     }),
                     UserAction::Click(kConnectRevisionBrowse),
                     Look([&](ui::Dialog& d) { revision = d.GetItemText(kConnectRevision); }),
                     UserAction::Cancel()});
    // The connect dialog's script ends with Cancel, so DoModal gives IDCANCEL whatever was picked.
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    // Failures lists what the host could not play; the message shows the first.
    EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
    EXPECT_TRUE(buttonEnabled);
    EXPECT_EQ(historyOf, Url("proj"));
    EXPECT_EQ(revision, LoggedRevisions(Url("proj"), 3)[2]);
}

// Refresh is off at start, on after a new URL is typed, and off again once that URL has been read.
// The answer "10" is a revision of h.c, so OK picks from the rows read after the refresh.
TEST_F(HistoryDialogTest, RefreshReadsTheTypedUrl) {
    bool enabledAtStart = true;
    bool enabledAfterTyping = false;
    bool enabledAfterRefresh = true;
    bool nextEnabled = true;
    RowTexts rows;
    EXPECT_EQ(Pick(Url("proj"),
                   {Look([&](ui::Dialog& d) {
                        enabledAtStart = d.FindControl(kHistoryRefresh)->IsEnabled();
                    }),
                    UserAction::Type(kHistoryUrl, Url("proj/h.c")), Look([&](ui::Dialog& d) {
                        enabledAfterTyping = d.FindControl(kHistoryRefresh)->IsEnabled();
                    }),
                    UserAction::Click(kHistoryRefresh), ReadRows(rows), Look([&](ui::Dialog& d) {
                        enabledAfterRefresh = d.FindControl(kHistoryRefresh)->IsEnabled();
                        nextEnabled = d.FindControl(kHistoryNextPage)->IsEnabled();
                    }),
                    UserAction::Ok()}),
              "10");
    EXPECT_FALSE(enabledAtStart);
    EXPECT_TRUE(enabledAfterTyping);
    EXPECT_FALSE(enabledAfterRefresh);
    // Ten revisions: one short page, no end message.
    EXPECT_EQ(RevisionsOf(rows), LoggedRevisions(Url("proj/h.c")));
    EXPECT_FALSE(nextEnabled);
    EXPECT_TRUE(Boxes().empty());
}

// Each case runs a fresh file-history dialog on f.c. View, annotate and get warn when no row is
// selected. Difference needs two or three rows, so both the single row selected at start and four
// rows give the error icon. Both kinds of box carry the caption "Warning".
TEST_F(HistoryDialogTest, RowButtonsWarnWithoutTheRowsTheyNeed) {
    constexpr char kNoRow[] = "No any file version selected";
    constexpr char kNotTwoOrThree[] = "Exactly two or three version must be checked for difference";
    struct Case {
        const char* name;
        std::vector<UserAction> actions;
        const char* text;
        uint32_t icon;
    };
    const std::vector<Case> cases = {
        {"view, no row",
         {CtrlClickRow(0), UserAction::Click(kHistoryView)},
         kNoRow,
         ui::MB_ICONWARNING},
        {"annotate, no row",
         {CtrlClickRow(0), UserAction::Click(kHistoryAnnotate)},
         kNoRow,
         ui::MB_ICONWARNING},
        {"get, no row",
         {CtrlClickRow(0), UserAction::Click(kHistoryGet)},
         kNoRow,
         ui::MB_ICONWARNING},
        {"difference, one row",
         {UserAction::Click(kHistoryDifference)},
         kNotTwoOrThree,
         ui::MB_ICONERROR},
        {"difference, four rows",
         {UserAction::Rows(kHistoryRevisions, {0, 1, 2, 3}), UserAction::Click(kHistoryDifference)},
         kNotTwoOrThree,
         ui::MB_ICONERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UserAction> actions = c.actions;
        actions.push_back(UserAction::Close());
        const size_t before = Boxes().size();
        // Answers the one box the case expects with OK, so the script can go on to Close.
        Host().AnswerBox(c.text, ui::IDOK);
        EXPECT_FALSE(RunFileHistory(InWc("f.c"), std::move(actions)));
        const auto boxes = Boxes();
        // Exactly one box is shown per case.
        ASSERT_EQ(boxes.size(), before + 1);
        EXPECT_EQ(boxes.back().text, c.text);
        EXPECT_EQ(boxes.back().caption, "Warning");
        // The icon is compared on its own, masked from the other flags.
        EXPECT_EQ(boxes.back().flags & ui::MB_ICONMASK, c.icon);
    }
}

}  // namespace
}  // namespace harbrook::dialogs::testing
