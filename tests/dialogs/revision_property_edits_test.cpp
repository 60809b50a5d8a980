// Revision properties edited from the history dialog over a real repository,
// with a pre-revprop-change hook that allows changes and without one, the
// edit dialog answered by the scripted host. `svn propget --revprop` is the
// witness.

#include "dialogs/revision_property_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/edit_param_dialog.h"
#include "dialogs/history_actions_fixture.h"
#include "resources/edit_param_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"
#include "ui/user_action.h"

namespace harbrook::dialogs::testing {
namespace {

using resources::kEditParamDialogId;
using resources::kEditParamValue;
using ui::UserAction;

class RevisionPropertyEditsTest : public HistoryActionsTest {
  protected:
    // The edit dialog's caption and initial text, then what the user does.
    void EditAnswer(std::vector<UserAction> actions) {
        // The look step goes first so that it records the caption and the starting text before the
        // scripted typing replaces the value field; placed after a Type step, shownText would hold
        // the typed text instead.
        actions.insert(actions.begin(), UserAction::Custom("look", [this](ui::Dialog& d) {
                           shownCaption = d.Text();
                           shownText = d.GetItemText(kEditParamValue);
                       }));
        // Hands the whole script to the scripted host, which plays it on the dialog with
        // kEditParamDialogId when an update call shows it.
        Host().OnDialog(kEditParamDialogId, std::move(actions));
    }
    // Overwritten each time the look step runs, so after several edits these hold what the last
    // shown dialog had.
    std::string shownCaption;
    std::string shownText;
};

TEST_F(RevisionPropertyEditsTest, TheAddressIsTheRecordsOwnOrTheRootOnceItIsGone) {
    // b.txt is deleted in the repository; the working copy still has it.
    Svn({"rm", "-q", "-m", "gone", Url("Project/b.txt")});
    // An empty url means the record path gives no revision address at all.
    struct Case {
        const char* name;
        std::string recordPath;
        std::optional<std::string> url;
    };
    // A path that is gone from the repository maps to RootUrl() even when the working copy still
    // has it, and a working folder maps to its folder URL with no trailing slash.
    const std::vector<Case> cases = {
        {"a URL", Url("Project/c.c"), Url("Project/c.c")},
        {"a working file", InProject("c.c"), Url("Project/c.c")},
        {"a working folder", InProject(""), Url("Project")},
        {"a URL deleted since", Url("Project/b.txt"), RootUrl()},
        {"a working file deleted since", InProject("b.txt"), RootUrl()},
        {"outside any repository", Folder() + "/import/Project/a.c", std::nullopt},
    };
    // SCOPED_TRACE adds the case name to any failure inside the loop, since all six cases check
    // the same expression.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(history::RevisionUrlForRecord(Provider(), c.recordPath, "1"), c.url);
    }
    // Even the path outside any repository gives an empty optional without showing a message box.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(RevisionPropertyEditsTest, UpdateLogWritesTheTextWithoutCarriageReturns) {
    // Without the hook the repository refuses every revision property change, as
    // WithoutAHookEveryChangeIsRefusedAndShown shows.
    AllowRevisionPropertyChanges();
    // The returned text is the one written: "new\r\nlog" (eight characters) becomes "new\nlog"
    // (seven), and svn propget sees the same value.
    EXPECT_EQ(history::UpdateRevisionLog(Provider(), InProject("c.c"), "2", "new\r\nlog", 0),
              "new\nlog");
    EXPECT_EQ(RevisionProperty("svn:log", "2"), "new\nlog");

