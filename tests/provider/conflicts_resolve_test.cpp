// ResolveConflict on real text conflicts: the file is cut back to its local
// side, a white-space-only difference needs no tool, and the conflict tool
// gets its command exactly, markers when it understands them, and its
// result split again.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "conflicts_fixture.h"
#include "platform/command_line.h"

namespace harbrook::provider::testing {
namespace {

using Arguments = std::vector<std::string>;

// The three texts differ only in their middle line, so each conflict made from them has one hunk:
// MINE against THEIRS.
const std::string kBase = "one\ntwo\nthree\n";
const std::string kMine = "one\nMINE\nthree\n";
const std::string kTheirs = "one\nTHEIRS\nthree\n";

// Resolving without a launch cuts the merged file back to the local side byte for byte, keeping
// the CRLFs and extra blank lines. The companion files stay untouched, no tool runs and no new
// file is left in the folder.
TEST_F(ConflictTest, PreparingLeavesTheLocalSideByteForByte) {
    const std::string base = "head\r\n\r\nbody\r\n\r\ntail\r\n";
    const std::string mine = "head\r\n\r\nlocal body\r\n\r\n\r\ntail\r\n";
    const std::string theirs = "head\r\n\r\ntheir body\r\n\r\ntail\r\n";
    const Conflict conflict = MakeConflict("my notes.txt", base, mine, theirs);
    // A file of the user's that a fixed scratch name would take.
    WriteFile(conflict.merged + ".temp", "the user's own\n");
    UseToolCommand(STAND_IN_PROGRAM, "%merged %theirs");
    const DebugLogTail log;

    EXPECT_TRUE(Resolve(conflict.merged, false));

    EXPECT_EQ(ReadBytes(conflict.merged), mine);
    EXPECT_EQ(ReadBytes(conflict.mine), mine);
    EXPECT_EQ(ReadBytes(conflict.theirs), theirs);
    EXPECT_EQ(ReadBytes(conflict.base), base);
    EXPECT_EQ(ReadBytes(conflict.merged + ".temp"), "the user's own\n");
    EXPECT_TRUE(Runs().empty());
    // The full listing proves that resolving left no scratch file behind, beside the user's own
    // ".temp" file.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(WorkingCopy())) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{".svn", "a.txt", "b.txt", "c.txt", "d.txt", "e.txt",
                                            "sub", "my notes.txt", "my notes.txt.temp",
                                            infra::PathParts(conflict.base).Name(),
                                            infra::PathParts(conflict.theirs).Name(),
                                            infra::PathParts(conflict.mine).Name()}));
    // The output line has no space after the colon, while the debug-log line does.
    EXPECT_EQ(Written("Launching conflict editor for :" + conflict.merged), 1u);
    const auto lines = log.Lines();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "Launching conflict editor for : " + conflict.merged),
        lines.end());
}

// Mine and theirs differ only in white space. Both calls return false and run no tool. The second
// call, made with a launch, adds no second skip line, and the merged file keeps mine's bytes.
TEST_F(ConflictTest, AWhiteSpaceOnlyDifferenceNeedsNoTool) {
    const std::string mine = "one\n  two  more\n\n\nthree\n";
    const Conflict conflict =
        MakeConflict("a.txt", "one\ntwo\nthree\n", mine, "one\ntwo more\nthree\n");
    UseToolCommand(STAND_IN_PROGRAM, "%merged %theirs");

    EXPECT_FALSE(Resolve(conflict.merged, false));
    EXPECT_EQ(Written("No real difference detected, skipping..."), 1u);
    EXPECT_EQ(ReadBytes(conflict.merged), mine);

    EXPECT_FALSE(Resolve(conflict.merged, true));
    EXPECT_EQ(Written("No real difference detected, skipping..."), 1u);
    EXPECT_TRUE(Runs().empty());
}

TEST_F(ConflictTest, MarkersTheToolLeavesMakeMergedTheUserSideAndTheirsTheOther) {
    const Conflict conflict = MakeConflict("a.txt", kBase, kMine, kTheirs);
    UseToolCommand(STAND_IN_PROGRAM, "%merged %theirs");
    // The conflict launch waits even where compare and view launches do not.
    Set(infra::settings::kNonModalViewCompare, "1");
    setenv("STAND_IN_SLEEP_MS", "300", 1);
    setenv("STAND_IN_WRITE_FILE", conflict.merged.c_str(), 1);
    setenv("STAND_IN_WRITE_TEXT", "one\n<<<<<<< mine\nUSER\n=======\nOTHER\n>>>>>>> theirs\nend\n",
           1);

    EXPECT_TRUE(Resolve(conflict.merged, true));

    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].arguments, (Arguments{conflict.merged, conflict.theirs}));
    EXPECT_EQ(ReadBytes(conflict.merged), "one\nUSER\nend\n");
    EXPECT_EQ(ReadBytes(conflict.theirs), "one\nOTHER\nend\n");
    EXPECT_EQ(ReadBytes(conflict.mine), "one\nUSER\nend\n");
    EXPECT_EQ(ReadBytes(conflict.base), kBase);
}

