// The history dialog's row buttons over a real working copy: what the view
// tool is handed, the file a get (overwrite) leaves, the one commit of a type
// change, and the messages of each. `svn cat`, `svn blame`, `svn propget`,
// `svn status` and `svnlook youngest` are the witnesses.

#include "dialogs/history_row_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/history_actions_fixture.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"

namespace harbrook::dialogs::testing {
namespace {

using provider::testing::OperationScope;

// ViewRevision fetches c.c at revision 2 into a file of its own, hands the tool that path as its
// one argument and waits. The file's folder is gone once the call returns.
TEST_F(HistoryActionsTest, ViewHandsTheToolTheFileAtTheRevisionAndRemovesItAfterwards) {
    const std::string file = InProject("c.c");
    history::ViewRevision(Provider(), file, "2", 0);
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].arguments.size(), 1u);
    const infra::PathParts handed(runs[0].arguments[0]);
    // The handed file is named revision, underscore, file name: "2" and "c.c" give "2_c.c".
    EXPECT_EQ(handed.Name(), "2_c.c");
    // The content is byte for byte what svn cat gives for that revision.
    EXPECT_EQ(ReadBytes(Handed()), Svn({"cat", "-r", "2", file}));
    // The call waited for the tool, so nothing needs the folder any more.
    EXPECT_FALSE(infra::PathParts(handed.Folder()).Exists());
    EXPECT_TRUE(Boxes().empty());
}

// AnnotateRevision hands the tool the blame up to the revision, rewritten into its own columns.
TEST_F(HistoryActionsTest, AnnotateHandsTheToolTheBlameUpToTheRevision) {
    const std::string file = InProject("c.c");
    history::AnnotateRevision(Provider(), file, "2", 0);
    ASSERT_EQ(Runs().size(), 1u);
    // Line two ends in "\r\n" in the file: blame takes that as its line end,
    // and the annotation ends every line with "\n" alone.
    const std::string blame = Svn({"blame", "-r", "2", file});
    EXPECT_EQ(ReadBytes(Handed()), InAnnotationColumns(blame)) << blame;
    // The columns are the revision right-aligned in seven characters, a space, the author
    // left-aligned in twelve, then the line. r1 by alice gives "      1 alice       one".
    EXPECT_EQ(ReadBytes(Handed()), "      1 alice       one\n      2 bob         two\n");
    EXPECT_TRUE(Boxes().empty());
}

// Revision 99 does not exist, so both fetches fail. Each shows an error box naming the revision,
// and no tool is run.
TEST_F(HistoryActionsTest, AFailedFetchIsShownAndNoToolStarts) {
    Host().AnswerBox("Error", ui::IDOK, false, true);
    history::ViewRevision(Provider(), InProject("c.c"), "99", 0);
    history::AnnotateRevision(Provider(), InProject("c.c"), "99", 0);
    ASSERT_EQ(Boxes().size(), 2u);
    for (const auto& box : Boxes()) {
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.flags, ui::MB_OK | ui::MB_ICONERROR);
        EXPECT_NE(box.text.find("99"), std::string::npos) << box.text;
    }
    EXPECT_TRUE(Runs().empty());
}

// Each case reverts c.c, writes its starting content and answers the questions in order. A No to
// either question leaves the file as it was. A modified file counts as checked out, so only the
// overwrite question is asked. When replaced, the file gets c.c's own content at revision 2.
TEST_F(HistoryActionsTest, GetOverwriteAsksThenGivesTheFileItsOwnContentAtTheRevision) {
    const std::string file = InProject("c.c");
    const std::string head = ReadBytes(file);
    const std::string atTwo = Svn({"cat", "-r", "2", file});
    struct Case {
        const char* name;
        bool modified;                   // checked out to the user by its change
        std::vector<int> answers;        // overwrite, then checkout when asked
        std::vector<std::string> boxes;  // the questions shown
        bool replaced;
    };
    const std::string overwrite =
        "Question: Your existing file content will be overwritten.\nAre you sure?";
    const std::string checkout = "Question: File not checked out to you. Checkout it?";
    const std::vector<Case> cases = {
        {"no", false, {ui::IDNO}, {overwrite}, false},
        {"not checked out, no checkout",
         false,
         {ui::IDYES, ui::IDNO},
         {overwrite, checkout},
         false},
        {"checked out by its change", true, {ui::IDYES}, {overwrite}, true},
        {"checked out on the question", false, {ui::IDYES, ui::IDYES}, {overwrite, checkout}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Svn({"revert", "-q", file});
        // A modified file differs from head by one extra line.
        const std::string before = c.modified ? head + "mine\n" : head;
        WriteFile(file, before);
        // Answers are keyed by part of the question's text: overwrite first, then checkout when
        // the case gives a second answer.
        Host().AnswerBox("overwritten", c.answers[0]);
        if (c.answers.size() > 1) {
            Host().AnswerBox("Checkout it?", c.answers[1]);
        }
        const size_t shown = Boxes().size();
        bool replaced = false;
        {
            const OperationScope operation(Provider());
            replaced = history::OverwriteWithRevision(Provider(), file, "2", 0);
        }
        provider::testing::EndBurstOf(RootUrl() + "/Project");
        EXPECT_EQ(replaced, c.replaced);
        const auto lines = BoxLines();
        // Only the boxes of this case, from the count taken before it.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(shown), lines.end()),
                  c.boxes);
        EXPECT_EQ(ReadBytes(file), c.replaced ? atTwo : before);
    }
    // The file's name at revision 2 belongs to another file now; it is untouched.
    EXPECT_EQ(ReadBytes(InProject("a.c")), "a newcomer\n");
    // a.c has no local change either.
    EXPECT_EQ(Svn({"status", "-q", InProject("a.c")}), "");
    // No case commits: the repository stays at r4.
    EXPECT_EQ(Youngest(), "4");
}

