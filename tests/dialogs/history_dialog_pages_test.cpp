// The history dialog's pages: twenty revisions at a time, newest first, the
// page button disabled by a short page and the end told only when earlier
// pages were there; the project history paged across a move of its folder;
// a failed read shown, the rows kept. `svn log` is the witness.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "history_dialog_fixture.h"
#include "provider/last_error.h"

namespace harbrook::dialogs::testing {
namespace {

constexpr char kEndText[] = "All repository revisions requested. Button will be disabled.";

UserAction ReadEnabled(int id, bool& into) {
    return UserAction::Custom(
        "enabled", [id, &into](ui::Dialog& d) { into = d.FindControl(id)->IsEnabled(); });
}

TEST_F(HistoryDialogTest, TheFileLogComesInPagesUntilAShortOne) {
    struct Case {
        const char* file;
        std::vector<int> logLimits;  // what `svn log -l` lists after each page (0: all)
        bool endMessage;
    };
    const std::vector<Case> cases = {
        // 20, then 19 new (the oldest shown is read again), then a page of 7.
        {"f.c", {20, 39, 0}, true},
        // The first page is short: nothing came before it to tell the end of.
        {"h.c", {0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const size_t pages = c.logLimits.size();
        std::vector<RowTexts> rows(pages);
        std::vector<char> enabled(pages);
        std::vector<size_t> boxesBefore(pages);
        std::vector<UserAction> actions;
        for (size_t page = 0; page < pages; ++page) {
            if (page > 0) actions.push_back(UserAction::Click(kHistoryNextPage));
            actions.push_back(ReadRows(rows[page]));
            actions.push_back(UserAction::Custom("state", [&, page](ui::Dialog& d) {
                enabled[page] = d.FindControl(kHistoryNextPage)->IsEnabled();
                boxesBefore[page] = Boxes().size();
            }));
        }
        actions.push_back(UserAction::Close());
        const size_t boxesAtStart = Boxes().size();
        if (c.endMessage) Host().AnswerBox(kEndText, ui::IDOK);

        EXPECT_FALSE(RunFileHistory(InWc(c.file), std::move(actions)));

        for (size_t page = 0; page < pages; ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            EXPECT_EQ(RevisionsOf(rows[page]), LoggedRevisions(InWc(c.file), c.logLimits[page]));
            EXPECT_EQ(static_cast<bool>(enabled[page]), page + 1 < pages);
            // The end is told once, by the last page.
            EXPECT_EQ(boxesBefore[page] - boxesAtStart,
                      c.endMessage && page + 1 == pages ? 1u : 0u);
        }
        const auto boxes = Boxes();
        if (c.endMessage) {
            ASSERT_EQ(boxes.size(), boxesAtStart + 1);
            EXPECT_EQ(boxes.back().caption, "Info");
            EXPECT_EQ(boxes.back().flags & ui::MB_ICONMASK, ui::MB_ICONINFORMATION);
        } else {
            EXPECT_EQ(boxes.size(), boxesAtStart);
        }
    }
}

TEST_F(HistoryDialogTest, TheProjectHistoryPagesOnAcrossAMoveOfItsFolder) {
    // old/ changes up to r15, is moved to new/ in r16, and new/ changes on.
    DumpBuilder dump;
    dump.Revision("start");
    dump.AddFolder("old");
    dump.PutFile("old/a.c", "1\n", true);
    for (int revision = 2; revision <= 15; ++revision) {
        dump.Revision("old at r" + std::to_string(revision));
        dump.PutFile("old/a.c", std::to_string(revision) + "\n", false);
    }
    dump.Revision("moved");
    dump.CopyFolder("old", 15, "new");
    dump.Delete("old");
    for (int revision = 17; revision <= 25; ++revision) {
        dump.Revision("new at r" + std::to_string(revision));
        dump.PutFile("new/a.c", std::to_string(revision) + "\n", false);
    }
    ASSERT_NO_FATAL_FAILURE(dump.LoadInto(Folder() + "/moving"));
    const std::string url = "file://" + Folder() + "/moving/new";

    RowTexts first;
    RowTexts all;
    bool enabled = true;
    Host().AnswerBox(kEndText, ui::IDOK);
    EXPECT_EQ(Pick(url, {ReadRows(first), UserAction::Click(kHistoryNextPage), ReadRows(all),
                         ReadEnabled(kHistoryNextPage, enabled), UserAction::Ok()}),
              "25");
    // The first page holds the move; the second goes on below it.
    EXPECT_EQ(RevisionsOf(first), LoggedRevisions(url, 20));
    EXPECT_EQ(RevisionsOf(all), LoggedRevisions(url));
    EXPECT_EQ(all.size(), 25u);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(Host().Unused().empty());
}

TEST_F(HistoryDialogTest, AFailedReadIsShownAndTheRowsStay) {
    struct Case {
        const char* name;
        std::string url;                     // picked from
        std::vector<UserAction> failing;     // the steps whose read fails
        std::vector<std::string> rowsAfter;  // revisions listed after the failure
        bool nextEnabledAfter;
        std::string picked;
    };
    const std::string repository = Folder() + "/repo";
    const std::vector<Case> cases = {
        {"refresh with a URL that is not there",
         Url("proj"),
         {UserAction::Type(kHistoryUrl, Url("missing")), UserAction::Click(kHistoryRefresh)},
         LoggedRevisions(Url("proj"), 20),
         true,
         "46"},
        {"the first page", Url("missing"), {}, {"not available"}, true, "HEAD"},
        // Last: the repository is gone for good.
        {"the next page of a repository gone",
         Url("proj"),
         {UserAction::Custom("remove the repository",
                             [&](ui::Dialog&) { std::filesystem::remove_all(repository); }),
          UserAction::Click(kHistoryNextPage)},
         LoggedRevisions(Url("proj"), 20),
         true,
         "46"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowTexts rows;
        bool enabled = false;
        std::string errorText;
        std::vector<UserAction> actions = c.failing;
        actions.insert(actions.end(),
                       {ReadRows(rows), ReadEnabled(kHistoryNextPage, enabled),
                        UserAction::Custom(
                            "error", [&](ui::Dialog&) { errorText = provider::LastErrorText(); }),
                        UserAction::Ok()});
        const size_t boxesBefore = Boxes().size();
        Host().AnswerBox("Error", ui::IDOK);

        EXPECT_EQ(Pick(c.url, std::move(actions)), c.picked);

        EXPECT_EQ(RevisionsOf(rows), c.rowsAfter);
        EXPECT_EQ(enabled, c.nextEnabledAfter);
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), boxesBefore + 1);
        EXPECT_EQ(boxes.back().caption, "Error");
        EXPECT_FALSE(errorText.empty());
        EXPECT_EQ(boxes.back().text, errorText);
    }
}

}  // namespace
}  // namespace harbrook::dialogs::testing
