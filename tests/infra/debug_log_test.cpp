#include "infra/debug_log.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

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

    const auto lines = SplitLines(ReadBytes(folder.Path() + "/debuglog.txt"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "earlier line");
    EXPECT_THAT(lines[1], ::testing::EndsWith(": later line"));
}

// Lines far longer than a stdio buffer: a writer that needs several write
// calls for one line lets the lines of other threads cut into it.
TEST(DebugLogTest, LinesOfSeveralThreadsStayWhole) {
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

    const auto lines = SplitLines(ReadBytes(folder.Path() + "/debuglog.txt"));
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLinesEach));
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
    ASSERT_EQ(std::remove(log.c_str()), 0);
    pause();
    library.WriteDebugLog("after removal");
    auto lines = SplitLines(ReadBytes(log));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(": after removal"));

    // Moved away and another file put in its place.
    ASSERT_EQ(std::rename(log.c_str(), moved.c_str()), 0);
    testing::WriteBytes(folder.Path() + "/new.txt", "put in place\n");
    ASSERT_EQ(std::rename((folder.Path() + "/new.txt").c_str(), log.c_str()), 0);
    pause();
    library.WriteDebugLog("after replacement");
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

TEST(FormatDebugTextTest, FormatsLikePrintf) {
    EXPECT_EQ(FormatDebugText("Returning %d", -15), "Returning -15");
    EXPECT_EQ(FormatDebugText("Option <%d>:<%d>", 3, 1), "Option <3>:<1>");
    EXPECT_EQ(FormatDebugText("%s", ""), "");
    const std::string longText(5000, 'x');
    EXPECT_EQ(FormatDebugText("+>> %s", longText.c_str()), "+>> " + longText);
}

}  // namespace
}  // namespace harbrook::infra
