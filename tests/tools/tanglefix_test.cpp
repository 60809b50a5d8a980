// tanglefix, the built-in viewer and editor, run as the library runs it:
// quietly done at once without a terminal; on a terminal the file or the
// differences through the pager, and the editor on the merged file only for
// a conflict.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/test_files.h"
#include "tools/stand_in/stand_in_record.h"
#include "tools/terminal_run.h"

namespace harbrook::tools {
namespace {

using platform::testing::WriteBytes;
using testing::EnvironmentChanges;
using testing::ReadStandInRuns;
using testing::RunOnTerminal;
using testing::RunWithStreams;
using testing::Stream;

// The macros give the two programs' paths; kTanglefix becomes argv[0] for execve in
// RunWithStreams, which does no PATH search, so it must name the program's file itself.
const std::string kTanglefix = TANGLEFIX_PROGRAM;
const std::string kStandIn = STAND_IN_PROGRAM;

// Each test gets a fresh TestFolder holding merged_ and theirs_, which the tests treat as a
// conflict pair, and unrelated_, which has the same text as theirs_ under a name that is not a
// conflict file's.
class Tanglefix : public ::testing::Test {
  protected:
    Tanglefix() {
        // The files differ only in their second line, so a diff of merged_ against either other
        // file is one hunk: " same", "-old", "+new".
        WriteBytes(merged_, "same\nold\n");
        WriteBytes(theirs_, "same\nnew\n");
        WriteBytes(unrelated_, "same\nnew\n");
    }

    // The pager writes what it gets; the editor records how it was started.
    EnvironmentChanges Environment(EnvironmentChanges changes = {}) const {
        EnvironmentChanges environment = {{"PAGER", "cat"},
                                          {"VISUAL", std::nullopt},
                                          {"EDITOR", kStandIn + " editor"},
                                          {"STAND_IN_RECORD", record_},
                                          {"STAND_IN_SLEEP_MS", std::nullopt},
                                          {"STAND_IN_EXIT", std::nullopt}};
        // Entries given by a test replace the baseline by name; a nullopt value removes that
        // variable from the child's environment.
        for (auto& [name, value] : changes) {
            environment[name] = value;
        }
        return environment;
    }

    // Reads the record file anew on each call; if the file was never written, the stream fails at
    // once and the list is empty, which is how the tests see that neither pager nor editor
    // started.
    std::vector<testing::StandInRun> Runs() const { return ReadStandInRuns(record_); }

