#include "infra/debug_log.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "infra_test_support.h"

namespace harbrook::infra {
namespace {

using testing::ProbeLibrary;
using testing::ReadBytes;
using testing::RunProbe;
using testing::ScopedEnv;
using testing::TestFolder;

const std::regex kLine(R"((\d\d):(\d\d):(\d\d)\.(\d\d\d): (.*))");

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(DebugLogTest, WritesTimeStampedLinesBesideTheLibraryThatHoldsTheCode) {
    TestFolder folder;
    ProbeLibrary library(folder.Path());
    ASSERT_TRUE(library.Loaded());

    library.WriteDebugLog("SccGetVersion");
    library.WriteDebugLog("SccQueryInfo\n");
    library.WriteDebugLog(nullptr);
    library.WriteDebugLog("Returning 0");
    library.FlushDebugLog();

    const std::string log = ReadBytes(folder.Path() + "/debuglog.txt");
    const auto lines = SplitLines(log);
    ASSERT_EQ(lines.size(), 4u) << log;
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[0], match, kLine)) << lines[0];
    EXPECT_EQ(match[5], "SccGetVersion");
    // A message ending in a line feed leaves exactly one empty line behind it.
    ASSERT_TRUE(std::regex_match(lines[1], match, kLine)) << lines[1];
    EXPECT_EQ(match[5], "SccQueryInfo");
    EXPECT_EQ(lines[2], "");
    ASSERT_TRUE(std::regex_match(lines[3], match, kLine)) << lines[3];
    EXPECT_EQ(match[5], "Returning 0");
    EXPECT_EQ(log.back(), '\n');
}

TEST(DebugLogTest, AppendsToAnExistingLogAndKeepsErrno) {
    TestFolder folder;
    testing::WriteBytes(folder.Path() + "/debuglog.txt", "earlier line\n");
    ProbeLibrary library(folder.Path());
    ASSERT_TRUE(library.Loaded());

    errno = EACCES;
    library.WriteDebugLog("later line");
    EXPECT_EQ(errno, EACCES);
    library.FlushDebugLog();
    EXPECT_EQ(errno, EACCES);

    const auto lines = SplitLines(ReadBytes(folder.Path() + "/debuglog.txt"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "earlier line");
    EXPECT_THAT(lines[1], ::testing::EndsWith(": later line"));
}

// Lines far longer than a stdio buffer: a writer that needs several write
// calls for one line lets the lines of other threads cut into it. Together
// they are more than one batch holds, so appending threads also write.
TEST(DebugLogTest, LinesOfSeveralThreadsStayWholeAndInOrder) {
    TestFolder folder;
    ProbeLibrary library(folder.Path());
    ASSERT_TRUE(library.Loaded());
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 100;
    constexpr size_t kPayload = 20000;

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&library, t] {
            for (int i = 0; i < kLinesEach; ++i) {
                const std::string message = "T" + std::to_string(t) + "-" + std::to_string(i) +
                                            "-" + std::string(kPayload, static_cast<char>('a' + t));
                library.WriteDebugLog(message.c_str());
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    library.FlushDebugLog();

    const auto lines = SplitLines(ReadBytes(folder.Path() + "/debuglog.txt"));
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLinesEach));
    std::vector<int> nextOf(kThreads, 0);
    std::string lastStamp;
    // The payload is compared as text: the regular expression engine takes
    // a stack frame per character, too many for a sanitizer's stack.
    const std::regex head(R"(\d\d:\d\d:\d\d\.\d\d\d: T(\d)-(\d+)-)");
    std::set<std::string> seen;
    for (const auto& line : lines) {
        std::smatch match;
        ASSERT_TRUE(std::regex_search(line, match, head, std::regex_constants::match_continuous))
            << line.substr(0, 80) << "...";
        const int thread = std::stoi(match[1]);
        EXPECT_EQ(match.suffix().str(), std::string(kPayload, static_cast<char>('a' + thread)));
        seen.insert(match[1].str() + "-" + match[2].str());
        // Each thread's lines in the order it wrote them, and the stamps of
        // all in the order the lines were taken (within one day).
        EXPECT_EQ(std::stoi(match[2]), nextOf[thread]++) << "thread " << thread;
        const std::string stamp = line.substr(0, 12);
        EXPECT_GE(stamp, lastStamp);
        lastStamp = stamp;
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kLinesEach));
}

