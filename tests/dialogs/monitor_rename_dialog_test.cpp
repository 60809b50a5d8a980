// The rename dialog over a real working copy: what it lists, what OK gives
// the repository and the disk, and the renames it must leave alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "monitor_dialog_fixture.h"
#include "ui/command_ids.h"
#include "ui/edit.h"

namespace harbrook::monitor::testing {
namespace {

using MonitorRenameDialogTest = MonitorDialogTest;

TEST_F(MonitorRenameDialogTest, RenameInPlaceIsListedAppliedAndTheSecondOkCloses) {
    const std::string oldPath = InProject("a.c");
    const std::string newPath = InProject("a2.c");
    Rename(oldPath, newPath);
    AddRename(oldPath, newPath);

    std::vector<ListedEntry> listed;
    bool cancelShownAfterWork = true;
    bool okEnabledAfterWork = false;
    std::string output;
    bool scrolledToEnd = false;
    const int result = RunDialog(
        kRenameFilesDialogId,
        {ReadList(listed), UserAction::Type(kMonComment, "renamed outside"), UserAction::Ok(),
         Look([&](ui::Dialog& d) {
             cancelShownAfterWork = d.FindControl(ui::IDCANCEL)->IsVisible();
             okEnabledAfterWork = d.FindControl(ui::IDOK)->IsEnabled() && d.IsEnabled();
             output = d.GetItemText(kMonOutput);
             const auto& box = d.Item<ui::Edit>(kMonOutput);
             scrolledToEnd = box.LineCount() > 1 && box.FirstVisibleLine() == box.LineCount() - 1;
         }),
         UserAction::Ok()});

    EXPECT_EQ(listed, (std::vector<ListedEntry>{{RenameText(oldPath, newPath), true}}));
    EXPECT_EQ(result, ui::IDOK);
    EXPECT_FALSE(cancelShownAfterWork);
    EXPECT_TRUE(okEnabledAfterWork);
    EXPECT_NE(output.find(oldPath), std::string::npos) << output;
    EXPECT_NE(output.find("\r\n"), std::string::npos) << output;
    EXPECT_TRUE(scrolledToEnd);

    const std::string log = LastLog();
    EXPECT_NE(log.find("   D /Project/a.c\n"), std::string::npos) << log;
    EXPECT_NE(log.find("   A /Project/a2.c (from /Project/a.c:1)"), std::string::npos) << log;
    EXPECT_NE(log.find("renamed outside"), std::string::npos) << log;
    EXPECT_EQ(ReadBytes(newPath), "a\n");
    EXPECT_FALSE(infra::PathParts(oldPath).Exists());
    EXPECT_TRUE(Watched(newPath));
    EXPECT_FALSE(Watched(oldPath));
    EXPECT_TRUE(RenamesNow().empty());
    EXPECT_TRUE(IgnoredNow().empty());

    bool waited = false;
    for (const ui::TranscriptEntry& entry : Host().Transcript()) {
        waited =
            waited || (entry.kind == ui::TranscriptEntry::Kind::Cursor && entry.text == "wait");
    }
    EXPECT_TRUE(waited);
}

// Editors save by renaming the original to a backup and writing the file
// anew: the pair looks like a rename until the old name is back.
TEST_F(MonitorRenameDialogTest, EditorSaveIsNeitherListedNorApplied) {
    const std::string oldPath = InProject("a.c");
    const std::string backup = InProject("a.c~");
    Rename(oldPath, backup);
    AddRename(oldPath, backup);
    WriteFile(oldPath, "a saved\n");

    std::vector<ListedEntry> listed{{"sentinel", false}};
    RunDialog(kRenameFilesDialogId, {ReadList(listed), UserAction::Cancel()});
    EXPECT_TRUE(listed.empty());

    // The save finishes while the dialog is up.
    const std::string otherOld = InProject("b.txt");
    const std::string otherBackup = InProject("b.txt~");
    Rename(otherOld, otherBackup);
    AddRename(otherOld, otherBackup);
    const std::string before = LastLog();
    RunDialog(kRenameFilesDialogId,
              {ReadList(listed), Look([&](ui::Dialog&) { WriteFile(otherOld, "b saved\n"); }),
               UserAction::Ok(), UserAction::Ok()});
    EXPECT_EQ(listed, (std::vector<ListedEntry>{{RenameText(otherOld, otherBackup), true}}));
    EXPECT_EQ(LastLog(), before);
    EXPECT_EQ(ReadBytes(otherOld), "b saved\n");
    EXPECT_EQ(ReadBytes(otherBackup), "b\n");
    // Both saves are plain modifications: nothing scheduled.
    std::istringstream status(Svn({"status", "-q", Wc()}));
    for (std::string line; std::getline(status, line);) {
        EXPECT_EQ(line.front(), 'M') << line;
    }
}

TEST_F(MonitorRenameDialogTest, UntickedRenameStaysOnDiskAndItsOldPathIsWatchedAgain) {
    const std::string oldPath = InProject("a.c");
    const std::string newPath = InProject("a2.c");
    Rename(oldPath, newPath);
    AddRename(oldPath, newPath);
    {
        const std::lock_guard guard(provider::ProviderLock());
        provider::WatchedSet().erase(oldPath);
    }
    const std::string before = LastLog();

    RunDialog(kRenameFilesDialogId,
              {Untick(RenameText(oldPath, newPath)), UserAction::Ok(), UserAction::Ok()});

    EXPECT_EQ(LastLog(), before);
    EXPECT_TRUE(Watched(oldPath));
    EXPECT_EQ(ReadBytes(newPath), "a\n");
    EXPECT_FALSE(infra::PathParts(oldPath).Exists());
}

// The old name's folder is gone too, so the file cannot be put back: the
// working copy is not asked to rename at all.
TEST_F(MonitorRenameDialogTest, PairThatCannotBePutBackIsNotRenamed) {
    const std::string oldPath = InProject("sub/c.txt");
    const std::string newPath = InProject("c.txt");
    Rename(oldPath, newPath);
    std::filesystem::remove_all(InProject("sub"));
    AddRename(oldPath, newPath);
    const std::string before = LastLog();

    std::string output;
    RunDialog(kRenameFilesDialogId,
              {UserAction::Ok(), Look([&](ui::Dialog& d) { output = d.GetItemText(kMonOutput); }),
               UserAction::Ok()});

    EXPECT_EQ(output.find(oldPath), std::string::npos) << output;
    EXPECT_EQ(LastLog(), before);
    EXPECT_EQ(ReadBytes(newPath), "c\n");
}

// The working copy refuses the rename (the old folder is not versioned):
// the file goes forward to where the user put it, and the reason shows.
TEST_F(MonitorRenameDialogTest, RefusedRenameLeavesTheFileUnderItsNewName) {
    const std::string folder = InProject("loose");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string oldPath = folder + "/x.c";
    const std::string newPath = folder + "/y.c";
    WriteFile(newPath, "x\n");
    AddRename(oldPath, newPath);
    const std::string before = LastLog();

    std::string output;
    RunDialog(kRenameFilesDialogId,
              {UserAction::Ok(), Look([&](ui::Dialog& d) { output = d.GetItemText(kMonOutput); }),
               UserAction::Ok()});

    EXPECT_EQ(ReadBytes(newPath), "x\n");
    EXPECT_FALSE(infra::PathParts(oldPath).Exists());
    EXPECT_NE(output.find("not controlled folder"), std::string::npos) << output;
    EXPECT_EQ(LastLog(), before);
}

// A folder renamed outside: the repository moves the folder, the working
// copy follows, and what was watched below the old name is watched below
// the new one.
TEST_F(MonitorRenameDialogTest, ARenamedFolderMovesWithEverythingWatchedBelowIt) {
    const std::string oldPath = InProject("sub");
    const std::string newPath = InProject("moved");
    Rename(oldPath, newPath);
    AddRename(oldPath, newPath);

    RunDialog(kRenameFilesDialogId,
              {UserAction::Type(kMonComment, "folder moved"), UserAction::Ok(), UserAction::Ok()});

    const std::string log = LastLog();
    EXPECT_NE(log.find("   D /Project/sub\n"), std::string::npos) << log;
    EXPECT_NE(log.find("   A /Project/moved (from /Project/sub:1)"), std::string::npos) << log;
    EXPECT_EQ(ReadBytes(InProject("moved/c.txt")), "c\n");
    // Not made anew by an update of the folder that moved away.
    EXPECT_FALSE(infra::PathParts(oldPath).Exists());
    EXPECT_EQ(Svn({"status", "-q", Wc()}), "");
    for (const char* name : {"moved", "moved/c.txt", "moved/d.txt"}) {
        EXPECT_TRUE(Watched(InProject(name))) << name;
    }
    for (const char* name : {"sub", "sub/c.txt", "sub/d.txt"}) {
        EXPECT_FALSE(Watched(InProject(name))) << name;
    }
}

// A file moved into a folder the working copy does not have yet: the folder
// is put under version control first, then the file moves into it.
TEST_F(MonitorRenameDialogTest, AFileMovedIntoANewFolderBringsTheFolderAlong) {
    const std::string oldPath = InProject("b.txt");
    const std::string folder = InProject("docs");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string newPath = folder + "/b.txt";
    Rename(oldPath, newPath);
    AddRename(oldPath, newPath);

    RunDialog(kRenameFilesDialogId,
              {UserAction::Type(kMonComment, "into docs"), UserAction::Ok(), UserAction::Ok()});

    EXPECT_NE(Svn({"ls", RootUrl() + "/Project/docs"}).find("b.txt"), std::string::npos);
    EXPECT_EQ(Svn({"ls", RootUrl() + "/Project"}).find("b.txt"), std::string::npos);
    EXPECT_EQ(ReadBytes(newPath), "b\n");
    EXPECT_EQ(Svn({"status", "-q", Wc()}), "");
    EXPECT_TRUE(Watched(folder));
    EXPECT_TRUE(Watched(newPath));
}

}  // namespace
}  // namespace harbrook::monitor::testing