    // Declared before the path members, so it is constructed first; their initializers call
    // folder_.Path().
    platform::testing::TestFolder folder_;
    const std::string merged_ = folder_.Path() + "/main.c";
    const std::string theirs_ = folder_.Path() + "/main.c.r7";
    const std::string unrelated_ = folder_.Path() + "/other.c";
    const std::string record_ = folder_.Path() + "/record";
};

// A run counts as interactive only when both of its streams are the terminal.
TEST_F(Tanglefix, WithoutATerminalEndsAtOnceAndDoesNothing) {
    struct Case {
        const char* name;
        Stream input;
        Stream output;
        std::vector<std::string> files;
    };
    // The first three cases have a terminal on at most one side. The last three are usage errors,
    // which on a terminal give status 2 (see UsageErrorsAndFailuresAreOneLineWithTheirStatus), yet
    // here they end quietly with 0.
    const std::vector<Case> cases = {
        {"a conflict, no terminal at all", Stream::Other, Stream::Other, {merged_, theirs_}},
        {"input from a terminal, output to a pipe",
         Stream::Terminal,
         Stream::Other,
         {merged_, theirs_}},
        {"input from /dev/null, output to a terminal",
         Stream::Other,
         Stream::Terminal,
         {merged_, theirs_}},
        {"one file", Stream::Other, Stream::Other, {merged_}},
        {"no file", Stream::Other, Stream::Other, {}},
        {"a missing file", Stream::Other, Stream::Other, {folder_.Path() + "/missing"}},
    };
    // A pager that would record its run, and an editor that would hold a
    // caller up for a minute.
    const EnvironmentChanges environment =
        Environment({{"PAGER", kStandIn + " pager"}, {"STAND_IN_SLEEP_MS", "60000"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {kTanglefix};
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        const testing::TerminalRun run = RunWithStreams(c.input, c.output, arguments, environment);
        // RunWithStreams kills the child after 10 s; an editor sleeping 60000 ms would leave ended
        // false, so this assert proves nothing waited on it.
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, "");
        // The record file is never removed between cases, so one start of the pager or editor in
        // any case also fails every later case.
        EXPECT_TRUE(Runs().empty());
    }
}

TEST_F(Tanglefix, ShowsTheUnifiedDiffOfTwoFilesThroughThePager) {
    const testing::TerminalRun run =
        RunOnTerminal({kTanglefix, merged_, unrelated_}, Environment());
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0);
    // The headers name the files exactly as given on the command line, the first with "---" and
    // the second with "+++".
    EXPECT_NE(run.output.find("--- " + merged_), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("+++ " + unrelated_), std::string::npos) << run.output;
    // The leading newline and the space before "same" pin the hunk body: one context line, then
    // the removal, then the addition, in that order.
    EXPECT_NE(run.output.find("\n same\n-old\n+new\n"), std::string::npos) << run.output;
}

TEST_F(Tanglefix, ShowsOneFileThroughThePager) {
    const testing::TerminalRun run = RunOnTerminal({kTanglefix, merged_}, Environment());
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0);
    // With PAGER=cat the file's bytes come back exactly, after RunWithStreams has turned the
    // terminal's "\r\n" into "\n".
    EXPECT_EQ(run.output, "same\nold\n");
}

// File names reach the pager and diff as given; the pager's variable is
// split into words, never read by a shell.
TEST_F(Tanglefix, FileNamesAndPagerWordsArePassedAsGiven) {
    // Quotes, a semicolon, "$(...)", backticks and a leading "-" in the name part would change the
    // arguments or run commands if any shell read them.
    const std::string odd = folder_.Path() + "/my \"odd\" 'file';$(touch pwned).c";
    const std::string oddOther = folder_.Path() + "/-x `echo b`.c";
    WriteBytes(odd, "one\n");
    WriteBytes(oddOther, "two\n");

    const testing::TerminalRun viewed =
        RunOnTerminal({kTanglefix, odd}, Environment({{"PAGER", " " + kStandIn + "  -R\t--x "}}));
    ASSERT_TRUE(viewed.ended);
    EXPECT_EQ(viewed.exitCode, 0);
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_EQ(Runs()[0].arguments, (std::vector<std::string>{"-R", "--x", odd}));

    const testing::TerminalRun compared =
        RunOnTerminal({kTanglefix, odd, oddOther}, Environment({{"PAGER", "cat -v"}}));
    ASSERT_TRUE(compared.ended);
    EXPECT_EQ(compared.exitCode, 0);
    EXPECT_NE(compared.output.find("-one\n+two\n"), std::string::npos) << compared.output;
}

TEST_F(Tanglefix, WithoutAPagerTheTextIsWrittenOut) {
    struct Case {
        const char* name;
        EnvironmentChanges changes;
        const char* said;  // on standard error first, or empty
    };
    // In the first case PAGER is removed and PATH names only the test folder, so no pager is found
    // by name. In the second case the pager path does not exist, and a message comes first.
    const std::vector<Case> cases = {
        {"no pager anywhere", {{"PAGER", std::nullopt}, {"PATH", folder_.Path()}}, ""},
        {"a pager that cannot start",
         {{"PAGER", folder_.Path() + "/no-such-pager"}},
         "tanglefix: cannot start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TerminalRun run =
            RunOnTerminal({kTanglefix, merged_}, Environment(c.changes));
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 0);
        // The output must start with said; for the empty string find returns 0, so the first case
        // is held only by the tail check.
        EXPECT_EQ(run.output.find(c.said), 0u) << run.output;
        // The last nine bytes are the file's text "same\nold\n", so the text still follows any
        // message.
        EXPECT_EQ(run.output.substr(run.output.size() - 9), "same\nold\n") << run.output;
    }
}

TEST_F(Tanglefix, AConflictShowsTheDifferencesThenWaitsForTheEditorOnTheMergedFile) {
    struct Case {
        const char* name;
        EnvironmentChanges changes;
        std::vector<std::string> editorArguments;  // before the merged file
        int exitCode;
    };
    // VISUAL wins over EDITOR, an editor's extra words come before the merged file, and an editor
    // exiting with 3 makes tanglefix exit with 1.
    const std::vector<Case> cases = {
        {"$EDITOR with an argument",
         {{"EDITOR", kStandIn + " editor --wait"}},
         {"editor", "--wait"},
         0},
        {"$VISUAL before $EDITOR", {{"VISUAL", kStandIn + " visual"}}, {"visual"}, 0},
        {"an editor that fails", {{"STAND_IN_EXIT", "3"}}, {"editor"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed for each case, since each case expects exactly its own two runs in the record.
        std::remove(record_.c_str());
        EnvironmentChanges changes = c.changes;
        changes["PAGER"] = kStandIn + " pager";
        changes["STAND_IN_SLEEP_MS"] = "300";
        const testing::TerminalRun run =
            RunOnTerminal({kTanglefix, merged_, theirs_}, Environment(changes));
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        const std::vector<testing::StandInRun> runs = Runs();
        // The pager starts once with only its own word; the editor gets only merged_, never
        // theirs_.
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].arguments, std::vector<std::string>{"pager"});
        std::vector<std::string> expected = c.editorArguments;
        expected.push_back(merged_);
        EXPECT_EQ(runs[1].arguments, expected);
        // Both values come from the same wall clock. They show that the pager ended before the
        // editor started, and that tanglefix was seen to end only after the editor had.
        EXPECT_LE(runs[0].endedMs, runs[1].startedMs);
        EXPECT_LE(runs[1].endedMs, run.endedMs);
    }
}

TEST_F(Tanglefix, APlainComparisonNeverOpensTheEditor) {
    // These look-alikes hold "x\n": a different suffix in the same folder, and the conflict suffix
    // in another folder.
    WriteBytes(folder_.Path() + "/main.c.orig", "x\n");
    platform::testing::TestFolder elsewhere;
    WriteBytes(elsewhere.Path() + "/main.c.r7", "x\n");
    struct Case {
        const char* name;
        std::string first;
        std::string second;
    };
    // The editor must not open for any of these pairs. The last case shows that the order counts:
    // the conflict file named first is a plain comparison.
    const std::vector<Case> cases = {
        {"two unrelated files", merged_, unrelated_},
        {"a look-alike name", merged_, folder_.Path() + "/main.c.orig"},
        {"a conflict file's name in another folder", merged_, elsewhere.Path() + "/main.c.r7"},
        {"the conflict file first", theirs_, merged_},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TerminalRun run =
            RunOnTerminal({kTanglefix, c.first, c.second}, Environment());
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("+++ " + c.second), std::string::npos) << run.output;
        // PAGER is cat here, so only an editor start could write the record.
        EXPECT_TRUE(Runs().empty());
    }
}

