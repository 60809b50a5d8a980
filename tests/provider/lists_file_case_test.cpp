// The spelling a file path gets: the working copy's for a file it knows,
// the repository's for one only the repository has, and a rename on disk
// through the parking name when the file exists under another spelling.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "lists_fixture.h"
#include "platform/tree_watcher.h"

namespace harbrook::provider::testing {
namespace {

using platform::ChangeKind;
using platform::ChangeRecord;
using platform::testing::ReadBytes;

class FileCase : public ListsTest {
  protected:
    std::string Corrected(std::string path, bool force = false) {
        const Operation operation(Provider());
        Provider().CorrectFileCase(path, force);
        return path;
    }

    // The working copy's own view of one file, from the command line.
    static std::string SvnStatusOf(const std::string& path) { return Alice({"status", path}); }
};

// The renames of entries directly in the watched folder (the administrative
// folder below it has renames of its own), until `last` appears as a new name.
std::vector<ChangeRecord> RenamesOf(platform::TreeWatcher& watcher, const std::string& last) {
    std::vector<ChangeRecord> seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        const platform::ChangeBatch batch = watcher.Read(500);
        EXPECT_FALSE(batch.overflowed);
        for (const ChangeRecord& record : batch.records) {
            const bool rename = record.kind == ChangeKind::RenamedOldName ||
                                record.kind == ChangeKind::RenamedNewName;
            if (rename && record.path.find('/') == std::string::npos) {
                seen.push_back(record);
            }
        }
        if (!seen.empty() && seen.back() == ChangeRecord{ChangeKind::RenamedNewName, last}) {
            break;
        }
    }
    return seen;
}

TEST_F(FileCase, AFileRenamedInLetterCaseGetsTheStoredSpellingBackThroughTheParkingName) {
    RenameOnDisk(InWc("ReadMe.txt"), InWc("README.TXT"));
    platform::TreeWatcher watcher;
    ASSERT_TRUE(watcher.Start(WorkingCopy()));

    EXPECT_EQ(Corrected(InWc("readme.txt")), InWc("ReadMe.txt"));

    const std::vector<ChangeRecord> expected{
        {ChangeKind::RenamedOldName, "README.TXT"},
        {ChangeKind::RenamedNewName, "README.TXT_temp_removed_by_svn"},
        {ChangeKind::RenamedOldName, "README.TXT_temp_removed_by_svn"},
        {ChangeKind::RenamedNewName, "ReadMe.txt"},
    };
    EXPECT_EQ(RenamesOf(watcher, "ReadMe.txt"), expected);
    EXPECT_EQ(ReadBytes(InWc("ReadMe.txt")), "read me\n");
    EXPECT_FALSE(component::testing::Exists(InWc("README.TXT")));
    EXPECT_FALSE(component::testing::Exists(InWc("README.TXT_temp_removed_by_svn")));
    // Subversion sees its file again, unchanged, and nothing unversioned.
    EXPECT_EQ(SvnStatusOf(WorkingCopy()), "");
}

TEST_F(FileCase, TwoSpellingsOnDiskAreTwoFilesAndBothStay) {
    WriteFile(InWc("README.TXT"), "another file\n");

    for (const bool force : {false, true}) {
        EXPECT_EQ(Corrected(InWc("README.TXT"), force), InWc("README.TXT"));
    }
    EXPECT_EQ(ReadBytes(InWc("ReadMe.txt")), "read me\n");
    EXPECT_EQ(ReadBytes(InWc("README.TXT")), "another file\n");
}

TEST_F(FileCase, NamesOnlyTheRepositoryHasTakeItsSpellingWithoutTouchingTheDisk) {
    CommitNewFromOther({"Later.txt", "NewDir/"});
    struct Case {
        const char* typed;
        const char* expected;
    };
    for (const Case& c : {Case{"LATER.TXT", "Later.txt"}, Case{"newdir", "NewDir"},
                          Case{"Unknown.txt", "Unknown.txt"}}) {
        EXPECT_EQ(Corrected(InWc(c.typed)), InWc(c.expected)) << c.typed;
        EXPECT_FALSE(component::testing::Exists(InWc(c.expected))) << c.typed;
    }
}

TEST_F(FileCase, AFileTheWorkingCopyDoesNotListIsComparedWithTheRepositoryOnlyWhenForced) {
    // Subversion ignores "*.o" by default (a pattern that minds letter
    // case): its status does not list the file.
    CommitNewFromOther({"Later.o"});
    WriteFile(InWc("later.o"), "local\n");

    EXPECT_EQ(Corrected(InWc("later.o"), false), InWc("later.o"));
    EXPECT_EQ(Corrected(InWc("later.o"), true), InWc("Later.o"));
    EXPECT_EQ(ReadBytes(InWc("Later.o")), "local\n");
    EXPECT_FALSE(component::testing::Exists(InWc("later.o")));
}

TEST_F(FileCase, OutsideAnOperationOnlyTheDiskSpellingIsTaken) {
    RenameOnDisk(InWc("ReadMe.txt"), InWc("README.TXT"));
    std::string path = InWc("readme.txt");
    Provider().CorrectFileCase(path, true);
    EXPECT_EQ(path, InWc("README.TXT"));
    EXPECT_TRUE(component::testing::Exists(InWc("README.TXT")));
}

}  // namespace
}  // namespace harbrook::provider::testing
