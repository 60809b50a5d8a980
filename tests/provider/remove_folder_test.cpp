// Removing folders: only the folder reaches the repository, its files stay
// on disk, a folder the IDE renamed on disk can become a rename in the
// repository, and a folder of the same name can be added again at once.
// `svn` is the witness.

#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "checkin_fixture.h"
#include "infra/path_parts.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"

namespace harbrook::provider::testing {
namespace {

class RemoveFolderTest : public CheckinTest {
  protected:
    bool Remove(const std::vector<std::string>& folders, const std::string& comment = "gone") {
        const Operation operation(Provider(), true);
        return Provider().RemoveFolder(folders, comment);
    }

    static void Rename(const std::string& from, const std::string& to) {
        ASSERT_EQ(::rename(from.c_str(), to.c_str()), 0) << from << " -> " << to;
    }
    static bool Exists(const std::string& path) { return infra::PathParts(path).Exists(); }

    // The names `svn ls` gives for a folder of the project ("" for the project).
    std::string Listed(const std::string& below = "") const {
        return Alice({"ls", below.empty() ? ProjectUrl() : FileUrl(below)});
    }

    // The question as the user reads it for the folder `from` renamed to `to`.
    static std::string Question(const std::string& from, const std::string& to) {
        return "On attempt to remove folder plug-in has detected\npossible renaming of folders. "
               "Folder\n\n\"" +
               from + "\"\nis renamed to\n\"" + to +
               "\"\n\nDoes this correct? You may answer:\n\n"
               "YES - to confirm renaming of folders in repository\n"
               "NO  - to confirm deleting and removing bindings\n\n"
               "Note, usually right answer is YES!";
    }
};

// The parent's other changes and locks are not the removal's business, and
// the folder's files (edited ones too) stay on disk, unversioned.
TEST_F(RemoveFolderTest, OnlyTheFolderIsCommittedAndItsFilesStay) {
    ReservedCheckout("b.txt");
    WriteFile(InWc("a.txt"), "unrelated edit\n");
    WriteFile(InWc("sub/x.txt"), "edited inside\n");
    const int head = Head();

    ASSERT_TRUE(Remove({InWc("sub")})) << LastErrorText();

    EXPECT_EQ(Head(), head + 1);
    EXPECT_EQ(ChangedPaths(Head()), std::vector<std::string>{"D /Project/sub"});
    EXPECT_EQ(Listed().find("sub/"), std::string::npos);
    EXPECT_EQ(ItemColumnOf(InWc("a.txt")), 'M');
    EXPECT_EQ(LockColumnOf(InWc("b.txt")), 'K');
    ASSERT_TRUE(LockOf("b.txt").has_value());
    EXPECT_EQ(LockOf("b.txt")->owner, kAlice);
    EXPECT_EQ(ReadBytes(InWc("sub/x.txt")), "edited inside\n");
    EXPECT_EQ(ItemColumnOf(InWc("sub")), '?');
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(RemoveFolderTest, ARenameConfirmedIsOneRevisionWithTheCopyAndTheDeletion) {
    const int head = Head();
    Rename(InWc("sub"), InWc("renamed"));
    Host().AnswerBox("Question", ui::IDYES);

    ASSERT_TRUE(Remove({InWc("sub")})) << LastErrorText();

    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].caption, "Question");
    EXPECT_EQ(boxes[0].text, Question(InWc("sub"), InWc("renamed")));
    EXPECT_EQ(boxes[0].flags, ui::MB_YESNO | ui::MB_ICONEXCLAMATION);

    EXPECT_EQ(Head(), head + 1);
    auto changed = ChangedPaths(Head());
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changed, (std::vector<std::string>{
                           "A /Project/renamed (from /Project/sub:" + std::to_string(head) + ")",
                           "D /Project/sub"}));
    EXPECT_EQ(Listed("renamed"), "x.txt\n");
    EXPECT_FALSE(Exists(InWc("sub")));
    EXPECT_EQ(ReadBytes(InWc("renamed/x.txt")), "x line\n");
    EXPECT_EQ(Alice({"status", WorkingCopy()}), "");
}

TEST_F(RemoveFolderTest, ARenameDeclinedDeletesTheOldFolderOnly) {
    Rename(InWc("sub"), InWc("renamed"));
    WriteFile(InWc("renamed/x.txt"), "edited after the rename\n");
    Host().AnswerBox("Question", ui::IDNO);

    ASSERT_TRUE(Remove({InWc("sub")})) << LastErrorText();

    ASSERT_EQ(Boxes().size(), 1U);
    EXPECT_EQ(ChangedPaths(Head()), std::vector<std::string>{"D /Project/sub"});
    EXPECT_EQ(ReadBytes(InWc("renamed/x.txt")), "edited after the rename\n");
    EXPECT_EQ(ItemColumnOf(InWc("renamed")), '?');
    EXPECT_FALSE(Exists(InWc("sub")));
}

// Which folder beside a missing one is taken as its new name. Every case is
// answered No when asked, so the repository sees the deletion either way.
enum class Beside { CaseOnly, TwoHoldTheFiles, Ignored, LacksAFile, OldStillThere };

struct CandidateCase {
    const char* name;
    Beside beside;
    bool asked;
};

