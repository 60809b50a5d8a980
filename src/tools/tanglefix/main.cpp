// tanglefix: the built-in viewer and editor the library starts for its
// built-in tool kind.
//   tanglefix FILE            shows the file through the pager
//   tanglefix FIRST SECOND    shows their unified diff through the pager
// When SECOND is a conflict file Subversion left beside FIRST, the editor is
// then opened on FIRST (the merged file) and waited for.
//
// Exit status: 0 shown (or nothing to show on: no terminal), 1 a program it
// needed failed, 2 a usage error.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/unique_fd.h"
#include "tools/tanglefix/conflict_companion.h"
#include "tools/tanglefix/terminal_programs.h"
#include "tools/tanglefix/unified_diff.h"

namespace harbrook::tanglefix {
namespace {

constexpr int kShown = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

bool OnTerminal() {
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

// Said on standard error when the file cannot be shown. Opened without
// blocking: a named pipe given as a file must not hold the terminal.
bool Readable(const std::string& file) {
    const platform::UniqueFd fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.Valid() || fstat(fd.Get(), &info) != 0) {
        std::cerr << "tanglefix: cannot read " << file << ": " << std::strerror(errno) << "\n";
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        std::cerr << "tanglefix: cannot read " << file << ": it is a folder\n";
        return false;
    }
    return true;
}

// Ctrl-C at the terminal reaches the pager or editor and tanglefix alike;
// tanglefix must stay and wait for them, not leave them behind. A handler
// (not an ignore) keeps the signal's default for the programs it starts.
void StayOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGQUIT, &action, nullptr);
}

int Compare(const std::string& first, const std::string& second) {
    std::string error;
    const std::optional<std::string> differences = UnifiedDiff(first, second, error);
    if (!differences) {
        std::cerr << "tanglefix: " << error << "\n";
        return kFailed;
    }
    if (differences->empty()) {
        std::cout << "No differences between " << first << " and " << second << "\n";
    } else {
        PageText(*differences);
    }
    return kShown;
}

int Run(const std::vector<std::string>& files) {
    if (files.empty() || files.size() > 2) {
        std::cerr << "usage: tanglefix FILE | tanglefix FIRST SECOND\n";
        return kUsage;
    }
    for (const std::string& file : files) {
        if (!Readable(file)) {
            return kUsage;
        }
    }
    StayOnInterrupt();
    if (files.size() == 1) {
        PageFile(files[0]);
        return kShown;
    }
    const int compared = Compare(files[0], files[1]);
    if (!IsConflictCompanion(files[0], files[1])) {
        return compared;
    }
    // The differences are only a help; the merged file is edited even when
    // they could not be shown.
    return EditFile(files[0]) ? compared : kFailed;
}

}  // namespace
}  // namespace harbrook::tanglefix

int main(int argc, char** argv) {
    // The library waits for this program; started where nobody can see or
    // answer it (an IDE without a terminal), it must end at once and quietly,
    // whatever it was given.
    if (!harbrook::tanglefix::OnTerminal()) {
        return 0;
    }
    return harbrook::tanglefix::Run(std::vector<std::string>(argv + 1, argv + argc));
}