// The log keeps its file open between lines; a log removed, or replaced by
// another file, while the library runs must still get the next line in the
// file its name then stands for.
TEST(DebugLogTest, TheNextLineGoesToTheFileTheNameNowStandsFor) {
    TestFolder folder;
    ProbeLibrary library(folder.Path());
    ASSERT_TRUE(library.Loaded());
    const std::string log = folder.Path() + "/debuglog.txt";
    const std::string moved = folder.Path() + "/moved.txt";
    // Longer than the log may trust a kept descriptor without looking.
    const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(250)); };

    library.WriteDebugLog("first");
    library.FlushDebugLog();
    ASSERT_EQ(std::remove(log.c_str()), 0);
    pause();
    library.WriteDebugLog("after removal");
    library.FlushDebugLog();
    auto lines = SplitLines(ReadBytes(log));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(": after removal"));

    // Moved away and another file put in its place.
    ASSERT_EQ(std::rename(log.c_str(), moved.c_str()), 0);
    testing::WriteBytes(folder.Path() + "/new.txt", "put in place\n");
    ASSERT_EQ(std::rename((folder.Path() + "/new.txt").c_str(), log.c_str()), 0);
    pause();
    library.WriteDebugLog("after replacement");
    library.FlushDebugLog();
    lines = SplitLines(ReadBytes(log));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "put in place");
    EXPECT_THAT(lines[1], ::testing::EndsWith(": after replacement"));
    EXPECT_EQ(SplitLines(ReadBytes(moved)).size(), 1u);
}

// A program may close descriptors it did not open, and the number then
// comes back for a file of its own: the log must neither write into that file
// nor close it.
TEST(DebugLogTest, ADescriptorClosedBehindItsBackIsLeftToItsNewOwner) {
    TestFolder folder;
    ProbeLibrary library(folder.Path());
    ASSERT_TRUE(library.Loaded());
    const std::string log = folder.Path() + "/debuglog.txt";
    library.WriteDebugLog("first");
    library.FlushDebugLog();

    const auto logPath = std::filesystem::canonical(log);
    int kept = -1;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(entry.path(), ec) == logPath) {
            kept = std::stoi(entry.path().filename().string());
        }
    }
    ASSERT_GE(kept, 0) << "the log keeps no descriptor open";
    const std::string other = folder.Path() + "/other.txt";
    const int opened = ::open(other.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(opened, 0);
    ASSERT_EQ(::dup2(opened, kept), kept);  // closes the log's and takes its number
    ::close(opened);

    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    library.WriteDebugLog("second");
    library.WriteDebugLog("third");
    library.FlushDebugLog();

    EXPECT_EQ(ReadBytes(other), "");
    std::error_code ec;
    EXPECT_EQ(std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(kept), ec),
              std::filesystem::canonical(other))
        << "the log closed a descriptor it no longer owned";
    ::close(kept);
    const auto lines = SplitLines(ReadBytes(log));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[2], ::testing::EndsWith(": third"));
}

// A zone five hours east of UTC without summer time: a log in UTC or in any
// other zone is caught.
TEST(DebugLogTest, StampsTheLocalTime) {
    TestFolder folder;
    ProbeLibrary library(folder.Path());  // the copy the probe program loads
    ASSERT_TRUE(library.Loaded());
    const ScopedEnv zone("TZ", "HBT-5");

    const auto before = std::chrono::system_clock::now();
    const auto run = RunProbe({"log", library.Path(), "stamped"});
    const auto after = std::chrono::system_clock::now();
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const auto lines = SplitLines(ReadBytes(folder.Path() + "/debuglog.txt"));
    ASSERT_EQ(lines.size(), 1u);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[0], match, kLine)) << lines[0];
    const long logged = std::stol(match[1]) * 3600 + std::stol(match[2]) * 60 + std::stol(match[3]);
    auto secondOfDay = [](std::chrono::system_clock::time_point when) {
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
        return static_cast<long>((seconds + 5 * 3600) % 86400);
    };
    const long from = secondOfDay(before);
    const long to = secondOfDay(after);
    if (from <= to) {
        EXPECT_TRUE(logged >= from && logged <= to)
            << lines[0] << " not in [" << from << ", " << to << "]";
    } else {  // the day turned meanwhile
        EXPECT_TRUE(logged >= from || logged <= to) << lines[0];
    }
}

