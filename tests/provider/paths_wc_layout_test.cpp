// The working-copy layout: which folders are working-copy folders, where
// their administrative folder is, and where per-folder files of ours live,
// against real working copies.

#include <gtest/gtest.h>

#include <string>

#include "component/svn_sandbox.h"
#include "platform/com_error.h"
#include "provider/wc_layout.h"
#include "urls_repository_fixture.h"

namespace harbrook::provider::testing {
namespace {

using component::testing::Exists;
using platform::testing::ReadBytes;

constexpr char kMarker[] = "vestrel.harbrook";

class WcLayout : public RepositoryTest {
  protected:
    // Each call makes a fresh client and gives its working-copy interface to the layout, with
    // ".svn" as the administrative folder name; the tests build the layout only after their svn
    // commands have changed the working copy.
    CWcLayout Layout() const {
        const auto client = component::testing::MakeClient();
        return CWcLayout(client.As<client::ISvnWorkingCopy>(), ".svn");
    }
};

// A trailing slash still names the versioned folder. A file, a missing path, an unversioned folder
// and the sandbox folder above the working copy are all refused.
TEST_F(WcLayout, OnlyVersionedFoldersAreWorkingCopyFolders) {
    const CWcLayout layout = Layout();
    EXPECT_TRUE(layout.IsWorkingCopyFolder(WorkingCopy()));
    EXPECT_TRUE(layout.IsWorkingCopyFolder(WorkingCopy() + "/src/"));
    EXPECT_FALSE(layout.IsWorkingCopyFolder(WorkingCopy() + "/unversioned"));
    EXPECT_FALSE(layout.IsWorkingCopyFolder(WorkingCopy() + "/src/main.cpp"));
    EXPECT_FALSE(layout.IsWorkingCopyFolder(WorkingCopy() + "/missing"));
    EXPECT_FALSE(layout.IsWorkingCopyFolder(Folder()));
}

TEST_F(WcLayout, TheAdministrativeFolderIsTheRootsOwn) {
    // A separate working copy inside an unversioned folder of this one.
    const std::string nested = WorkingCopy() + "/unversioned/nested";
    // The checkout sits in an unversioned folder, so it is a working copy with its own root, and
    // its administrative folder must be its own rather than the outer one's.
    Svn({"checkout", "-q", FileUrl("Other"), nested});
    const CWcLayout layout = Layout();

    EXPECT_EQ(layout.AdministrativeFolder(WorkingCopy()), WorkingCopy() + "/.svn");
    EXPECT_EQ(layout.AdministrativeFolder(WorkingCopy() + "/src"), WorkingCopy() + "/.svn");
    EXPECT_EQ(layout.AdministrativeFolder(nested), nested + "/.svn");
    EXPECT_EQ(layout.AdministrativeFolder(WorkingCopy() + "/unversioned"), std::nullopt);
    EXPECT_EQ(layout.AdministrativeFolder(WorkingCopy() + "/missing"), std::nullopt);
}

TEST_F(WcLayout, PerFolderFilesHaveAPlaceOfTheirOwnPerFolder) {
    // A versioned folder with the very name of the file.
    const std::string clash = WorkingCopy() + "/" + kMarker;
    ASSERT_TRUE(MakeFolders(clash + "/deeper"));
    Svn({"add", "-q", clash});
    const CWcLayout layout = Layout();
    // The root's files go straight into .svn/harbrook/. Each folder below the root adds a
    // component with "+" in front, so src gives "+src/", and clash/deeper gives
    // "+vestrel.harbrook/+deeper/". The root's file named vestrel.harbrook and the clash folder's
    // "+vestrel.harbrook" directory therefore never share a name.
    const std::string base = WorkingCopy() + "/.svn/harbrook/";

    EXPECT_EQ(layout.FolderFilePath(WorkingCopy(), kMarker), base + kMarker);
    EXPECT_EQ(layout.FolderFilePath(WorkingCopy() + "/src", kMarker), base + "+src/" + kMarker);
    EXPECT_EQ(layout.FolderFilePath(clash + "/deeper", kMarker),
              base + "+" + kMarker + "/+deeper/" + kMarker);
    EXPECT_EQ(layout.FolderFilePath(WorkingCopy() + "/unversioned", kMarker), std::nullopt);
    // An empty name, "..", and a name with either kind of slash get no path.
    for (const char* bad : {"", "..", "a/b", "a\\b"}) {
        EXPECT_EQ(layout.FolderFilePath(WorkingCopy(), bad), std::nullopt) << bad;
    }

    // Every place can be made and written, the root's next to its folders'.
    for (const std::string& folder : {WorkingCopy(), clash, clash + "/deeper"}) {
        // The root's file is made first, beside the "+" folders that come after it, to show that
        // both can be written.
        const auto place = layout.MakeFolderFilePlace(folder, kMarker);
        ASSERT_TRUE(place) << folder;
        WriteFile(*place, folder);
        EXPECT_EQ(ReadBytes(*place), folder);
    }
}

TEST_F(WcLayout, PerFolderFilesSurviveUpdateAndCleanup) {
    const auto place = Layout().MakeFolderFilePlace(WorkingCopy() + "/src", kMarker);
    ASSERT_TRUE(place);
    WriteFile(*place, "main.cpp\n");
    // An update and both cleanups, including --remove-unversioned, must leave the file under .svn
    // untouched and the versioned main.cpp in place.
    Svn({"update", "-q", WorkingCopy()});
    Svn({"cleanup", WorkingCopy()});
    Svn({"cleanup", "--vacuum-pristines", "--remove-unversioned", WorkingCopy()});
    EXPECT_EQ(ReadBytes(*place), "main.cpp\n");
    EXPECT_TRUE(Exists(WorkingCopy() + "/src/main.cpp"));
}

TEST_F(WcLayout, WithoutAClientEveryQuestionFails) {
    // With a null client, a question does not answer false; it throws ComError with E_POINTER.
    const CWcLayout layout(nullptr, ".svn");
    try {
        layout.IsWorkingCopyFolder(WorkingCopy());
        ADD_FAILURE() << "no failure";
    } catch (const platform::ComError& error) {
        EXPECT_EQ(error.Code(), platform::E_POINTER);
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
