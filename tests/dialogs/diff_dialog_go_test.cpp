// GO over a real repository: what the compare tool is handed (each version
// byte for byte as `svn cat` gives it), that the temporary copies go once
// it ends (or stay when it was not waited for), a version that cannot be
// read, a conflicted file, and the dialog that runs at once without Shift.

#include <chrono>
#include <thread>

#include "diff_dialog_fixture.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"

namespace harbrook::dialogs::testing {
namespace {

using namespace harbrook::resources;

// The helpers split a path with infra::PathParts so that the tests can check only the folder or
// the name of a temporary copy. The full path of a copy changes from run to run.
std::string FolderOf(const std::string& path) {
    return infra::PathParts(path).Folder();
}
std::string NameOf(const std::string& path) {
    return infra::PathParts(path).Name();
}

// The dialog starts as LOCAL against HEAD, so a bare Ok compares the edited file with the newest
// version. The filtered debug log shows the order GO follows: it reads the tool settings, prepares
// both files, launches the tool, waits for it to stop, and only then deletes the version file.
TEST_F(DiffDialogTest, LocalAgainstHeadHandsTheToolTheNewestVersionThenRemovesIt) {
    const std::string file = Wc() + "/a.c";
    WriteFile(file, "a mine\n");
    // The tail is created before Run, so the lines logged during the run can be read back from it
    // afterwards.
    const provider::testing::DebugLogTail log;
    Run(file, {}, {UserAction::Ok()});
    const std::vector<std::string> arguments = ToolArguments();
    ASSERT_EQ(arguments.size(), 2u);
    std::vector<std::string> goLines;
    for (const std::string& line : log.Lines()) {
        // "Diff" and "DIFF" differ in case, and no prefix starts another one. So each log line is
        // pushed at most once.
        for (const char* start : {"Diff", "DIFF", "VersionFile", "Compare", "Delete"}) {
            if (line.starts_with(start)) goLines.push_back(line);
        }
    }
    // The expected HEAD line is built from arguments[1]. The temporary path is known only after
    // the tool has received it.
    EXPECT_EQ(goLines,
              (std::vector<std::string>{
                  "Diff start", "DIFFTOOL -> 1", "DIFFEXE -> " + Tool(),
                  "DIFF2PARAM -> %first %second", "DIFF3PARAM -> %first %second %ancestor",
                  "DiffFile -> " + file + " (LOCAL) " + file + " File valid -> true",
                  "VersionFile -> " + file + " (HEAD) " + arguments[1] + " File valid -> true",
                  "Compare Launch", "Compare Stop", "Delete Version File"}));
    EXPECT_EQ(arguments[0], file);
    // The HEAD copy lies in a folder of its own one level below Tmp(). Its name is the version
    // label, an underscore, and the file's name.
    EXPECT_EQ(FolderOf(FolderOf(arguments[1])), Tmp());
    EXPECT_EQ(NameOf(arguments[1]), "HEAD_a.c");
    EXPECT_EQ(ToolCopy(1), "a mine\n");
    EXPECT_EQ(ToolCopy(2), Cat("HEAD", file));
    EXPECT_EQ(ToolCopy(2), "a three\n");
    // Once the tool has ended, neither the copy nor its folder is left behind.
    EXPECT_TRUE(platform::testing::FolderEntries(Tmp()).empty());
}

// The combo indices follow the list order LOCAL (0), HEAD (1), LOCALBASE (2). This run therefore
// compares the pristine text, as the first file, with the working file.
TEST_F(DiffDialogTest, TheBaseIsTheWorkingCopysPristineTextAndTheFileStaysModified) {
    // Below the working copy's root, where no administrative folder of its
    // own is.
    const std::string file = Wc() + "/sub/b.c";
    WriteFile(file, "b mine\n");
    Run(file, {},
        {UserAction::Select(kDiffFirstVersion, 2), UserAction::Select(kDiffSecondVersion, 0),
         UserAction::Ok()});
    const std::vector<std::string> arguments = ToolArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(NameOf(arguments[0]), "LOCALBASE_b.c");
    EXPECT_EQ(ToolCopy(1), Cat("BASE", file));
    EXPECT_EQ(ToolCopy(1), "b two\n");
    EXPECT_EQ(arguments[1], file);
    // Reading the pristine text leaves the working file untouched. The status line beginning with
    // "M" shows that svn still sees it as modified.
    EXPECT_EQ(ReadBytes(file), "b mine\n");
    EXPECT_EQ(Svn({"status", file}), "M       " + file + "\n");
    EXPECT_TRUE(platform::testing::FolderEntries(Tmp()).empty());
}

// A file only scheduled for addition has no HEAD, so `svn cat` fails for the second file.
TEST_F(DiffDialogTest, AVersionThatCannotBeReadIsShownAndNothingIsStarted) {
    // Scheduled for addition: the repository has no newest version of it.
    const std::string file = Wc() + "/new.c";
    WriteFile(file, "new\n");
    Svn({"add", "-q", file});
    // The error box needs a scripted answer before the run.
    Host().AnswerBox("This version cannot be compared", ui::IDOK);
    bool stillOpen = false;
    // The Look runs after the failed Ok. It shows that the dialog did not end, so a Cancel is
    // still needed to close it.
    Run(file, {},
        {UserAction::Ok(), Look([&](ui::Dialog& d) { stillOpen = !d.HasEnded(); }),
         UserAction::Cancel()});
    EXPECT_TRUE(stillOpen);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_NE(boxes[0].text.find(file + " (HEAD)"), std::string::npos) << boxes[0].text;
    EXPECT_TRUE(ToolArguments().empty());
    EXPECT_TRUE(platform::testing::FolderEntries(Tmp()).empty());
}

// Both rows are HEAD, and the two-way line is reversed to "%second %first". The two copies share
// the name HEAD_a.c, so they must sit in separate folders or one would overwrite the other.
TEST_F(DiffDialogTest, HeadForBothFilesGivesTwoCopiesInTwoFolders) {
    Run(Wc() + "/a.c", {},
        {UserAction::Select(kDiffFirstVersion, 1), UserAction::Type(kDiffTwoWay, "%second %first"),
         UserAction::Tick(kDiffOnlyWithShift), UserAction::Ok()});
    const std::vector<std::string> arguments = ToolArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(NameOf(arguments[0]), "HEAD_a.c");
    EXPECT_EQ(NameOf(arguments[1]), "HEAD_a.c");
    EXPECT_NE(FolderOf(arguments[0]), FolderOf(arguments[1]));
    EXPECT_EQ(ToolCopy(1), "a three\n");
    EXPECT_EQ(ToolCopy(2), "a three\n");
    EXPECT_TRUE(platform::testing::FolderEntries(Tmp()).empty());
    // What GO ran with is what the next dialog starts with.
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, std::string>>{{"/DIFF/DIFFTOOL", "1"},
                                                          {"/DIFF/DIFFEXE", Tool()},
                                                          {"/DIFF/DIFF2PARAM", "%second %first"},
                                                          {"/DIALOG/DIFFSHIFT", "1"}}) {
        std::string stored;
        EXPECT_TRUE(Provider().GetSetting(name, stored));
        EXPECT_EQ(stored, value) << name;
    }
}

// Revisions 3, 2 and 1 fill three rows, and the three-way line "%first %second %ancestor" passes
// one argument per row. The expected names show the mapping: the first given revision (3) becomes
// the first file, the last (1) becomes the second file, and the middle one (2) becomes the
// ancestor.
TEST_F(DiffDialogTest, ThreeRevisionsGoToFileSecondFileAndAncestor) {
    const std::string file = Wc() + "/a.c";
    Run(file, {"3", "2", "1"}, {UserAction::Ok()});
    const std::vector<std::string> arguments = ToolArguments();
    ASSERT_EQ(arguments.size(), 3u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"3_a.c", "3"}, {"1_a.c", "1"}, {"2_a.c", "2"}};
    for (size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(NameOf(arguments[index]), expected[index].first);
        EXPECT_EQ(ToolCopy(static_cast<int>(index) + 1), Cat(expected[index].second, file));
    }
    EXPECT_TRUE(platform::testing::FolderEntries(Tmp()).empty());
}