    // 16394 characters, ten over the limit, so the returned text and the stored property both stop
    // at the first 16384.
    const std::string longLog(16384 + 10, 'x');
    EXPECT_EQ(history::UpdateRevisionLog(Provider(), InProject("c.c"), "2", longLog, 0),
              longLog.substr(0, 16384));
    EXPECT_EQ(RevisionProperty("svn:log", "2").size(), 16384u);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(RevisionPropertyEditsTest, UpdateAuthorEditsTheCurrentAuthor) {
    AllowRevisionPropertyChanges();
    // The look step is added in front, so the script runs look, type "dora", OK.
    EditAnswer({UserAction::Type(kEditParamValue, "dora"), UserAction::Ok()});
    // The current author passed in, "bob", becomes the dialog's starting text, and the confirmed
    // text "dora" is both returned and stored as svn:author.
    EXPECT_EQ(history::UpdateRevisionAuthor(Provider(), InProject("c.c"), "2", "bob", 0), "dora");
    EXPECT_EQ(shownCaption, "Edit author");
    EXPECT_EQ(shownText, "bob");
    EXPECT_EQ(RevisionProperty("svn:author", "2"), "dora");

    // Cancel throws away the typed "eve": the call returns an empty optional and svn:author keeps
    // "dora".
    EditAnswer({UserAction::Type(kEditParamValue, "eve"), UserAction::Cancel()});
    EXPECT_EQ(history::UpdateRevisionAuthor(Provider(), InProject("c.c"), "2", "dora", 0),
              std::nullopt);
    EXPECT_EQ(RevisionProperty("svn:author", "2"), "dora");
    EXPECT_TRUE(Host().Failures().empty());
}

TEST_F(RevisionPropertyEditsTest, UpdateDateShowsTheDateToTheSecondAndWritesWhatHasABlank) {
    AllowRevisionPropertyChanges();
    // Read back rather than fixed, because the commit time of revision 2 differs on each run.
    const std::string stored = RevisionProperty("svn:date", "2");
    // "2024-03-01T14:05:09.123456Z" is shown "2024-03-01 14:05:09".
    std::string shown = stored.substr(0, stored.rfind('.'));
    // After the cut at the last '.', the only 'T' left is the one between the date and the time,
    // so swapping it for a blank gives the dialog's format.
    shown[shown.find('T')] = ' ';

    EditAnswer({UserAction::Type(kEditParamValue, "2020-01-02 03:04:05"), UserAction::Ok()});
    EXPECT_EQ(history::UpdateRevisionDate(Provider(), InProject("c.c"), "2", 0),
              "2020-01-02 03:04:05");
    EXPECT_EQ(shownCaption, "Edit date");
    EXPECT_EQ(shownText, shown);
    // The typed "2020-01-02 03:04:05" is stored with a 'T' in place of the blank and ".0Z"
    // appended.
    EXPECT_EQ(RevisionProperty("svn:date", "2"), "2020-01-02T03:04:05.0Z");
    // svn log prints the changed date, so the repository reads back the value as a date.
    EXPECT_NE(Svn({"log", "-r", "2", RootUrl()}).find("2020-01-02 03:04:05 "), std::string::npos);

    // Without a blank nothing is written.
    EditAnswer({UserAction::Type(kEditParamValue, "2021-05-06T07:08:09"), UserAction::Ok()});
    // The typed text has a 'T' and no blank, so the call returns an empty optional and the date
    // written before stays.
    EXPECT_EQ(history::UpdateRevisionDate(Provider(), InProject("c.c"), "2", 0), std::nullopt);
    EXPECT_EQ(RevisionProperty("svn:date", "2"), "2020-01-02T03:04:05.0Z");
    EXPECT_TRUE(Boxes().empty());

    // A text with a blank that is no date is the repository's to refuse.
    Host().AnswerBox("Error setting property", ui::IDOK);
    // "next tuesday" contains a blank, so it is passed on to the repository, which rejects it; the
    // single error box is answered by the AnswerBox arrangement made just before.
    EditAnswer({UserAction::Type(kEditParamValue, "next tuesday"), UserAction::Ok()});
    EXPECT_EQ(history::UpdateRevisionDate(Provider(), InProject("c.c"), "2", 0), std::nullopt);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(RevisionProperty("svn:date", "2"), "2020-01-02T03:04:05.0Z");
    EXPECT_TRUE(Host().Failures().empty());
}

TEST_F(RevisionPropertyEditsTest, WithoutAHookEveryChangeIsRefusedAndShown) {
    // The three values are read before any attempt so that the end of the test can show all of
    // them unchanged.
    const std::string log = RevisionProperty("svn:log", "2");
    const std::string author = RevisionProperty("svn:author", "2");
    const std::string date = RevisionProperty("svn:date", "2");
    // The error box is arranged before the first update, because the log update shows no edit
    // dialog and fails straight away.
    Host().AnswerBox("Error setting property", ui::IDOK, false, true);
    EXPECT_EQ(history::UpdateRevisionLog(Provider(), InProject("c.c"), "2", "other", 0),
              std::nullopt);
    EditAnswer({UserAction::Type(kEditParamValue, "mallory"), UserAction::Ok()});
    EXPECT_EQ(history::UpdateRevisionAuthor(Provider(), InProject("c.c"), "2", "bob", 0),
              std::nullopt);
    EditAnswer({UserAction::Type(kEditParamValue, "2020-01-02 03:04:05"), UserAction::Ok()});
    EXPECT_EQ(history::UpdateRevisionDate(Provider(), InProject("c.c"), "2", 0), std::nullopt);

    // One box per refused change: log, author, date. Each is an error box with only an OK button,
    // and its text names the pre-revprop-change hook the repository lacks.
    ASSERT_EQ(Boxes().size(), 3u);
    for (const auto& box : Boxes()) {
        EXPECT_EQ(box.caption, "Error setting property");
        EXPECT_EQ(box.flags, ui::MB_OK | ui::MB_ICONERROR);
        EXPECT_NE(box.text.find("pre-revprop-change"), std::string::npos) << box.text;
    }
    EXPECT_EQ(RevisionProperty("svn:log", "2"), log);
    EXPECT_EQ(RevisionProperty("svn:author", "2"), author);
    EXPECT_EQ(RevisionProperty("svn:date", "2"), date);
    EXPECT_TRUE(Host().Failures().empty());
}

TEST_F(RevisionPropertyEditsTest, ARecordPathDeletedSinceStillReachesItsRevision) {
    AllowRevisionPropertyChanges();
    // Removed at a later revision; revision 1 still holds b.txt.
    Svn({"rm", "-q", "-m", "gone", Url("Project/b.txt")});
    // The URL of the removed file still leads to revision 1, so its svn:log is changed.
    EXPECT_EQ(history::UpdateRevisionLog(Provider(), Url("Project/b.txt"), "1", "first", 0),
              "first");
    EXPECT_EQ(RevisionProperty("svn:log", "1"), "first");
    EditAnswer({UserAction::Type(kEditParamValue, "frank"), UserAction::Ok()});
    // The working copy path of the removed file reaches revision 1 as well, here for svn:author.
    EXPECT_EQ(history::UpdateRevisionAuthor(Provider(), InProject("b.txt"), "1", "alice", 0),
              "frank");
    EXPECT_EQ(RevisionProperty("svn:author", "1"), "frank");
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace harbrook::dialogs::testing
