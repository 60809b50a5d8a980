// Which host a process gets, and how links and documents leave it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/unique_fd.h"
#include "ui/host.h"
#include "ui/null_host.h"
#include "ui/scripted_host.h"

namespace harbrook::ui {
namespace {

// Standard input from /dev/null for one test.
class NoTerminal {
  public:
    // Keeps a duplicate of the real standard input in saved_ before dup2 replaces descriptor 0
    // with /dev/null; after dup2 the temporary descriptor may go, since standard input holds its
    // own copy.
    NoTerminal() : saved_(dup(STDIN_FILENO)) {
        const platform::UniqueFd null(open("/dev/null", O_RDONLY | O_CLOEXEC));
        dup2(null.Get(), STDIN_FILENO);
    }
    NoTerminal(const NoTerminal&) = delete;
    NoTerminal& operator=(const NoTerminal&) = delete;
    // Puts the saved descriptor back on standard input, so later tests see the state they started
    // with.
    ~NoTerminal() { dup2(saved_.Get(), STDIN_FILENO); }

  private:
    platform::UniqueFd saved_;
};

TEST(HostChoice, AScriptWinsElseNoTerminalMeansTheNullHost) {
    const NoTerminal noTerminal;
    unsetenv("HARBROOK_UI_SCRIPT");
    // Dropping the host makes the next CurrentHost choose again from the environment and standard
    // input.
    SetHost(nullptr);
    EXPECT_NE(dynamic_cast<NullHost*>(CurrentHost().get()), nullptr);

    const auto folder = platform::TempFolder::Create("hbc");
    ASSERT_TRUE(folder);
    const std::string script = folder->Path() + "/run.script";
    std::ofstream(script) << "box * ok repeat\n";
    setenv("HARBROOK_UI_SCRIPT", script.c_str(), 1);
    SetHost(nullptr);
    auto* scripted = dynamic_cast<ScriptedHost*>(CurrentHost().get());
    // Unset before the assertions, because a failing ASSERT returns from the test and would leave
    // the variable set for the tests after it.
    unsetenv("HARBROOK_UI_SCRIPT");
    ASSERT_NE(scripted, nullptr);
    EXPECT_TRUE(scripted->Failures().empty());
    // Chosen once: the environment is not read again.
    EXPECT_EQ(CurrentHost().get(), scripted);
    SetHost(nullptr);
}

// Polls up to 1000 times, 10 ms apart, so about ten seconds, and accepts only a file that ends in
// a newline and holds "end", the last line the opener script writes; a half-written record is read
// again. Returns false when time runs out.
bool WaitForFile(const std::string& path) {
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in(path);
        std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!content.empty() && content.back() == '\n' &&
            content.find("end") != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(HostChoice, TheDesktopOpenerGetsTheTargetAsOneArgumentWithoutAShell) {
    const auto folder = platform::TempFolder::Create("hbo");
    ASSERT_TRUE(folder);
    const std::string opener = folder->Path() + "/opener";
    const std::string record = folder->Path() + "/seen";
    const std::string planted = folder->Path() + "/planted";
    // The script writes its argument count, its first argument and then "end", one per line, into
    // the record file.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" end > '" << record << "'\n";
    ASSERT_EQ(chmod(opener.c_str(), 0700), 0);

    // Shell syntax in a link taken from a log message stays text.
    const std::string link =
        "https://tracker.example/?id=1;touch " + planted + "&x=$(touch " + planted + ")";
    ASSERT_TRUE(StartDesktopOpener(link, opener));
    ASSERT_TRUE(WaitForFile(record));
    std::ifstream in(record);
    const std::string seen{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(seen, "1\n" + link + "\nend\n");
    // Had any shell parsed the link, the ; or the $( ) would have run touch and created planted.
    EXPECT_NE(access(planted.c_str(), F_OK), 0);

    // What would read as an option of the opener is not passed on.
    EXPECT_FALSE(StartDesktopOpener("--help", opener));
    EXPECT_FALSE(StartDesktopOpener("", opener));
    EXPECT_FALSE(StartDesktopOpener("https://x.example/", folder->Path() + "/missing"));
}

}  // namespace
}  // namespace harbrook::ui