// Root writes into any folder, so the probe program drops to an unprivileged
// user first; the same run into a writable folder shows that it can log.
TEST(DebugLogTest, ALibraryInAFolderItCannotWriteWorksAndLogsNothing) {
    TestFolder writable;
    TestFolder readOnly;
    std::filesystem::permissions(writable.Path(), std::filesystem::perms::all);
    std::filesystem::permissions(
        readOnly.Path(),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
            std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
            std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
        std::filesystem::perm_options::replace);
    // The copies are made while the folders still let us (root) write.
    const std::string writableCopy = writable.Path() + "/libinfra_probe.so";
    const std::string readOnlyCopy = readOnly.Path() + "/libinfra_probe.so";
    std::filesystem::copy_file(INFRA_PROBE_LIB, writableCopy);
    std::filesystem::copy_file(INFRA_PROBE_LIB, readOnlyCopy);

    const auto control = RunProbe({"--as-nobody", "log", writableCopy, "can log"});
    ASSERT_EQ(control.exitCode, 0) << control.errors;
    ASSERT_EQ(control.output, "returned\n");
    EXPECT_THAT(ReadBytes(writable.Path() + "/debuglog.txt"), ::testing::EndsWith(": can log\n"));

    const auto run = RunProbe({"--as-nobody", "log", readOnlyCopy, "cannot log"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output, "returned\n");
    EXPECT_FALSE(std::filesystem::exists(readOnly.Path() + "/debuglog.txt"));
    std::filesystem::permissions(readOnly.Path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

// A line longer than a whole batch is written on its own, after the lines
// taken before it and before those taken after it.
TEST(DebugLogTest, ALineLongerThanABatchStaysWholeAndInOrder) {
    TestFolder folder;
    ProbeLibrary library(folder.Path());
    ASSERT_TRUE(library.Loaded());
    const std::string huge = "huge " + std::string(5u << 20, 'h');

    library.WriteDebugLog("before");
    library.WriteDebugLog(huge.c_str());
    library.WriteDebugLog("after");
    library.FlushDebugLog();

    const auto lines = SplitLines(ReadBytes(folder.Path() + "/debuglog.txt"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(": before"));
    EXPECT_EQ(lines[1].size(), 14 + huge.size());
    EXPECT_TRUE(lines[1].compare(14, std::string::npos, huge) == 0) << lines[1].substr(0, 40);
    EXPECT_THAT(lines[2], ::testing::EndsWith(": after"));
}

// Without a flush a line must still reach the file within 50 ms. The
// machine running the tests is shared and loaded, so one sample may be late
// by a preemption: the median of several must be inside 50 ms, and every
// one must arrive on its own (1 s, far past any gathering but not forever).
TEST(DebugLogTest, ALineIsInTheFileWithinFiftyMilliseconds) {
    TestFolder folder;
    ProbeLibrary library(folder.Path());
    ASSERT_TRUE(library.Loaded());
    const std::string log = folder.Path() + "/debuglog.txt";
    using Clock = std::chrono::steady_clock;
    constexpr int kSamples = 7;

    std::vector<double> delays;
    for (int sample = 0; sample < kSamples; ++sample) {
        const std::string message = "ping " + std::to_string(sample);
        const auto written = Clock::now();
        library.WriteDebugLog(message.c_str());
        bool arrived = false;
        while (!arrived && Clock::now() - written < std::chrono::seconds(1)) {
            arrived = ReadBytes(log).find(": " + message + "\n") != std::string::npos;
            if (!arrived) {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        }
        ASSERT_TRUE(arrived) << message << " never reached the file without a flush";
        delays.push_back(std::chrono::duration<double, std::milli>(Clock::now() - written).count());
    }
    std::sort(delays.begin(), delays.end());
    EXPECT_LE(delays[kSamples / 2], 50.0) << "median of " << ::testing::PrintToString(delays);
}

// A process that dies of a fatal signal outside any fault translation scope
// leaves every line it wrote, and still dies of that signal (the handler
// hands it on). A sanitizer's own handler ends the process by exiting.
TEST(DebugLogTest, AProcessKilledByAFatalSignalLeavesItsLines) {
    struct Case {
        const char* how;
        int signal;
    };
    for (const Case& c : {Case{"segv", SIGSEGV}, Case{"abort", SIGABRT}}) {
        SCOPED_TRACE(c.how);
        TestFolder folder;
        ProbeLibrary library(folder.Path());  // the copy the probe program loads
        ASSERT_TRUE(library.Loaded());

        const auto run = RunProbe({"crash", library.Path(), c.how});

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        EXPECT_TRUE(run.signal == c.signal || (c.signal == SIGSEGV && run.exitCode > 0))
            << run.exitCode << " " << run.signal << run.errors;
#else
        EXPECT_EQ(run.signal, c.signal) << run.exitCode << run.errors;
#endif
        const auto lines = SplitLines(ReadBytes(folder.Path() + "/debuglog.txt"));
        ASSERT_EQ(lines.size(), 100u);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_THAT(lines[i], ::testing::EndsWith(": crash line " + std::to_string(i)));
        }
    }
}

// The log's handler for fatal signals and the platform's fault translation
// each hand on to the one installed before. Whichever came first, a fault
// inside a translation scope still comes back as an exception (the process
// goes on and logs), and one outside still flushes and kills. In child
// processes: the handlers of a library copy are not for a test process to
// keep after the copy is unloaded.
TEST(FaultTranslationWithDebugLogTest, EachHandsOnToTheOtherWhicheverCameFirst) {
    for (const char* order : {"log-first", "scope-first"}) {
        SCOPED_TRACE(order);
        TestFolder folder;
        ProbeLibrary library(folder.Path());
        ASSERT_TRUE(library.Loaded());
        const auto run = RunProbe({"translate", library.Path(), order});
        ASSERT_EQ(run.exitCode, 0) << run.signal << run.errors;
        const auto lines = SplitLines(ReadBytes(folder.Path() + "/debuglog.txt"));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_THAT(lines[0], ::testing::EndsWith(": before the fault"));
        EXPECT_THAT(lines[1], ::testing::EndsWith(": after the fault"));
    }
    TestFolder folder;
    ProbeLibrary library(folder.Path());
    ASSERT_TRUE(library.Loaded());
    const auto run = RunProbe({"crash", library.Path(), "scope-segv"});
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_EQ(run.signal, SIGSEGV) << run.exitCode << run.errors;
#endif
    EXPECT_EQ(SplitLines(ReadBytes(folder.Path() + "/debuglog.txt")).size(), 100u);
}

// The child of fork inherits the lines waiting in its parent: they are the
// parent's to write, once. The child writes its own with a writer of its
// own (it leaves by _exit, which runs no flush).
TEST(DebugLogTest, AForkedChildWritesItsOwnLinesAndNotItsParents) {
    TestFolder folder;
    ProbeLibrary library(folder.Path());
    ASSERT_TRUE(library.Loaded());
    constexpr int kCount = 50;
#if defined(__SANITIZE_THREAD__)
    // The probe's parent has threads (the log's writer) when it forks; the
    // thread sanitizer refuses new threads in such a child unless told.
    const char* options = std::getenv("TSAN_OPTIONS");
    const ScopedEnv afterFork("TSAN_OPTIONS",
                              std::string(options != nullptr ? options : "") + " die_after_fork=0");
#endif

    const auto run = RunProbe({"fork", library.Path(), std::to_string(kCount)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    std::vector<std::string> parent;
    std::vector<std::string> child;
    for (const auto& line : SplitLines(ReadBytes(folder.Path() + "/debuglog.txt"))) {
        const std::string message = line.substr(14);
        (message.rfind("child ", 0) == 0 ? child : parent).push_back(message);
    }
    std::vector<std::string> expectedParent;
    std::vector<std::string> expectedChild;
    for (int i = 0; i < kCount; ++i) {
        expectedParent.push_back("parent line " + std::to_string(i));
        expectedChild.push_back("child line " + std::to_string(i));
    }
    expectedParent.push_back("parent after the child");
    EXPECT_EQ(parent, expectedParent);
    EXPECT_EQ(child, expectedChild);
}

std::vector<std::string> MessagesOf(const std::string& path) {
    std::vector<std::string> messages;
    for (const auto& line : SplitLines(ReadBytes(path))) {
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, kLine)) << "split line: " << line;
        messages.push_back(match[5]);
    }
    return messages;
}

std::string NumberedLine(const char* what, int number) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %04d %s", what, number, "................");
    return text;
}

// Past the bound the file becomes debuglog.old.txt (replacing the one before)
// and a new one begins: never more than two files, and the two hold the
// newest lines, whole, in order, without a gap between them.
TEST(DebugLogTest, PastTheBoundTheLogIsRenamedAndANewOneBegun) {
    TestFolder folder;
    ProbeLibrary library(folder.Path());
    ASSERT_TRUE(library.Loaded());
    constexpr uint64_t kBound = 4096;
    constexpr int kLines = 400;  // about six bounds' worth
    constexpr int kLinesPerBatch = 10;
    library.SetDebugLogBound(kBound);

    for (int i = 0; i < kLines; ++i) {
        library.WriteDebugLog(NumberedLine("bound", i).c_str());
        if (i % kLinesPerBatch == kLinesPerBatch - 1) {
            library.FlushDebugLog();
        }
    }
    library.FlushDebugLog();

    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names,
              (std::set<std::string>{"debuglog.old.txt", "debuglog.txt", "libinfra_probe.so"}));
    const std::string old = folder.Path() + "/debuglog.old.txt";
    const std::string current = folder.Path() + "/debuglog.txt";
    auto messages = MessagesOf(old);
    const auto newer = MessagesOf(current);
    ASSERT_FALSE(messages.empty());
    messages.insert(messages.end(), newer.begin(), newer.end());
    const int first = kLines - static_cast<int>(messages.size());
    EXPECT_GT(first, 0) << "the older files were not replaced";
    for (size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i], NumberedLine("bound", first + static_cast<int>(i)));
    }
    // Renamed once past the bound, by no more than the batch that crossed it.
    const auto batchBytes = static_cast<uintmax_t>(kLinesPerBatch * (14 + 27 + 1));
    EXPECT_GT(std::filesystem::file_size(old), kBound);
    EXPECT_LE(std::filesystem::file_size(old), kBound + batchBytes);
    EXPECT_LE(std::filesystem::file_size(current), kBound + batchBytes);
}

