// An existing local folder becomes a working-copy folder of a repository
// folder: its files stay as they are and are recorded against the
// repository's, an earlier binding is replaced, and a folder inside its
// parent's working copy joins it.

#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "folders_fixture.h"
#include "infra/caller_marks.h"
#include "provider/last_error.h"

namespace harbrook::provider::testing {
namespace {

using FolderControl = FolderTest;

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
    EXPECT_EQ(platform::testing::FolderEntries(folder),
              (std::vector<std::string>{".svn", "changed.txt", "local-only.txt", "only-in-repo.txt",
                                        "same.txt", "sub"}));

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
        EXPECT_EQ(platform::testing::FolderEntries(folder), expected);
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
    EXPECT_EQ(platform::testing::FolderEntries(folder), (std::vector<std::string>{".svn", "src"}));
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

// The burst had read the folder as a stranger of its parent's working copy:
// after the join the parent is read again, in the same burst.
TEST_F(FolderControl, AJoinedFolderIsNoStrangerForTheRestOfTheBurst) {
    const std::string root = Folder() + "/wc";
    Svn({"checkout", "-q", "--depth", "files", FileUrl("Project"), root});
    const std::string sub = root + "/sub";
    ASSERT_TRUE(MakeFolders(sub));
    WriteFile(sub + "/inner.txt", "inner\n");
    OpenProject(root, FileUrl("Project"));
    const Operation operation(Provider());
    int32_t status = -1;
    ASSERT_TRUE(Provider().GetFileStatus(sub, status));
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(Provider().MakeFolderControlled(FileUrl("Project/sub"), sub)) << LastErrorText();
    ASSERT_TRUE(Provider().GetFileStatus(sub, status));
    EXPECT_EQ(status, SCC_STATUS_CONTROLLED);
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

// A checkout of the repository's sub-folder already inside the folder
// (with a change two levels down) becomes part of the folder's working
// copy with all its levels; one whose database records what the parent's
// could not (here a changelist) stays a working copy of its own. Their
// changes stay either way.
TEST_F(FolderControl, ANestedCheckoutInsideKeepsItsLevelsAndItsChanges) {
    const std::string import = Folder() + "/deeper";
    ASSERT_TRUE(MakeFolders(import));
    WriteFile(import + "/deep.txt", "deep\n");
    Svn({"import", "-q", "-m", "deeper", import, FileUrl("Project/sub/deeper")});
    for (const bool changelist : {false, true}) {
        SCOPED_TRACE(changelist ? "with a changelist" : "plain");
        const std::string folder = Folder() + (changelist ? "/listed" : "/plain");
        FillProjectFolder(folder);
        const std::string sub = folder + "/sub";
        Svn({"checkout", "-q", FileUrl("Project/sub"), sub});
        WriteFile(sub + "/deeper/deep.txt", "deep, edited\n");
        if (changelist) Svn({"changelist", "-q", "planned", sub + "/inner.txt"});
        const std::string diff = Svn({"diff", sub});
        OpenProject(folder, FileUrl("Project"));
        {
            const Operation operation(Provider());
            ASSERT_TRUE(Provider().MakeFolderControlled(FileUrl("Project"), folder))
                << LastErrorText();
        }

        EXPECT_EQ(Svn({"diff", sub}), diff);
        EXPECT_EQ(ReadBytes(sub + "/deeper/deep.txt"), "deep, edited\n");
        EXPECT_EQ(Info(sub + "/deeper", "depth"), "infinity");
        EXPECT_EQ(Info(sub + "/deeper/deep.txt", "url"), FileUrl("Project/sub/deeper/deep.txt"));
        if (changelist) {
            EXPECT_EQ(Info(sub, "wc-root"), sub);
            EXPECT_EQ(Info(sub + "/inner.txt", "changelist"), "planned");
            EXPECT_EQ(Status(sub).at("deeper/deep.txt"), 'M');
        } else {
            EXPECT_EQ(Info(sub, "wc-root"), folder);
            const auto status = Status(folder, true);
            EXPECT_EQ(status.at("sub/deeper/deep.txt"), 'M');
            EXPECT_EQ(status.at("sub/inner.txt"), ' ');
        }
    }
}

// A pinned revision holds for the sub-folders the join brings in, too.
TEST_F(FolderControl, SubFoldersComeAtTheRevisionOfTheirFolder) {
    const std::string pinned = std::to_string(HeadRevision());
    const std::string scratch = Folder() + "/scratch";
    Svn({"checkout", "-q", FileUrl("Project"), scratch});
    WriteFile(scratch + "/sub/inner.txt", "inner, later\n");
    WriteFile(scratch + "/sub/later.txt", "later\n");
    Svn({"add", "-q", scratch + "/sub/later.txt"});
    Svn({"commit", "-q", "-m", "later", scratch});
    const std::string folder = Folder() + "/project";
    FillProjectFolder(folder);
    OpenProject(folder, FileUrl("Project"));
    {
        const Operation operation(Provider());
        ASSERT_TRUE(Provider().SetDefaultRevision(pinned));
        ASSERT_TRUE(Provider().MakeFolderControlled(FileUrl("Project"), folder)) << LastErrorText();
    }

    EXPECT_EQ(Info(folder, "revision"), pinned);
    EXPECT_EQ(Info(folder + "/sub", "revision"), pinned);
    EXPECT_EQ(ReadBytes(folder + "/sub/inner.txt"), "inner\n");
    EXPECT_FALSE(Exists(folder + "/sub/later.txt"));
    EXPECT_EQ(Status(folder, true).at("sub/inner.txt"), ' ');
}

// A local sub-folder spelled differently from the repository's joins under
// the repository's spelling with the user's files; with two such spellings
// neither is chosen and the repository's folder comes beside them.
TEST_F(FolderControl, ASubFolderSpelledDifferentlyJoinsInTheRepositorysSpelling) {
    for (const bool twoSpellings : {false, true}) {
        SCOPED_TRACE(twoSpellings ? "two spellings" : "one spelling");
        const std::string folder = Folder() + (twoSpellings ? "/two" : "/one");
        FillProjectFolder(folder);
        ASSERT_TRUE(MakeFolders(folder + "/SUB"));
        WriteFile(folder + "/SUB/inner.txt", "inner, edited\n");
        WriteFile(folder + "/SUB/mine.txt", "mine\n");
        if (twoSpellings) {
            ASSERT_TRUE(MakeFolders(folder + "/Sub"));
            WriteFile(folder + "/Sub/other.txt", "other\n");
        }
        OpenProject(folder, FileUrl("Project"));
        {
            const Operation operation(Provider());
            ASSERT_TRUE(Provider().MakeFolderControlled(FileUrl("Project"), folder))
                << LastErrorText();
        }

        const auto status = Status(folder, true);
        EXPECT_FALSE(Exists(folder + "/sub/.svn"));
        if (twoSpellings) {
            EXPECT_EQ(ReadBytes(folder + "/SUB/inner.txt"), "inner, edited\n");
            EXPECT_EQ(ReadBytes(folder + "/Sub/other.txt"), "other\n");
            EXPECT_EQ(ReadBytes(folder + "/sub/inner.txt"), "inner\n");
            EXPECT_EQ(status.at("sub/inner.txt"), ' ');
            EXPECT_EQ(status.at("SUB"), '?');
            EXPECT_EQ(status.at("Sub"), '?');
        } else {
            EXPECT_FALSE(Exists(folder + "/SUB"));
            EXPECT_EQ(status.at("sub/inner.txt"), 'M');
            EXPECT_EQ(status.at("sub/mine.txt"), '?');
            EXPECT_EQ(ReadBytes(folder + "/sub/inner.txt"), "inner, edited\n");
            EXPECT_EQ(ReadBytes(folder + "/sub/mine.txt"), "mine\n");
        }
    }
}

// A sub-folder whose own working copy the client cannot read does not
// join; the folder's join stands and the other sub-folders still join.
TEST_F(FolderControl, ASubFolderThatCannotJoinLeavesTheJoinStanding) {
    Svn({"mkdir", "-q", "-m", "other", FileUrl("Project/other")});
    const std::string folder = Folder() + "/project";
    FillProjectFolder(folder);
    const std::string sub = folder + "/sub";
    Svn({"checkout", "-q", FileUrl("Project/sub"), sub});
    WriteFile(sub + "/.svn/wc.db", "not a database\n");
    ASSERT_TRUE(MakeFolders(folder + "/other"));
    OpenProject(folder, FileUrl("Project"));
    const DebugLogTail log;
    {
        const Operation operation(Provider());
        ASSERT_TRUE(Provider().MakeFolderControlled(FileUrl("Project"), folder)) << LastErrorText();
    }

    EXPECT_EQ(Info(folder, "url"), FileUrl("Project"));
    EXPECT_EQ(Info(folder + "/other", "url"), FileUrl("Project/other"));
    EXPECT_EQ(ReadBytes(sub + "/.svn/wc.db"), "not a database\n");
    const auto lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "MakeFolderControlled: " + sub + " not registered, going on"),
              lines.end());
}

// A folder's earlier working copy that the client cannot read (a format it
// would have to upgrade, a newer one, a damaged database) may hold
// scheduled changes: reaching it through the walk fails and leaves it as
// it was.
TEST_F(FolderControl, AnEarlierBindingTheClientCannotReadIsLeftAlone) {
    // The format number is the database file's "user version": four bytes,
    // most significant first, at offset 60.
    const auto withFormat = [](std::string database, unsigned char format) {
        database.replace(60, 4, std::string("\0\0\0", 3) + static_cast<char>(format));
        return database;
    };
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> spoil;
    };
    const std::vector<Case> cases{
        {"format to upgrade", [&](const std::string& db) { return withFormat(db, 29); }},
        {"newer format", [&](const std::string& db) { return withFormat(db, 99); }},
        {"damaged database", [](const std::string&) { return std::string("not a database\n"); }},
    };
    const std::string project = Folder() + "/wc";
    Svn({"checkout", "-q", "--depth", "files", FileUrl("Project"), project});
    OpenProject(project, FileUrl("Project"));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Each case gets a sub-folder of its own, known to the repository.
        const std::string name = "sub" + std::to_string(i);
        Svn({"copy", "-q", "-m", "copy", FileUrl("Project/sub"), FileUrl("Project/" + name)});
        const std::string folder = project + "/" + name;
        Svn({"checkout", "-q", FileUrl("Project/" + name), folder});
        WriteFile(folder + "/planned.txt", "planned\n");
        Svn({"add", "-q", folder + "/planned.txt"});
        const std::string database = folder + "/.svn/wc.db";
        const std::string intact = ReadBytes(database);
        const std::string spoiled = cases[i].spoil(intact);
        WriteFile(database, spoiled);
        {
            const Operation operation(Provider());
            EXPECT_FALSE(Provider().CorrectPathCase(folder, false, false));
        }

