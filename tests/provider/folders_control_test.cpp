// An existing local folder becomes a working-copy folder of a repository
// folder: its files stay as they are and are recorded against the
// repository's, an earlier binding is replaced, and a folder inside its
// parent's working copy joins it.

#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "folders_fixture.h"
#include "infra/caller_marks.h"
#include "provider/last_error.h"

namespace harbrook::provider::testing {
namespace {

using FolderControl = FolderTest;

std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A folder with one file as the repository has it, one changed, one the
// repository lacks.
void FillProjectFolder(const std::string& folder) {
    ASSERT_TRUE(infra::PathParts(folder).CreateFolders());
    WriteFile(folder + "/same.txt", "same\n");
    WriteFile(folder + "/changed.txt", "changed here\n");
    WriteFile(folder + "/local-only.txt", "mine\n");
}

TEST_F(FolderControl, AFolderWithFilesKeepsThemAndGetsTheRepositorysOthers) {
    const std::string folder = Folder() + "/project";
    FillProjectFolder(folder);
    OpenProject(folder, FileUrl("Project"));
    const DebugLogTail log;
    {
        const Operation operation(Provider());
        ASSERT_TRUE(Provider().MakeFolderControlled(FileUrl("Project"), folder)) << LastErrorText();
        EXPECT_TRUE(Provider().IsControlledFolder(folder));
    }

    const auto status = Status(folder, true);
    EXPECT_EQ(status.at("same.txt"), ' ');
    EXPECT_EQ(status.at("changed.txt"), 'M');
    EXPECT_EQ(status.at("local-only.txt"), '?');
    EXPECT_EQ(status.at("only-in-repo.txt"), ' ');
    // The repository's sub-folder joined the same working copy, with its files.
    EXPECT_EQ(status.at("sub/inner.txt"), ' ');
    EXPECT_FALSE(Exists(folder + "/sub/.svn"));
    EXPECT_EQ(ReadBytes(folder + "/changed.txt"), "changed here\n");
    EXPECT_EQ(ReadBytes(folder + "/local-only.txt"), "mine\n");
    EXPECT_EQ(ReadBytes(folder + "/only-in-repo.txt"), "from the repository\n");
    EXPECT_EQ(EntriesOf(folder), (std::vector<std::string>{".svn", "changed.txt", "local-only.txt",
                                                           "only-in-repo.txt", "same.txt", "sub"}));

    // The steps leave their trail in order.
    const std::vector<std::string> expected{
        "Started MakeFolderControlled ( " + FileUrl("Project") + ", " + folder + ")",
        "MFC_1",
        "MFC_2",
        "MFC_3",
        "MFC_4",
        "MFC_5",
        "Finished MakeFolderControlled ( " + FileUrl("Project") + ", " + folder + ") --> Ok"};
    const auto lines = log.Lines();
    auto next = lines.begin();
    for (const auto& line : expected) {
        next = std::find(next, lines.end(), line);
        EXPECT_NE(next, lines.end()) << "missing or out of order: " << line;
    }
}

TEST_F(FolderControl, AnEarlierAdministrativeFolderIsReplaced) {
    // A working copy of another URL, and one left over without its database
    // (which the provider has looked at: to it the folder is no working copy).
    for (const bool leftOver : {false, true}) {
        SCOPED_TRACE(leftOver ? "left over" : "another URL");
        const std::string folder = Folder() + (leftOver ? "/left-over" : "/rebound");
        if (leftOver) {
            ASSERT_TRUE(MakeFolders(folder + "/.svn/tmp"));
            WriteFile(folder + "/.svn/format", "12\n");
        } else {
            Svn({"checkout", "-q", FileUrl("Other/Lib"), folder});
        }
        FillProjectFolder(folder);
        OpenProject(folder, FileUrl("Project"));
        const Operation operation(Provider());
        if (leftOver) {
            ASSERT_FALSE(Provider().IsControlledFolder(folder));
        }

        ASSERT_TRUE(Provider().MakeFolderControlled(FileUrl("Project"), folder)) << LastErrorText();
        EXPECT_EQ(Info(folder, "url"), FileUrl("Project"));
        const auto status = Status(folder, true);
        EXPECT_EQ(status.at("changed.txt"), 'M');
        EXPECT_EQ(status.at("same.txt"), ' ');
        EXPECT_EQ(status.at("sub/inner.txt"), ' ');
        if (!leftOver) {
            // What the earlier binding had fetched is an ordinary folder now.
            EXPECT_EQ(status.at("src"), '?');
            EXPECT_TRUE(Exists(folder + "/src/lib.c"));
        }
        std::vector<std::string> expected{
            ".svn", "changed.txt", "local-only.txt", "only-in-repo.txt", "same.txt", "sub"};
        if (!leftOver) expected.insert(expected.begin() + 5, "src");
        EXPECT_EQ(EntriesOf(folder), expected);
    }
}

TEST_F(FolderControl, AFailedJoinKeepsTheEarlierBinding) {
    const std::string folder = Folder() + "/project";
    Svn({"checkout", "-q", FileUrl("Other/Lib"), folder});
    OpenProject(folder, FileUrl("Project"));
    const Operation operation(Provider());

    EXPECT_FALSE(Provider().MakeFolderControlled(FileUrl("Missing"), folder));
    EXPECT_NE(LastErrorText().find("COM.SvnClient.Error, HRESULT=0x"), std::string::npos)
        << LastErrorText();
    EXPECT_EQ(Info(folder, "url"), FileUrl("Other/Lib"));
    EXPECT_EQ(EntriesOf(folder), (std::vector<std::string>{".svn", "src"}));
}

TEST_F(FolderControl, AFolderThatCannotBeMadeIsReported) {
    WriteFile(Folder() + "/plain", "a file\n");
    const std::string folder = Folder() + "/plain/project";
    EXPECT_FALSE(Provider().MakeFolderControlled(FileUrl("Project"), folder));
    EXPECT_EQ(LastErrorText(), "Cannot create local directory:" + folder);
}

TEST_F(FolderControl, ASubFolderJoinsItsParentsWorkingCopy) {
    const std::string root = Folder() + "/wc";
    Svn({"checkout", "-q", "--depth", "files", FileUrl("Project"), root});
    const std::string sub = root + "/sub";
    ASSERT_TRUE(MakeFolders(sub));
    WriteFile(sub + "/inner.txt", "changed inner\n");
    WriteFile(sub + "/extra.txt", "extra\n");
    OpenProject(root, FileUrl("Project"));
    {
        const Operation operation(Provider());
        ASSERT_TRUE(Provider().MakeFolderControlled(FileUrl("Project/sub"), sub))
            << LastErrorText();
    }

    EXPECT_FALSE(Exists(sub + "/.svn"));
    const auto status = Status(root);
    EXPECT_EQ(status.at("sub/inner.txt"), 'M');
    EXPECT_EQ(status.at("sub/extra.txt"), '?');
    EXPECT_EQ(status.count("sub"), 0u);  // versioned, not a stranger
}

// A host that keeps its project folder at its parent's own URL: for that
// host alone the parent stops being a working copy of its own.
TEST_F(FolderControl, AFolderAtItsParentsOwnUrlTakesOverForOneHostOnly) {
    for (const bool access : {false, true}) {
        SCOPED_TRACE(access ? "Microsoft Access" : "another host");
        infra::ApplyCallerName(access ? "Microsoft Access" : "Microsoft Visual Studio");
        const std::string parent = Folder() + (access ? "/access" : "/other");
        Svn({"checkout", "-q", "--depth", "empty", FileUrl("Project"), parent});
        const std::string folder = parent + "/db";
        ASSERT_TRUE(MakeFolders(folder));
        OpenProject(folder, FileUrl("Project"));
        {
            const Operation operation(Provider());
            ASSERT_TRUE(Provider().MakeFolderControlled(FileUrl("Project"), folder))
                << LastErrorText();
        }
        EXPECT_EQ(Info(folder, "url"), FileUrl("Project"));
        EXPECT_EQ(Exists(parent + "/.svn"), !access);
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