class RenameCandidates : public RemoveFolderTest,
                         public ::testing::WithParamInterface<CandidateCase> {
  protected:
    void Arrange() {
        const auto folderWithX = [this](const std::string& name) {
            ASSERT_TRUE(infra::PathParts(InWc(name)).CreateFolders());
            WriteFile(InWc(name + "/x.txt"), "x line\n");
        };
        switch (GetParam().beside) {
            case Beside::CaseOnly:
                Rename(InWc("sub"), InWc("Sub"));
                break;
            case Beside::TwoHoldTheFiles:
                Rename(InWc("sub"), InWc("one"));
                folderWithX("two");
                break;
            case Beside::Ignored:
                Alice({"propset", "-q", "svn:ignore", "renamed", WorkingCopy()});
                Rename(InWc("sub"), InWc("renamed"));
                break;
            case Beside::LacksAFile:
                Rename(InWc("sub"), InWc("renamed"));
                ASSERT_EQ(::unlink(InWc("renamed/x.txt").c_str()), 0);
                WriteFile(InWc("renamed/y.txt"), "y\n");
                break;
            case Beside::OldStillThere:
                folderWithX("copy");
                break;
        }
    }
};

TEST_P(RenameCandidates, AreAskedAboutOnlyWhenThereIsExactlyOne) {
    ASSERT_NO_FATAL_FAILURE(Arrange());
    if (GetParam().asked) {
        Host().AnswerBox("Question", ui::IDNO);
    }

    ASSERT_TRUE(Remove({InWc("sub")})) << LastErrorText();

    EXPECT_EQ(Boxes().size(), GetParam().asked ? 1U : 0U);
    EXPECT_EQ(ChangedPaths(Head()), std::vector<std::string>{"D /Project/sub"});
}

INSTANTIATE_TEST_SUITE_P(
    RemoveFolder, RenameCandidates,
    ::testing::Values(CandidateCase{"OnlyLetterCaseDiffers", Beside::CaseOnly, true},
                      CandidateCase{"TwoFoldersHoldTheFiles", Beside::TwoHoldTheFiles, false},
                      CandidateCase{"TheOnlyFolderIsIgnored", Beside::Ignored, false},
                      CandidateCase{"TheFolderLacksAFile", Beside::LacksAFile, false},
                      CandidateCase{"TheOldFolderIsStillThere", Beside::OldStillThere, false}),
    [](const ::testing::TestParamInfo<CandidateCase>& row) { return row.param.name; });

// A folder the repository never had is the user's: nothing happens to it, and
// a folder whose parent is no working-copy folder is passed over.
TEST_F(RemoveFolderTest, FoldersOutsideVersionControlAreLeftAlone) {
    ASSERT_TRUE(infra::PathParts(InWc("fresh")).CreateFolders());
    ASSERT_TRUE(infra::PathParts(Folder() + "/outside/inner").CreateFolders());
    WriteFile(InWc("fresh/f.txt"), "never committed\n");
    WriteFile(Folder() + "/outside/inner/g.txt", "elsewhere\n");
    const int head = Head();

    ASSERT_TRUE(Remove({InWc("fresh"), Folder() + "/outside/inner"})) << LastErrorText();

    EXPECT_EQ(Head(), head);
    EXPECT_EQ(ReadBytes(InWc("fresh/f.txt")), "never committed\n");
    EXPECT_EQ(ReadBytes(Folder() + "/outside/inner/g.txt"), "elsewhere\n");
    EXPECT_EQ(ItemColumnOf(InWc("fresh")), '?');
}

// What the process knew of the removed folder (a working-copy folder, its
// URL, its checked-out files) must not outlive it: adding a folder of the
// same name again builds it anew, in the same burst or a later one.
class ReAdded : public RemoveFolderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReAdded, AFolderOfTheSameNameWorksAgain) {
    const bool sameBurst = GetParam();
    ASSERT_TRUE(Checkout({InWc("sub/x.txt")})) << LastErrorText();
    ASSERT_EQ(Marker("sub"), MarkerNames{"x.txt"});
    std::optional<Operation> operation;
    operation.emplace(Provider(), true);
    // The caches that would otherwise keep the folder alive.
    ASSERT_TRUE(Provider().IsControlledFolder(InWc("sub")));
    ASSERT_TRUE(Provider().CheckURL(FileUrl("sub"), nullptr)) << LastErrorText();

    ASSERT_TRUE(Provider().RemoveFolder({InWc("sub")}, "gone")) << LastErrorText();
    EXPECT_TRUE(Marker("sub").empty());
    ASSERT_EQ(::unlink(InWc("sub/x.txt").c_str()), 0);
    WriteFile(InWc("sub/new.txt"), "again\n");
    if (!sameBurst) {
        operation.reset();
        NextBurst();
        operation.emplace(Provider(), true);
    }

    ASSERT_TRUE(Provider().AddFiles({InWc("sub/new.txt")}, {}, "back", nullptr)) << LastErrorText();
    EXPECT_EQ(Listed("sub"), "new.txt\n");
    EXPECT_EQ(Alice({"status", InWc("sub")}), "");
}

INSTANTIATE_TEST_SUITE_P(RemoveFolder, ReAdded, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) {
                             return row.param ? "InTheSameBurst" : "InALaterBurst";
                         });

}  // namespace
}  // namespace harbrook::provider::testing