TEST_F(Tanglefix, UsageErrorsAndFailuresAreOneLineWithTheirStatus) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        EnvironmentChanges changes;
        std::string said;
        int exitCode;
    };
    // Usage errors and unreadable files give status 2, and a missing diff program gives 1. A
    // missing file's message ends with the system's error text, while a folder gets its own
    // wording.
    const std::vector<Case> cases = {
        {"no file", {}, {}, "usage: tanglefix FILE | tanglefix FIRST SECOND\n", 2},
        {"three files",
         {merged_, theirs_, unrelated_},
         {},
         "usage: tanglefix FILE | tanglefix FIRST SECOND\n",
         2},
        {"a missing file",
         {merged_, folder_.Path() + "/missing"},
         {},
         "tanglefix: cannot read " + folder_.Path() + "/missing: No such file or directory\n",
         2},
        {"a folder",
         {folder_.Path()},
         {},
         "tanglefix: cannot read " + folder_.Path() + ": it is a folder\n",
         2},
        {"no diff to be found",
         {merged_, unrelated_},
         {{"PATH", folder_.Path()}},
         "tanglefix: cannot find diff\n",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {kTanglefix};
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        const testing::TerminalRun run = RunOnTerminal(arguments, Environment(c.changes));
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.output.find(c.said), 0u) << run.output;
        // Together with the check that the message starts the output, exactly one newline means
        // the message is the whole output.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_TRUE(Runs().empty());
    }
}

}  // namespace
}  // namespace harbrook::tools