// Both questions are answered Yes, so the fetch of the missing revision 99 is reached; the third
// box is its error.
TEST_F(HistoryActionsTest, AFailedGetOverwriteLeavesTheFileAsItWas) {
    const std::string file = InProject("c.c");
    const std::string before = ReadBytes(file);
    Host().AnswerBox("overwritten", ui::IDYES).AnswerBox("Checkout it?", ui::IDYES);
    Host().AnswerBox("Error", ui::IDOK);
    {
        const OperationScope operation(Provider());
        EXPECT_FALSE(history::OverwriteWithRevision(Provider(), file, "99", 0));
    }
    ASSERT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(Boxes()[2].caption, "Error");
    EXPECT_EQ(ReadBytes(file), before);
    // Nothing half-written is left beside it.
    EXPECT_EQ(RunProgram({"ls", "-A", InProject("")}).out, "a.c\nb.txt\nc.c\n");
}

// Setting a type commits once, as r5, with the log message "Commit property". "_unassigned_"
// removes svn:mime-type in a second commit, r6, and leaves no local change.
TEST_F(HistoryActionsTest, ChangeTypeSetsOrRemovesTheMimeTypeInOneCommit) {
    const std::string file = InProject("c.c");
    const std::string url = Url("Project/c.c");
    history::ChangeFileType(Provider(), file, "image/png", 0);
    EXPECT_EQ(Youngest(), "5");
    EXPECT_EQ(Svn({"propget", "--no-newline", "svn:mime-type", url}), "image/png");
    EXPECT_NE(Svn({"log", "-r", "5", RootUrl()}).find("\nCommit property\n"), std::string::npos);

    history::ChangeFileType(Provider(), file, "_unassigned_", 0);
    EXPECT_EQ(Youngest(), "6");
    EXPECT_EQ(Svn({"proplist", "-q", url}), "");
    EXPECT_EQ(Svn({"status", "-q", Wc()}), "");
    EXPECT_TRUE(Boxes().empty());
}

// "no-slash" is refused. The error text starts with "Can not change file type" and names the
// value, nothing is committed, and the waiting text change stays local.
TEST_F(HistoryActionsTest, AFailedTypeChangeIsShownAndCommitsNothing) {
    // A text change waits in the working copy: a commit now would send it.
    const std::string file = InProject("c.c");
    WriteFile(file, ReadBytes(file) + "not yet\n");
    Host().AnswerBox("Error", ui::IDOK);
    history::ChangeFileType(Provider(), file, "no-slash", 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Error");
    EXPECT_EQ(Boxes()[0].flags, ui::MB_OK | ui::MB_ICONERROR);
    EXPECT_TRUE(Boxes()[0].text.starts_with("Can not change file type\n\n")) << Boxes()[0].text;
    EXPECT_NE(Boxes()[0].text.find("no-slash"), std::string::npos) << Boxes()[0].text;
    EXPECT_EQ(Youngest(), "4");
    EXPECT_EQ(Svn({"status", "-q", file}), "M       " + file + "\n");
}

TEST_F(HistoryActionsTest, AFailedTypeCommitIsShown) {
    // The hook rejects every commit and writes its reason to stderr, which the error box must
    // carry.
    SetHook("pre-commit", "echo 'commits are closed' >&2\nexit 1\n");
    Host().AnswerBox("Error", ui::IDOK);
    history::ChangeFileType(Provider(), InProject("c.c"), "text/plain", 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Error");
    EXPECT_NE(Boxes()[0].text.find("commits are closed"), std::string::npos) << Boxes()[0].text;
    // The rejected commit adds no revision.
    EXPECT_EQ(Youngest(), "4");
}

// c.c has no conflict, so SolveConflict only shows an information box and starts no tool.
TEST_F(HistoryActionsTest, SolveConflictOnACleanFileSaysSo) {
    Host().AnswerBox("Information", ui::IDOK);
    {
        const OperationScope operation(Provider());
        history::SolveConflict(Provider(), InProject("c.c"), 0);
    }
    EXPECT_EQ(BoxLines(),
              std::vector<std::string>{"Information: File does not have any conflicts."});
    EXPECT_EQ(Boxes()[0].flags, ui::MB_OK | ui::MB_ICONINFORMATION);
    EXPECT_TRUE(Runs().empty());
}

}  // namespace
}  // namespace harbrook::dialogs::testing