// The file is committed twice, as r4 and r5. It is added only on the first pass, while `svn
// status` still reports it as unversioned with "?".
TEST_F(DiffDialogTest, ARevisionOfAWorkingFileIsReadThroughTheWorkingPath) {
    // A name that reads as an escape inside a URL.
    const std::string file = Wc() + "/x%41.c";
    for (const char* text : {"x four\n", "x five\n"}) {
        WriteFile(file, text);
        if (Svn({"status", file}).starts_with("?")) Svn({"add", "-q", file});
        Svn({"commit", "-q", "-m", text, Wc()});
    }
    Run(file, {"4", "5"}, {UserAction::Ok()});
    const std::vector<std::string> arguments = ToolArguments();
    ASSERT_EQ(arguments.size(), 2u);
    // The copy keeps the literal "%41" in its name. Its content matches revision 4, so the
    // revision was read through the working path and not through a URL where "%41" would act as an
    // escape.
    EXPECT_EQ(NameOf(arguments[0]), "4_x%41.c");
    EXPECT_EQ(ToolCopy(1), "x four\n");
    EXPECT_EQ(ToolCopy(1), Cat("4", file));
    EXPECT_EQ(NameOf(arguments[1]), "5_x%41.c");
    EXPECT_EQ(ToolCopy(2), "x five\n");
}