TEST_F(ConflictTest, AToolThatKnowsMarkersIsHandedThemTwoWay) {
    const Conflict conflict = MakeConflict("a.txt", kBase, kMine, kTheirs);
    UseToolCommand(STAND_IN_PROGRAM, "%merged %theirs");
    const std::string handed = Folder() + "/handed";
    setenv("STAND_IN_COPY_FROM", conflict.merged.c_str(), 1);
    setenv("STAND_IN_COPY_TO", handed.c_str(), 1);
    struct Case {
        const char* setting;
        std::string expected;
    };
    const Case cases[] = {
        {"0", kMine},
        {"1", "one\n<<<<<<< " + conflict.merged + "\nMINE\n=======\nTHEIRS\n>>>>>>> " +
                  conflict.theirs + "\nthree\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        Set(infra::settings::kConflictEditorSupportsMarkers, c.setting);
        EXPECT_TRUE(Resolve(conflict.merged, true));
        EXPECT_EQ(ReadBytes(handed), c.expected);
        // The tool changed nothing: the split gives both sides back.
        EXPECT_EQ(ReadBytes(conflict.merged), kMine);
        EXPECT_EQ(ReadBytes(conflict.theirs), kTheirs);
        EXPECT_EQ(ReadBytes(conflict.mine), kMine);
    }
}

// A command that has its own placeholder ignores the parameters. A quoted program alone is joined
// to the parameters. If no placeholder appears anywhere, merged and theirs are appended. Every
// placeholder is replaced as one whole argument, even when the file name contains a space.
TEST_F(ConflictTest, CommandFormsReachTheToolExactly) {
    const Conflict c = MakeConflict("my file.txt", kBase, kMine, kTheirs);
    const std::string program = STAND_IN_PROGRAM;
    struct Case {
        const char* name;
        std::string command;
        std::string parameters;
        Arguments expected;
    };
    const std::vector<Case> cases = {
        {"a whole command, its parameters ignored",
         "\"" + program + "\" --merged=%merged",
         "%theirs ignored",
         {"--merged=" + c.merged}},
        {"a quoted program joined to its parameters",
         "\"" + program + "\"",
         "%merged %theirs",
         {c.merged, c.theirs}},
        {"no placeholder: merged and theirs appended", program, "-x", {"-x", c.merged, c.theirs}},
        {"a quoted program alone", "\"" + program + "\"", "", {c.merged, c.theirs}},
        {"every placeholder",
         program,
         "/base:%base /mine:%mine /theirs:%theirs /merged:%merged %base_rev %theirs_rev "
         "%file_name",
         {"/base:" + c.base, "/mine:" + c.mine, "/theirs:" + c.theirs, "/merged:" + c.merged,
          c.baseRevision, c.theirsRevision, "my file.txt"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        UseToolCommand(test.command, test.parameters);
        // Runs accumulate across cases, so each case checks for exactly one new run.
        const size_t before = Runs().size();
        const DebugLogTail log;
        EXPECT_TRUE(Resolve(c.merged, true));
        const auto runs = Runs();
        ASSERT_EQ(runs.size(), before + 1);
        EXPECT_EQ(runs.back().arguments, test.expected);
        // The debug log must hold the whole command line, program first, as JoinCommandLine joins
        // it.
        Arguments command{program};
        command.insert(command.end(), test.expected.begin(), test.expected.end());
        const auto lines = log.Lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "Run command line => " + platform::JoinCommandLine(command)),
                  lines.end());
    }
}

// A tool setting of "0" or empty selects the built-in tool, whose program here comes from
// HARBROOK_TANGLEFIX; it gets merged and theirs. Any other value fails with "Unknown compare tool"
// and starts nothing.
TEST_F(ConflictTest, TheBuiltInToolGetsMergedAndTheirs) {
    const Conflict conflict = MakeConflict("a.txt", kBase, kMine, kTheirs);
    setenv("HARBROOK_TANGLEFIX", STAND_IN_PROGRAM, 1);
    for (const char* kind : {"0", ""}) {
        SCOPED_TRACE(kind);
        Set(infra::settings::kConfTool, kind);
        const size_t before = Runs().size();
        EXPECT_TRUE(Resolve(conflict.merged, true));
        const auto runs = Runs();
        ASSERT_EQ(runs.size(), before + 1);
        EXPECT_EQ(runs.back().arguments, (Arguments{conflict.merged, conflict.theirs}));
    }

    Set(infra::settings::kConfTool, "x");
    const size_t before = Runs().size();
    EXPECT_FALSE(Resolve(conflict.merged, true));
    EXPECT_EQ(LastErrorText(), "Unknown compare tool");
    EXPECT_EQ(Runs().size(), before);
}

// A merged file left at 0444 still gets mine's content and ends with mode 0644.
TEST_F(ConflictTest, AReadOnlyMergedFileIsMadeWritable) {
    const Conflict conflict = MakeConflict("a.txt", kBase, kMine, kTheirs);
    ASSERT_EQ(chmod(conflict.merged.c_str(), 0444), 0);

    EXPECT_TRUE(Resolve(conflict.merged, false));

    EXPECT_EQ(ReadBytes(conflict.merged), kMine);
    struct stat info {};
    ASSERT_EQ(stat(conflict.merged.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// A property conflict (a .prej file and no text markers) fails with the client's "has no text
// conflict" error. The file's content, the tool runs and the "C" status all stay as they were.
TEST_F(ConflictTest, APropertyConflictFailsWithTheClientsWordsAndTouchesNothing) {
    Alice({"propset", "-q", "colour", "red", InOther("b.txt")});
    Alice({"commit", "-q", "-m", "red", OtherCopy()});
    Alice({"propset", "-q", "colour", "blue", InWc("b.txt")});
    Alice({"update", "-q", "--accept", "postpone", WorkingCopy()});
    ASSERT_TRUE(component::testing::Exists(InWc("b.txt.prej")));
    UseToolCommand(STAND_IN_PROGRAM, "%merged %theirs");

    EXPECT_FALSE(Resolve(InWc("b.txt"), true));

    EXPECT_TRUE(LastErrorText().starts_with("COM.SvnClient.Error, HRESULT=0x")) << LastErrorText();
    EXPECT_NE(LastErrorText().find("has no text conflict"), std::string::npos) << LastErrorText();
    EXPECT_EQ(ReadBytes(InWc("b.txt")), "b line\n");
    EXPECT_TRUE(Runs().empty());
    EXPECT_NE(Svn({"status", InWc("b.txt")}).find(" C "), std::string::npos);
}

// For both marker settings, a missing program fails with "Cannot start <path>: ", and the files
// still hold the split: mine in merged, theirs in theirs.
TEST_F(ConflictTest, AToolThatCannotStartIsAFailureThatKeepsTheSplit) {
    const Conflict conflict = MakeConflict("a.txt", kBase, kMine, kTheirs);
    const std::string missing = Folder() + "/no such tool";
    UseToolCommand(missing, "%merged %theirs");
    for (const char* markers : {"0", "1"}) {
        SCOPED_TRACE(markers);
        Set(infra::settings::kConflictEditorSupportsMarkers, markers);

        EXPECT_FALSE(Resolve(conflict.merged, true));

        EXPECT_TRUE(LastErrorText().starts_with("Cannot start " + missing + ": "))
            << LastErrorText();
        EXPECT_EQ(ReadBytes(conflict.merged), kMine);
        EXPECT_EQ(ReadBytes(conflict.theirs), kTheirs);
        EXPECT_EQ(ReadBytes(conflict.mine), kMine);
    }
}

// Two spaces against one and an extra blank line count as equal, and the call succeeds. A missing
// second file makes the call fail, with its path in the last error text.
TEST_F(ProviderTest, FilesDifferAnswersOrSaysWhyNot) {
    const auto provider = MakeProvider();
    const std::string first = Folder() + "/first";
    component::testing::WriteFile(first, "a  b\n");
    component::testing::WriteFile(Folder() + "/second", "a b\n\n");
    bool equal = false;
    EXPECT_TRUE(provider->FilesDiffer(first, Folder() + "/second", equal));
    EXPECT_TRUE(equal);

    EXPECT_FALSE(provider->FilesDiffer(first, Folder() + "/missing", equal));
    EXPECT_NE(LastErrorText().find(Folder() + "/missing"), std::string::npos) << LastErrorText();
}

}  // namespace
}  // namespace harbrook::provider::testing
