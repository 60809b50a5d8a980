// The remove dialog over a real working copy: a removed folder is offered
// alone, OK deletes in the repository, an unticked entry stays.

#include <gtest/gtest.h>

#include <filesystem>

#include "monitor_dialog_fixture.h"
#include "ui/command_ids.h"

namespace harbrook::monitor::testing {
namespace {

using MonitorRemoveDialogTest = MonitorDialogTest;

// Four removals are recorded, the folder and two files inside it, but only the file and the folder
// are listed, both ticked.
TEST_F(MonitorRemoveDialogTest, RemovedFolderIsListedAloneAndOkDeletesInTheRepository) {
    const std::string file = InProject("b.txt");
    const std::string folder = InProject("sub");
    std::filesystem::remove(file);
    std::filesystem::remove_all(folder);
    // Each path is deleted from disk before it is recorded, as the monitor would see it.
    for (const std::string& path : {file, folder, folder + "/c.txt", folder + "/d.txt"}) {
        AddRemoval(path);
    }

    std::vector<ListedEntry> listed;
    // The first OK applies the ticked removals with the typed comment; the second OK closes the
    // dialog.
    const int result =
        RunDialog(kRemoveFilesDialogId, {ReadList(listed), UserAction::Type(kMonComment, "gone"),
                                         UserAction::Ok(), UserAction::Ok()});

    EXPECT_EQ(result, ui::IDOK);
    EXPECT_EQ(listed, (std::vector<ListedEntry>{{file, true}, {folder, true}}));
    const std::string log = Svn({"log", "-v", RootUrl()});
    // The verbose log must show one D line for each listed entry and none for paths under sub,
    // because the folder's deletion covers its contents.
    EXPECT_NE(log.find("   D /Project/b.txt\n"), std::string::npos) << log;
    EXPECT_NE(log.find("   D /Project/sub\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("   D /Project/sub/"), std::string::npos) << log;
    // After OK, the removal table is empty and neither removed path is still watched.
    EXPECT_TRUE(RemovalsNow().empty());
    EXPECT_FALSE(Watched(file));
    EXPECT_FALSE(Watched(folder));
    // a.c was never removed, so the project folder in the repository must still list it.
    EXPECT_TRUE(Svn({"ls", RootUrl() + "/Project"}).find("a.c") != std::string::npos);
}

// Of two removals only the ticked one is committed; the unticked file stays in the repository and
// stays watched.
TEST_F(MonitorRemoveDialogTest, UntickedRemovalStaysInTheRepository) {
    const std::string kept = InProject("a.c");
    const std::string removed = InProject("b.txt");
    std::filesystem::remove(kept);
    std::filesystem::remove(removed);
    AddRemoval(kept);
    AddRemoval(removed);

    // A removal's list text is its path, so Untick is given the path itself.
    RunDialog(kRemoveFilesDialogId, {Untick(kept), UserAction::Type(kMonComment, "one of two"),
                                     UserAction::Ok(), UserAction::Ok()});

    const std::string listing = Svn({"ls", RootUrl() + "/Project"});
    EXPECT_NE(listing.find("a.c"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("b.txt"), std::string::npos) << listing;
    EXPECT_TRUE(Watched(kept));
    EXPECT_FALSE(Watched(removed));
}

// A file that came back before OK (written anew under its name) is not
// taken out of the repository.
TEST_F(MonitorRemoveDialogTest, RemovalWhosePathCameBackIsNotApplied) {
    const std::string file = InProject("b.txt");
    std::filesystem::remove(file);
    AddRemoval(file);
    const std::string before = LastLog();

    // The Look runs while the dialog is up and writes the file again before either OK is pressed.
    RunDialog(kRemoveFilesDialogId, {Look([&](ui::Dialog&) { WriteFile(file, "b again\n"); }),
                                     UserAction::Ok(), UserAction::Ok()});

    // An unchanged last log entry shows that no commit was made for the path that came back.
    EXPECT_EQ(LastLog(), before);
    EXPECT_EQ(ReadBytes(file), "b again\n");
}

}  // namespace
}  // namespace harbrook::monitor::testing
