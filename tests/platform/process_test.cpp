/*
 * Runs real child processes through Process::Start and checks how the process layer splits command
 * lines without a shell, searches PATH, applies the working folder, feeds and drains pipes,
 * reports exit status, waits with a timeout, kills, and still reaps children whose Process was
 * destroyed. Most tests go through RunToEnd, which starts a line and waits up to kGenerousMs, then
 * read the captured Output, Errors and Status. Capture pipes both output streams; stdin is piped
 * only when a test asks for it. FindProgram is checked separately against a PATH built from
 * temporary folders.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/command_line.h"
#include "test_files.h"

namespace harbrook::platform {
namespace {

namespace fs = std::filesystem;

// Sixty seconds, so only a hung child, not a slow machine, makes a wait fail.
constexpr uint32_t kGenerousMs = 60000;

using TempDir = testing::TestFolder;

// Names come in whatever order the directory iterator yields; only emptiness is checked.
std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Splits output where every argument ends in a NUL: "a\0\0b\0" gives {"a", "", "b"}, so an empty
// argument shows up as an empty part.
std::vector<std::string> SplitAtNul(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t nul; (nul = text.find('\0', begin)) != std::string::npos; begin = nul + 1) {
        parts.push_back(text.substr(begin, nul - begin));
    }
    // Text after the last NUL is not put in parts, so it is flagged here rather than lost
    // silently.
    EXPECT_EQ(begin, text.size()) << "output does not end with a NUL";
    return parts;
}

ProcessOptions Capture() {
    ProcessOptions options;
    options.stdoutMode = StreamMode::Pipe;
    options.stderrMode = StreamMode::Pipe;
    return options;
}

// Runs the command line to its end; nothing when it did not start or end.
std::optional<Process> RunToEnd(const std::string& commandLine, const ProcessOptions& options) {
    std::string error;
    auto started = Process::Start(commandLine, options, &error);
    EXPECT_TRUE(started.has_value()) << commandLine << ": " << error;
    // A child that started but did not end in time is reported and dropped; when Start failed, the
    // empty optional is returned as is.
    if (started && !started->Wait(kGenerousMs)) {
        ADD_FAILURE() << commandLine << " did not end";
        return std::nullopt;
    }
    return started;
}

TEST(ProcessStart, ArgumentsReachTheChildUninterpreted) {
    TempDir folder;
    ASSERT_FALSE(folder.Path().empty());
    // Each string is something a shell would act on: word splitting, quotes, command substitution,
    // pipes, globbing, variables, backticks, operators, redirection, tilde, an empty argument, and
    // an embedded tab and newline.
    const std::vector<std::string> awkward = {
        "a b",         R"("quoted")", "; touch pwned", "$(touch pwned)",
        "| tee piped", "*",           "$HOME",         "`touch tick`",
        "&&",          ">out",        "2>err",         "",
        "tab\ti",      R"(back\)",    "it's",          "%d %s",
        "~",           "a\nb",
    };
    // printf reuses its format for every remaining argument, so %s\0 prints each one followed by a
    // NUL.
    std::vector<std::string> arguments = {"/usr/bin/printf", R"(%s\0)"};
    arguments.insert(arguments.end(), awkward.begin(), awkward.end());
    ProcessOptions options = Capture();
    // A shell would touch or redirect into this folder, so its emptiness at the end is the
    // evidence that none ran.
    options.workingFolder = folder.Path();

    // JoinCommandLine quotes the vector so that Start splits it back into exactly the same
    // arguments.
    auto joined = RunToEnd(JoinCommandLine(arguments), options);
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(SplitAtNul(joined->Output()), awkward);
    EXPECT_EQ(joined->Errors(), "");

    // The same written by hand, as a tool template would be.
    auto written = RunToEnd(
        R"(/usr/bin/printf "%s\0" "a b" "say \"hi\"" ;echo >out $(ls) * "C:\dir\\")", options);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(SplitAtNul(written->Output()),
              (std::vector<std::string>{"a b", R"(say "hi")", ";echo", ">out", "$(ls)", "*",
                                        R"(C:\dir\)"}));

    // Nothing was touched or redirected, so the working folder stays empty.
    EXPECT_TRUE(EntriesOf(folder.Path()).empty()) << "a shell ran something";
}

TEST(ProcessStart, SearchesPathForABareProgramName) {
    // The bare name is looked up on PATH, and the quoted words stay one argument.
    auto process = RunToEnd(R"(printf "%s-%s" one "two three")", Capture());
    ASSERT_TRUE(process.has_value());
    EXPECT_EQ(process->Output(), "one-two three");
    ASSERT_TRUE(process->Status().has_value());
    EXPECT_TRUE(process->Status()->exited);
}

TEST(ProcessStart, FailuresAreReportedNotThrown) {
    TempDir folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string notExecutable = folder.Path() + "/plain.txt";
    std::ofstream(notExecutable) << "text\n";
    // No execute bit, so exec fails with permission denied.
    ASSERT_EQ(chmod(notExecutable.c_str(), 0644), 0);

    struct Case {
        std::string commandLine;
        std::string workingFolder;
        std::string expected;  // part of the error text
    };
    // Each case fails a different way: a missing path, a name on no PATH entry, a file without
    // execute permission, a missing working folder, a working folder that is a file, and a line of
    // only spaces.
    const Case cases[] = {
        {"/nonexistent/harbrook/tool a", "", "No such file or directory"},
        {"harbrook-no-such-program-anywhere a", "", "No such file or directory"},
        {"\"" + notExecutable + "\"", "", "Permission denied"},
        {"/bin/true", folder.Path() + "/missing", "No such file or directory"},
        {"/bin/true", notExecutable, "Not a directory"},
        {"   ", "", "no program"},
    };
    for (const auto& c : cases) {
        ProcessOptions options;
        options.workingFolder = c.workingFolder;
        std::string error;
        const auto started = Process::Start(c.commandLine, options, &error);
        EXPECT_FALSE(started.has_value()) << c.commandLine;
        // Only a substring is checked, so the rest of the message is free to vary.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.commandLine << " gave: " << error;
    }
}

TEST(ProcessStart, HonoursTheWorkingFolder) {
    TempDir work;
    TempDir callers;
    ASSERT_FALSE(work.Path().empty());
    ASSERT_FALSE(callers.Path().empty());
    ProcessOptions options = Capture();
    options.workingFolder = work.Path();

    auto pwd = RunToEnd("/bin/pwd", options);
    ASSERT_TRUE(pwd.has_value());
    // Compared canonically so a symbolic link in the temporary path does not matter.
    EXPECT_EQ(pwd->Output(), fs::canonical(work.Path()).string() + "\n");

    // A relative program path is the caller's, not the working folder's.
    ASSERT_EQ(symlink("/usr/bin/printf", (callers.Path() + "/tool").c_str()), 0);
    char previous[PATH_MAX];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(callers.Path().c_str()), 0);
    std::string error;
    auto tool = Process::Start("./tool relative", options, &error);
    // The caller's directory is restored before any assertion could return early.
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_TRUE(tool.has_value()) << error;
    EXPECT_TRUE(tool->Wait(kGenerousMs));
    EXPECT_EQ(tool->Output(), "relative");
}

TEST(ProcessPipes, PipedInputReachesTheChild) {
    // More than a pipe holds, so input and output must be served together.
    std::string input;
    // Numbered lines past 3 MiB, far beyond a pipe buffer; distinct lines would show loss or
    // reordering.
    for (int line = 0; input.size() < 3 * 1024 * 1024; ++line) {
        input += "line " + std::to_string(line) + "\n";
    }
    ProcessOptions options = Capture();
    options.stdinMode = StreamMode::Pipe;
    options.input = input;
    auto cat = RunToEnd("/bin/cat", options);
    ASSERT_TRUE(cat.has_value());
    EXPECT_EQ(cat->Output().size(), input.size());
    // Compared with == so a mismatch does not print megabytes of text.
    EXPECT_TRUE(cat->Output() == input);
}

TEST(ProcessPipes, LargeOutputOnBothStreamsDoesNotBlock) {
    // stderr fills first while stdout is written at the same time.
    constexpr std::size_t kSize = 4 * 1000 * 1000;
    // Each stream gets 4,000,000 zero bytes at the same time, so the parent must drain both pipes
    // together or the child blocks on the full one.
    const std::string script = "head -c " + std::to_string(kSize) + " /dev/zero & head -c " +
                               std::to_string(kSize) + " /dev/zero >&2; wait";
    // JoinCommandLine keeps the whole script as the single argument after -c.
    auto process = RunToEnd(JoinCommandLine({"/bin/sh", "-c", script}), Capture());
    ASSERT_TRUE(process.has_value());
    EXPECT_EQ(process->Output().size(), kSize);
    EXPECT_EQ(process->Errors().size(), kSize);
    ASSERT_TRUE(process->Status().has_value());
    EXPECT_TRUE(process->Status()->exited);
    EXPECT_EQ(process->Status()->code, 0);
}

TEST(ProcessPipes, ChildGetsOnlyItsStandardStreams) {
    // A descriptor the host left inheritable must not reach the child either.
    const int stray = open("/dev/null", O_RDONLY);
    ASSERT_GE(stray, 0);
    ProcessOptions options = Capture();
    options.stdinMode = StreamMode::Pipe;
    // Piping all three standard streams means descriptors 0 to 2 in the child are the layer's own
    // pipes.
    options.input = "kept open until written";
    auto ls = RunToEnd("/bin/ls /proc/self/fd", options);
    ASSERT_TRUE(ls.has_value());
    // Closed only after the child ended, so it stayed open for the whole start.
    close(stray);
    EXPECT_EQ(ls->Output(), "0\n1\n2\n3\n");  // 3 is the listing's own descriptor
}

TEST(ProcessPipes, NullInputEndsAReader) {
    ProcessOptions options = Capture();
    // The null device gives cat end of input at once, so it exits 0 with no output instead of
    // waiting.
    options.stdinMode = StreamMode::Null;
    auto cat = RunToEnd("/bin/cat", options);
    ASSERT_TRUE(cat.has_value());
    EXPECT_EQ(cat->Output(), "");
    ASSERT_TRUE(cat->Status().has_value());
    EXPECT_EQ(cat->Status()->code, 0);
}

TEST(ProcessPipes, InputTheChildLeavesUnreadDoesNotEndTheHost) {
    ProcessOptions options;
    options.stdinMode = StreamMode::Pipe;
    // Four MiB cannot fit in the pipe before the child closes its end, so writes must meet the
    // closed pipe.
    options.input.assign(4 * 1024 * 1024, 'x');
    // The child closes its input and lives on, so the rest of the input meets
    // a pipe without reader; a SIGPIPE from that write would end this binary.
    auto process = RunToEnd(R"(/bin/sh -c "exec 0<&-; exec /bin/sleep 0.3")", options);
    ASSERT_TRUE(process.has_value());
    ASSERT_TRUE(process->Status().has_value());
    EXPECT_EQ(process->Status()->code, 0);
}

TEST(ProcessPipes, ChildDoesNotInheritAnIgnoredSigpipe) {
    // The host ignoring SIGPIPE must not pass to the child, which should start with the default
    // action.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGPIPE, &ignore, &previous), 0);
    // With SIGPIPE ignored, yes would complain about the closed pipe instead of ending.
    auto process = RunToEnd(R"(/bin/sh -c "yes | head -n 1")", Capture());
    // Restored before any assertion so a failure cannot leave SIGPIPE ignored for later tests.
    sigaction(SIGPIPE, &previous, nullptr);
    ASSERT_TRUE(process.has_value());
    // head takes one line and exits, yes then dies silently of SIGPIPE, so stderr stays empty.
    EXPECT_EQ(process->Output(), "y\n");
    EXPECT_EQ(process->Errors(), "");
}

TEST(ProcessExit, ReportsExitCodeAndSignal) {
    struct Case {
        const char* commandLine;
        bool exited;
        int code;
        int signal;
    };
    // exit 7 is a normal exit with code 7; kill -TERM $$ makes the shell signal itself, so exited
    // is false and code stays 0.
    const Case cases[] = {
        {"/bin/true", true, 0, 0},
        {R"(/bin/sh -c "exit 7")", true, 7, 0},
        {R"(/bin/sh -c "kill -TERM $$")", false, 0, SIGTERM},
    };
    for (const auto& c : cases) {
        // Default options capture nothing; only the status is checked.
        auto process = RunToEnd(c.commandLine, {});
        ASSERT_TRUE(process.has_value());
        ASSERT_TRUE(process->Status().has_value()) << c.commandLine;
        EXPECT_EQ(process->Status()->exited, c.exited) << c.commandLine;
        EXPECT_EQ(process->Status()->code, c.code) << c.commandLine;
        EXPECT_EQ(process->Status()->signal, c.signal) << c.commandLine;
        EXPECT_FALSE(process->Running());
    }
}

TEST(ProcessWait, CallsBetweenPollsTimesOutAndKills) {
    auto sleeper = Process::Start("/bin/sleep 30");
    ASSERT_TRUE(sleeper.has_value());
    int calls = 0;
    // Wait returns false on timeout and calls the callback between polls; at least two calls
    // within 300 ms show it is polled repeatedly.
    EXPECT_FALSE(sleeper->Wait(300, [&] { ++calls; }));
    EXPECT_GE(calls, 2);
    EXPECT_TRUE(sleeper->Running());
    EXPECT_FALSE(sleeper->Status().has_value());
    // A zero timeout only checks, returning false at once for a running child.
    EXPECT_FALSE(sleeper->Wait(0));

    EXPECT_TRUE(sleeper->Kill());
    EXPECT_TRUE(sleeper->Wait(kGenerousMs));
    ASSERT_TRUE(sleeper->Status().has_value());
    EXPECT_FALSE(sleeper->Status()->exited);
    EXPECT_EQ(sleeper->Status()->signal, SIGKILL);
    EXPECT_FALSE(sleeper->Kill()) << "a collected pid may be someone else's";
}

// Reads the state letter from /proc/<pid>/stat; the command name in parentheses may hold spaces or
// ')', so the letter is taken two characters after the last ')': "123 (sleep) S ..." gives 'S'. A
// missing or too short file gives NUL.
char ProcessState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? '\0' : text[close + 2];
}

TEST(ProcessLifetime, DestroyingNeitherKillsNorLeavesAZombie) {
    pid_t pid = -1;
    {
        auto started = Process::Start("/bin/sleep 1");
        ASSERT_TRUE(started.has_value());
        // The moved-from Process keeps pid -1 and counts as finished, so Wait(0) on it is true.
        Process owner = std::move(*started);
        EXPECT_EQ(started->Pid(), -1);
        EXPECT_TRUE(started->Wait(0));
        pid = owner.Pid();
        ASSERT_GT(pid, 0);
    }
    // After owner is destroyed the child still runs or sleeps: it was not killed and is not a
    // zombie.
    const char state = ProcessState(pid);
    EXPECT_TRUE(state == 'S' || state == 'R') << "state " << state;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Signal 0 only tests existence; ESRCH means the pid is gone, which happens only once the
    // exited child has been reaped, since a zombie still answers.
    while (!(kill(pid, 0) != 0 && errno == ESRCH) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(kill(pid, 0) != 0 && errno == ESRCH)
        << "child not collected, state " << ProcessState(pid);
}

TEST(FindProgram, PrefersTheFolderThenPath) {
    TempDir preferred;
    TempDir first;
    TempDir second;
    ASSERT_FALSE(preferred.Path().empty());
    // The ASSERT inside the lambda ends only the lambda, not the test.
    const auto makeFile = [](const std::string& path, mode_t mode) {
        std::ofstream(path) << "#!/bin/sh\n";
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    };
    makeFile(preferred.Path() + "/tool", 0755);
    makeFile(preferred.Path() + "/plain", 0644);
    // plain in first cannot run, so the search must go on to the one in second.
    makeFile(first.Path() + "/plain", 0644);
    makeFile(second.Path() + "/plain", 0755);
    makeFile(second.Path() + "/tool", 0755);

    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath != nullptr ? oldPath : "";
    // PATH holds only the two folders so no system program can match.
    setenv("PATH", (first.Path() + ":" + second.Path()).c_str(), 1);
    const std::string tool = FindProgram("tool", preferred.Path());
    const std::string plain = FindProgram("plain", preferred.Path());
    // An empty preferred folder leaves PATH as the only place searched.
    const std::string onlyPath = FindProgram("tool", "");
    const std::string missing = FindProgram("absent", preferred.Path());
    // Restored before the expectations so a failure cannot leave PATH replaced.
    setenv("PATH", saved.c_str(), 1);

    EXPECT_EQ(tool, preferred.Path() + "/tool");
    EXPECT_EQ(plain, second.Path() + "/plain") << "a file that cannot run is passed over";
    EXPECT_EQ(onlyPath, second.Path() + "/tool");
    EXPECT_EQ(missing, "");
    // An absolute path comes back unchanged.
    EXPECT_EQ(FindProgram("/bin/sh", preferred.Path()), "/bin/sh");
}

}  // namespace
}  // namespace harbrook::platform