// The server-side move makes r4. At revision 1, moved.c did not exist under its new name, so the
// old text "a one" can only come from following the file's history back to a.c.
TEST_F(DiffDialogTest, ARevisionOfAUrlFromBeforeItWasMovedIsFound) {
    Svn({"move", "-q", "-m", "moved", Url() + "/a.c", Url() + "/moved.c"});
    const std::string url = Url() + "/moved.c";
    Run(url, {"1", "4"}, {UserAction::Ok()});
    const std::vector<std::string> arguments = ToolArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(ToolCopy(1), "a one\n");
    EXPECT_EQ(ToolCopy(1), Cat("1", url));
    EXPECT_EQ(NameOf(arguments[1]), "4_moved.c");
    EXPECT_EQ(ToolCopy(2), "a three\n");
}

// When the tool is not waited for, Run can return before the tool has recorded its arguments. The
// loop therefore polls every 20 ms, for up to 30 s, until both arguments appear.
TEST_F(DiffDialogTest, AToolThatIsNotWaitedForKeepsItsCopies) {
    ASSERT_TRUE(Provider().SetSetting("/SVN/NONMODALVIEWCOMPARE", "1"));
    Run(Wc() + "/a.c", {}, {UserAction::Ok()});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ToolArguments().size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::vector<std::string> arguments = ToolArguments();
    ASSERT_EQ(arguments.size(), 2u);
    // The per-run folder stays in Tmp(), and the HEAD copy inside it is still readable.
    EXPECT_EQ(platform::testing::FolderEntries(Tmp()).size(), 1u);
    EXPECT_EQ(ReadBytes(arguments[1]), "a three\n");
}

TEST_F(DiffDialogTest, AConflictedFileOffersTheConflictTool) {
    const std::string file = Wc() + "/a.c";
    WriteFile(file, "a mine\n");
    // With postpone, the update leaves any conflict unresolved instead of asking, so a.c remains
    // conflicted for the dialog.
    Svn({"update", "-q", "--accept", "postpone", Wc()});
    ASSERT_TRUE(Provider().SetSetting("/DIFF/CONFTOOL", "1"));
    ASSERT_TRUE(Provider().SetSetting("/DIFF/CONFEXE", Tool()));
    struct Case {
        int answer;
        bool dialogShown;
        bool toolStarted;
    };
    // Answering No to the conflict question shows the dialog, which is then cancelled, and no tool
    // starts. Answering Yes skips the dialog and starts the conflict tool with the file as its
    // first argument.
    for (const Case c : {Case{ui::IDNO, true, false}, Case{ui::IDYES, false, true}}) {
        SCOPED_TRACE(c.answer);
        // Deleting the record left in Seen() makes each pass read only its own tool arguments.
        std::remove((Seen() + "/arguments").c_str());
        Host().AnswerBox("You asked to show differences for file with conflicts", c.answer);
        const int shownBefore = DialogsShown();
        Run(file, {},
            c.dialogShown ? std::vector{UserAction::Cancel()} : std::vector<UserAction>{});
        EXPECT_EQ(DialogsShown() - shownBefore, c.dialogShown ? 1 : 0);
        const std::vector<std::string> arguments = ToolArguments();
        EXPECT_EQ(!arguments.empty(), c.toolStarted);
        if (c.toolStarted) {
            EXPECT_EQ(arguments.front(), file);
        }
    }
    // The conflict question was asked once on each pass, as a yes/no question.
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Question");
    EXPECT_EQ(boxes[0].flags, ui::MB_YESNO | ui::MB_ICONQUESTION);
}

// With DIFFSHIFT set, running without Shift starts GO at once with the default LOCAL against HEAD.
// With Shift held down, the dialog opens with the box ticked and is cancelled.
TEST_F(DiffDialogTest, OnlyWithShiftRunsAtOnceUnlessShiftIsDown) {
    ASSERT_TRUE(Provider().SetSetting("/DIALOG/DIFFSHIFT", "1"));
    const std::string file = Wc() + "/a.c";
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift);
        Host().SetKeyDown(ui::VK_SHIFT, shift);
        bool ticked = false;
        const int shownBefore = DialogsShown();
        Run(file, {},
            shift ? std::vector{Look([&](ui::Dialog& d) {
                                    ticked =
                                        d.IsDlgButtonChecked(kDiffOnlyWithShift) == ui::BST_CHECKED;
                                }),
                                UserAction::Cancel()}
                  : std::vector<UserAction>{});
        EXPECT_EQ(DialogsShown() - shownBefore, shift ? 1 : 0);
        EXPECT_EQ(ticked, shift);
        // The arguments from the pass without Shift are not cleared. The pass with Shift therefore
        // still reads them, so the same checks hold for both passes.
        const std::vector<std::string> arguments = ToolArguments();
        // Only the run without Shift started the tool: local against HEAD.
        ASSERT_EQ(arguments.size(), 2u);
        EXPECT_EQ(arguments[0], file);
        EXPECT_EQ(NameOf(arguments[1]), "HEAD_a.c");
    }
}

}  // namespace
}  // namespace harbrook::dialogs::testing
