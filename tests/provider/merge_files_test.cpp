// MergeFiles: the branch's change applied to the project's files, compared
// with what `svn merge` of the same change makes of a second working copy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/test_files.h"
#include "provider/last_error.h"
#include "switch_merge_fixture.h"
#include "ui/command_ids.h"

namespace harbrook::provider::testing {
namespace {

using platform::testing::ReadBytes;
using MergeFiles = SwitchMergeTest;

// `text` with every `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
    // again. For example, with "mine" to "witness" in "/x/mine/a", the match at 3 is replaced and
    // the next search starts at 10.
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Both the folder form and the file form of the change are tried. Each must print "(Dry Run)" in
// its heading and leave the status and the file contents as they were.
TEST_F(MergeFiles, DryRunSaysSoAndChangesNothing) {
    const std::vector<std::string> files = {InWc("a.txt"), InWc("sub/x.txt")};
    for (const bool folders : {true, false}) {
        SCOPED_TRACE(folders ? "folders" : "files");
        // Clearing the output first means that Lines sees only this pass's output.
        TextOut().clear();
        ASSERT_TRUE(Merge(files, BranchChange(folders, true))) << LastErrorText();

        const std::vector<std::string> headings = Lines("Merging files in: ");
        ASSERT_FALSE(headings.empty());
        EXPECT_EQ(headings[0], "Merging files in: " + WorkingCopy() + " (Dry Run)");
        EXPECT_EQ(Svn({"status", WorkingCopy()}), "");
        EXPECT_EQ(ReadBytes(InWc("a.txt")), "a line\n");
        EXPECT_EQ(ReadBytes(InWc("sub/x.txt")), "x line\n");
        // The folder form of a real merge would add sub/y.txt (see
        // MergeEqualsTheCommandLinesMergeOfTheSameChange), so its absence shows that nothing was
        // applied.
        EXPECT_FALSE(component::testing::Exists(InWc("sub/y.txt")));
    }
    // A real merge names no dry run.
    TextOut().clear();
    ASSERT_TRUE(Merge({InWc("a.txt")}, BranchChange(false))) << LastErrorText();
    EXPECT_EQ(Lines("Merging files in: "),
              std::vector<std::string>{"Merging files in: " + WorkingCopy()});
    EXPECT_EQ(Lines("merging "), std::vector<std::string>{"merging a.txt"});
}

// Each case gets two fresh checkouts, so neither case sees the other's merge. The provider merges
// into one checkout and `svn merge` of the same revision range merges into the other.
TEST_F(MergeFiles, MergeEqualsTheCommandLinesMergeOfTheSameChange) {
    struct Case {
        const char* what;
        bool folders;
    };
    for (const Case& test : {Case{"folders", true}, Case{"files", false}}) {
        SCOPED_TRACE(test.what);
        const std::string mine = Folder() + "/mine-" + test.what;
        const std::string witness = Folder() + "/witness-" + test.what;
        Alice({"checkout", "-q", ProjectUrl(), mine});
        Alice({"checkout", "-q", ProjectUrl(), witness});

        ASSERT_TRUE(Merge({mine + "/a.txt", mine + "/sub/x.txt"}, BranchChange(test.folders)))
            << LastErrorText();
        if (test.folders) {
            // The folder form merges the whole branch between revisions 2 and 3. The file form
            // merges each file on its own, so sub/y.txt is never added.
            Alice({"merge", "-q", BranchUrl() + "@2", BranchUrl() + "@3", witness});
        } else {
            for (const char* name : {"a.txt", "sub/x.txt"}) {
                Alice({"merge", "-q", BranchUrl() + "/" + name + "@2",
                       BranchUrl() + "/" + name + "@3", witness + "/" + name});
            }
        }

        EXPECT_EQ(ReadBytes(mine + "/a.txt"), "a branch\n");
        EXPECT_EQ(component::testing::Exists(mine + "/sub/y.txt"), test.folders);
        // A recursive diff that skips the administrative folders exits with 0 only when both trees
        // have identical content.
        const auto diff = RunProgram({"diff", "-r", "-x", ".svn", mine, witness});
        EXPECT_EQ(diff.exitCode, 0) << diff.out;
        const std::string mergeInfo = Svn({"propget", "-R", "svn:mergeinfo", mine});
        EXPECT_NE(mergeInfo, "");
        // The property listing names the paths of each checkout, so the paths of `mine` are
        // rewritten to those of `witness` before comparing.
        EXPECT_EQ(Replaced(mergeInfo, mine, witness),
                  Svn({"propget", "-R", "svn:mergeinfo", witness}));
        EXPECT_EQ(Replaced(Svn({"status", mine}), mine, witness), Svn({"status", witness}));
    }
}

// Local changes the branch's change conflicts with, in two folders merged
// file by file: the review asks after each folder.
TEST_F(MergeFiles, ConflictsAreReviewedAndCancelStopsAfterTheFolder) {
    struct Case {
        const char* what;
        int answer;
        bool result;
        size_t questions;
        bool secondFolderMerged;
    };
    // Cancel stops after the first folder's question, so only a.txt conflicts and the result is
    // false. No goes on, so both folders are merged and each asks once.
    const std::vector<Case> cases = {
        {"cancel", ui::IDCANCEL, false, 1, false},
        {"no", ui::IDNO, true, 2, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string copy = Folder() + "/review-" + test.what;
        Alice({"checkout", "-q", ProjectUrl(), copy});
        WriteFile(copy + "/a.txt", "a mine\n");
        WriteFile(copy + "/sub/x.txt", "x mine\n");
        // One answer is queued for each question the case expects. The check that no queued
        // answers are left then proves that no fewer questions were asked.
        for (size_t i = 0; i < test.questions; ++i) {
            Host().AnswerBox("Do you want to resolve the conflicts?", test.answer);
        }
        // Counting the boxes first means that only the questions from this merge are checked.
        const size_t boxesBefore = Boxes().size();

        EXPECT_EQ(Merge({copy + "/a.txt", copy + "/sub/x.txt"}, BranchChange(false)), test.result);

        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size() - boxesBefore, test.questions);
        // The first question names the file of the first folder merged.
        EXPECT_NE(boxes[boxesBefore].text.find(copy + "/a.txt"), std::string::npos);
        EXPECT_TRUE(SvnStatusOf(copy + "/a.txt").starts_with("C"));
        EXPECT_EQ(SvnStatusOf(copy + "/sub/x.txt").starts_with("C"), test.secondFolderMerged);
        if (!test.result) {
            EXPECT_EQ(LastErrorText(), "Operation canceled by user");
            EXPECT_EQ(Lines("merging "), std::vector<std::string>{"merging a.txt"});
        }
        EXPECT_TRUE(Host().Unused().empty());
        TextOut().clear();
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