        EXPECT_TRUE(ReadBytes(database) == spoiled) << "the database changed";
        EXPECT_EQ(platform::testing::FolderEntries(folder),
                  (std::vector<std::string>{".svn", "inner.txt", "planned.txt"}));
        WriteFile(database, intact);
        EXPECT_EQ(Info(folder, "wc-root"), folder);
        EXPECT_EQ(Status(folder).at("planned.txt"), 'A');
    }
}

// The folder of the text-out callback below, which stops taking new entries
// at the first line the join writes.
std::string& FolderToFreeze() {
    static std::string folder;
    return folder;
}

bool SetImmutable(const std::string& path, bool immutable) {
    return RunProgram({"chattr", immutable ? "+i" : "-i", path}).exitCode == 0;
}

LONG FreezeAtFirstLine(LPCSTR text, DWORD kind) {
    if (!FolderToFreeze().empty()) {
        SetImmutable(FolderToFreeze(), true);
        FolderToFreeze().clear();
    }
    return RecordTextOut(text, kind);
}

// The folder stops taking new entries while the join runs (as a file system
// turned read-only would): the join fails, and the earlier binding, which
// cannot go back, stays where it was parked instead of being deleted.
TEST_F(FolderControl, AnEarlierBindingThatCannotGoBackStaysParked) {
    const std::string folder = Folder() + "/project";
    Svn({"checkout", "-q", FileUrl("Other/Lib"), folder});
    if (!SetImmutable(folder, true) || !SetImmutable(folder, false)) {
        GTEST_SKIP() << "the immutable attribute cannot be set here";
    }
    struct Thaw {
        std::string folder;
        ~Thaw() { SetImmutable(folder, false); }
    } thaw{folder};
    OpenProject(folder, FileUrl("Project"));
    {
        infra::ISccOut* sink = nullptr;
        ASSERT_TRUE(Provider().GetOutput(&sink));
        void* target = nullptr;
        ASSERT_TRUE(sink->QueryFeature(infra::kTextOutTargetFeature, &target));
        static_cast<infra::ITextOutTarget*>(target)->SetTextOutCallback(&FreezeAtFirstLine);
        static_cast<infra::ITextOutTarget*>(target)->Release();
        sink->Release();
    }
    FolderToFreeze() = folder;
    const DebugLogTail log;
    {
        const Operation operation(Provider());
        EXPECT_FALSE(Provider().MakeFolderControlled(FileUrl("Project"), folder));
    }
    ASSERT_TRUE(FolderToFreeze().empty()) << "the join wrote no line";
    SetImmutable(folder, false);

    std::string place;
    for (const auto& name : platform::testing::FolderEntries(folder)) {
        if (name.starts_with(".harbrook-parked-")) place = folder + "/" + name;
    }
    ASSERT_FALSE(place.empty());
    const std::string parked = place + "/.svn";
    const auto lines = log.Lines();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  "MakeFolderControlled: the earlier administrative folder stays in " + parked),
        lines.end());
    // Put back by hand, it is the earlier working copy.
    ASSERT_TRUE(infra::PathParts(folder + "/.svn").Delete() || !Exists(folder + "/.svn"));
    ASSERT_EQ(rename(parked.c_str(), (folder + "/.svn").c_str()), 0);
    EXPECT_EQ(Info(folder, "url"), FileUrl("Other/Lib"));
    EXPECT_EQ(Status(folder, true).at("src/lib.c"), ' ');
}

}  // namespace
}  // namespace harbrook::provider::testing
