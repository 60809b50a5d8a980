// What both monitor dialogs share: Cancel empties their tables, the
// switch-off box stores the dialog's setting, and an unreachable repository
// turns OK into the offline question.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "monitor_dialog_fixture.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"

namespace harbrook::monitor::testing {
namespace {

// Pairs a monitor dialog's resource with the setting path that its switch-off box writes.
struct DialogKind {
    int resourceId;
    const char* setting;
};

constexpr DialogKind kKinds[] = {
    {kRemoveFilesDialogId, "/SVN/REMOVEMONITOR"},
    {kRenameFilesDialogId, "/SVN/RENAMEMONITOR"},
};

using MonitorDialogClosingTest = MonitorDialogTest;

// The disk is changed (b.txt deleted, a.c renamed) and the tables are filled by hand. Cancel then
// empties the removal table, the rename table and the ignore set, commits nothing, and leaves the
// renamed file in place.
TEST_F(MonitorDialogClosingTest, CancelEmptiesTheTablesAndChangesNothing) {
    const std::string removed = InProject("b.txt");
    const std::string oldPath = InProject("a.c");
    const std::string newPath = InProject("a2.c");
    std::filesystem::remove(removed);
    Rename(oldPath, newPath);
    const std::string before = LastLog();

    AddRemoval(removed);
    EXPECT_EQ(RunDialog(kRemoveFilesDialogId, {UserAction::Cancel()}), ui::IDCANCEL);
    EXPECT_TRUE(RemovalsNow().empty());

    AddRename(oldPath, newPath);
    {
        // The shared tables are changed only under the provider lock, as the fixture's helpers do.
        const std::lock_guard guard(provider::ProviderLock());
        MonitorIgnoreSet().insert(oldPath);
    }
    EXPECT_EQ(RunDialog(kRenameFilesDialogId, {UserAction::Cancel()}), ui::IDCANCEL);
    EXPECT_TRUE(RenamesNow().empty());
    EXPECT_TRUE(IgnoredNow().empty());

    // An unchanged last log entry shows that no commit was made.
    EXPECT_EQ(LastLog(), before);
    EXPECT_TRUE(infra::PathParts(newPath).Exists());
}

TEST_F(MonitorDialogClosingTest, SwitchOffBoxStoresZeroWhenTickedAndOneWhenCleared) {
    for (const DialogKind& kind : kKinds) {
        SCOPED_TRACE(kind.setting);
        std::string ticked;
        std::string cleared;
        // Each setting is read while the dialog is still open, right after each tick. This shows
        // the value is stored as soon as the box changes, not when the dialog closes.
        RunDialog(kind.resourceId,
                  {UserAction::Tick(kMonSwitchOff, true),
                   Look([&](ui::Dialog&) { Provider().GetSetting(kind.setting, ticked); }),
                   UserAction::Tick(kMonSwitchOff, false),
                   Look([&](ui::Dialog&) { Provider().GetSetting(kind.setting, cleared); }),
                   UserAction::Cancel()});
        EXPECT_EQ(ticked, "0");
        EXPECT_EQ(cleared, "1");
    }
}

// The repository moved away: OK asks whether to work offline. Yes closes as
// Cancel; No checks again and, still unreachable, says so and closes.
TEST_F(MonitorDialogClosingTest, UnreachableRepositoryAsksTheOfflineQuestion) {
    const std::string removed = InProject("b.txt");
    std::filesystem::remove(removed);
    ASSERT_EQ(std::rename(Repository().c_str(), (Repository() + ".away").c_str()), 0);

    // Yes gives one box. No checks again and adds a second box saying the repository still cannot
    // be reached. Both ways return IDCANCEL.
    for (const int answer : {ui::IDYES, ui::IDNO}) {
        SCOPED_TRACE(answer);
        // The removal is added again in each round, because the previous round's closing emptied
        // the table.
        AddRemoval(removed);
        Host().AnswerBox("Requested operation not available offline", answer);
        if (answer == ui::IDNO) {
            Host().AnswerBox("still cannot be reached", ui::IDOK);
        }
        const size_t boxesBefore = Boxes().size();
        EXPECT_EQ(RunDialog(kRemoveFilesDialogId, {UserAction::Ok()}), ui::IDCANCEL);
        const auto boxes = Boxes();
        // The offline question is the first box shown in this round, whichever answer is given.
        ASSERT_EQ(boxes.size(), boxesBefore + (answer == ui::IDNO ? 2u : 1u));
        EXPECT_EQ(boxes[boxesBefore].caption, "Offline mode");
        EXPECT_EQ(boxes[boxesBefore].flags, ui::MB_YESNO | ui::MB_ICONEXCLAMATION);
        EXPECT_TRUE(RemovalsNow().empty());
    }
    // Once the repository is moved back, b.txt is still listed, so nothing was committed while it
    // was unreachable.
    ASSERT_EQ(std::rename((Repository() + ".away").c_str(), Repository().c_str()), 0);
    EXPECT_NE(Svn({"ls", RootUrl() + "/Project"}).find("b.txt"), std::string::npos);
}

}  // namespace
}  // namespace harbrook::monitor::testing
