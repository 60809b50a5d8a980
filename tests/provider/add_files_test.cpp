// Adding files: the folders become working-copy folders first, the new files
// are scheduled and those not kept checked out committed in one revision;
// files the working copy already has are passed over, and a request with a
// folder that cannot be controlled schedules nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "add_fixture.h"
#include "infra/setting_names.h"
#include "platform/files.h"

namespace harbrook::provider::testing {
namespace {

namespace names = infra::settings;
using ::testing::ElementsAre;

// Whether anyone may write the file: a needs-lock file must not be
// writable before it is locked (the tests run as any user, root included,
// so the mode bits answer, not access()).
bool Writable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) != 0;
}

TEST_F(AddTest, TwoFilesInANewSubFolderMakeTheFolderThenOneRevisionWithBoth) {
    const std::string folder = InWc("new");
    ASSERT_TRUE(infra::PathParts(folder).CreateFolders());
    WriteFile(folder + "/one.txt", "one\n");
    WriteFile(folder + "/two.txt", "two\n");
    const int before = Head();

    // one.txt is named twice: it is added once (a second add would fail).
    ASSERT_TRUE(Add({folder + "/one.txt", folder + "/two.txt", folder + "/one.txt"}, {0, 0, kKeep}))
        << LastErrorText();

    ASSERT_EQ(Head(), before + 2);
    EXPECT_THAT(Changed(before + 1), ElementsAre("A /Project/new"));
    EXPECT_THAT(Changed(before + 2),
                ElementsAre("A /Project/new/one.txt", "A /Project/new/two.txt"));
    EXPECT_EQ(StatusColumn(folder + "/one.txt"), ' ');
    EXPECT_EQ(StatusColumn(folder + "/two.txt"), ' ');
    const auto output = TextOutTexts();
    const auto adding = std::find(output.begin(), output.end(), "Adding files in: " + folder);
    const auto checking = std::find(output.begin(), output.end(), "Checking files in: " + folder);
    EXPECT_NE(adding, output.end());
    EXPECT_NE(checking, output.end());
    EXPECT_LT(adding, checking);
}

TEST_F(AddTest, WithNeedsLockEveryFileIsMarkedCommittedAndReadOnly) {
    Set(names::kSetNeedsLock, "1");
    WriteFile(InWc("kept.txt"), "kept\n");
    WriteFile(InWc("sent.txt"), "sent\n");
    const int before = Head();

    ASSERT_TRUE(Add({InWc("kept.txt"), InWc("sent.txt")}, {kKeep, 0})) << LastErrorText();

    ASSERT_EQ(Head(), before + 1);
    EXPECT_THAT(Changed(before + 1), ElementsAre("A /Project/kept.txt", "A /Project/sent.txt"));
    for (const char* name : {"kept.txt", "sent.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Alice({"propget", "svn:needs-lock", InWc(name)}), "*\n");
        EXPECT_EQ(StatusColumn(InWc(name)), ' ');
        EXPECT_FALSE(Writable(InWc(name)));
    }
}

TEST_F(AddTest, FilesTheWorkingCopyHasArePassedOverAndTheOthersAdded) {
    // A versioned file with a local change: committing it would send the change.
    WriteFile(InWc("a.txt"), "a changed\n");
    WriteFile(InWc("new.txt"), "new\n");
    const int before = Head();

    ASSERT_TRUE(Add({InWc("a.txt"), InWc("new.txt")}, {0, 0})) << LastErrorText();

    ASSERT_EQ(Head(), before + 1);
    EXPECT_THAT(Changed(before + 1), ElementsAre("A /Project/new.txt"));
    EXPECT_EQ(StatusColumn(InWc("a.txt")), 'M');
}

TEST_F(AddTest, ARetryAfterAFailedCommitCommitsTheScheduledFile) {
    const std::string hook = Folder() + "/repo/hooks/pre-commit";
    WriteFile(hook, "#!/bin/sh\necho 'not now' >&2\nexit 1\n");
    ASSERT_EQ(chmod(hook.c_str(), 0755), 0);
    WriteFile(InWc("retry.txt"), "retry\n");
    WriteFile(InWc("kept.txt"), "kept\n");
    const int before = Head();

    EXPECT_FALSE(Add({InWc("retry.txt"), InWc("kept.txt")}, {0, kKeep}));
    EXPECT_EQ(Head(), before);
    ASSERT_EQ(StatusColumn(InWc("retry.txt")), 'A');
    ASSERT_EQ(StatusColumn(InWc("kept.txt")), 'A');

    ASSERT_EQ(unlink(hook.c_str()), 0);
    EndBurst();
    ASSERT_TRUE(Add({InWc("retry.txt"), InWc("kept.txt")}, {0, kKeep})) << LastErrorText();

    ASSERT_EQ(Head(), before + 1);
    EXPECT_THAT(Changed(before + 1), ElementsAre("A /Project/retry.txt"));
    EXPECT_EQ(StatusColumn(InWc("retry.txt")), ' ');
    EXPECT_EQ(StatusColumn(InWc("kept.txt")), 'A');
}

// A folder that shares no leading folder with the project's: on another
// root than the test's own folder, and after it in path order, so that the
// project's folder of a mixed request comes first.
class OutsideFolder {
  public:
    OutsideFolder() {
        const char* previous = getenv("TMPDIR");
        const std::optional<std::string> saved =
            previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        setenv("TMPDIR", "/var/tmp", 1);
        folder_ = platform::TempFolder::Create("hba");
        if (saved) {
            setenv("TMPDIR", saved->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    std::string Path() const { return folder_ ? folder_->Path() : std::string(); }

  private:
    std::optional<platform::TempFolder> folder_;
};

TEST_F(AddTest, AFolderOutsideTheProjectFailsAndSchedulesNothing) {
    const OutsideFolder outside;
    ASSERT_FALSE(outside.Path().empty());
    ASSERT_FALSE(WorkingCopy().starts_with("/var/"));
    ASSERT_LT(WorkingCopy(), outside.Path());
    WriteFile(outside.Path() + "/stranger.txt", "stranger\n");
    WriteFile(InWc("inside.txt"), "inside\n");
    const int before = Head();

    const std::vector<std::vector<std::string>> requests = {
        {outside.Path() + "/stranger.txt"},
        {InWc("inside.txt"), outside.Path() + "/stranger.txt"},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.front());
        SetLastErrorText("an earlier failure");
        EXPECT_FALSE(Add(request, std::vector<int32_t>(request.size(), 0)));
        EXPECT_EQ(LastErrorText(), "Cannot put folder under version control: " + outside.Path());
        EXPECT_EQ(StatusColumn(InWc("inside.txt")), '?');
        EXPECT_FALSE(infra::PathParts(outside.Path() + "/.svn").Exists());
        EXPECT_EQ(Head(), before);
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