// A reader that follows the log by name (tail -F) goes on in the new file
// after each rename and misses nothing. The lines are paced so that each
// file lives some hundred milliseconds: a file replaced twice before the
// reader looks again is beyond any reader that follows by name.
TEST(DebugLogTest, AReaderFollowingTheNameSeesEveryLineAcrossTheRenames) {
    if (!std::filesystem::exists("/usr/bin/tail")) {
        GTEST_SKIP() << "no tail";
    }
    TestFolder folder;
    ProbeLibrary library(folder.Path());
    ASSERT_TRUE(library.Loaded());
    library.SetDebugLogBound(4096);
    constexpr int kLines = 200;  // about three renames
    const std::string log = folder.Path() + "/debuglog.txt";
    const std::string seen = folder.Path() + "/seen.txt";
    library.WriteDebugLog(NumberedLine("follow", 0).c_str());
    library.FlushDebugLog();

    platform::ProcessOptions options;
    options.stdoutMode = platform::StreamMode::Null;
    options.stderrMode = platform::StreamMode::Null;
    auto tail = platform::Process::StartArgv(
        {"/bin/sh", "-c", "exec /usr/bin/tail -F -n +1 -s 0.05 '" + log + "' > '" + seen + "'"},
        options);
    ASSERT_TRUE(tail.has_value());
    const auto waitFor = [&](const std::string& message) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (ReadBytes(seen).find(": " + message + "\n") != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    };
    ASSERT_TRUE(waitFor(NumberedLine("follow", 0))) << "tail does not follow the log";

    for (int i = 1; i < kLines; ++i) {
        library.WriteDebugLog(NumberedLine("follow", i).c_str());
        library.FlushDebugLog();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const bool sawLast = waitFor(NumberedLine("follow", kLines - 1));
    tail->Kill(SIGTERM);
    tail->Wait(platform::Process::kInfinite);
    ASSERT_TRUE(sawLast);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/debuglog.old.txt"));

    std::vector<std::string> expected;
    for (int i = 0; i < kLines; ++i) {
        expected.push_back(NumberedLine("follow", i));
    }
    EXPECT_EQ(MessagesOf(seen), expected);
}

TEST(FormatDebugTextTest, FormatsLikePrintf) {
    EXPECT_EQ(FormatDebugText("Returning %d", -15), "Returning -15");
    EXPECT_EQ(FormatDebugText("Option <%d>:<%d>", 3, 1), "Option <3>:<1>");
    EXPECT_EQ(FormatDebugText("%s", ""), "");
    const std::string longText(5000, 'x');
    EXPECT_EQ(FormatDebugText("+>> %s", longText.c_str()), "+>> " + longText);
}

}  // namespace
}  // namespace harbrook::infra
