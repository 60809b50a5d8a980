// Watching an open project as an IDE keeps one open: the provider notices
// files removed or renamed outside and offers, as its settings allow, to
// apply them to the repository in its dialogs (on the terminal, or answered
// from a script); files changed on disk show as status events. Ctrl-C, or
// the time given, ends the watch and closes the project.

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "commands.h"
#include "file_walk.h"
#include "interrupt.h"
#include "output_window.h"

namespace harbrook::host {

namespace {

constexpr auto kEventPoll = std::chrono::milliseconds(200);

}  // namespace

int RunWatch(HostState& host, const ParsedArguments& arguments) {
    if (!arguments.operands.empty()) {
        PrintError("watch: no operands (the open project is watched)");
        return kExitUsage;
    }
    std::chrono::seconds limit{0};
    if (arguments.Has("--for")) {
        try {
            size_t used = 0;
            const std::string text = arguments.Value("--for");
            const long seconds = std::stol(text, &used);
            if (used != text.size() || seconds <= 0) throw std::invalid_argument(text);
            limit = std::chrono::seconds(seconds);
        } catch (const std::exception&) {
            PrintError("watch: --for takes a number of seconds above 0");
            return kExitUsage;
        }
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    const std::string project = host.Session().OpenProject()->localPath;
    // The provider watches what it has reported to the IDE: the files are
    // shown first, as an IDE's project window does.
    std::vector<NamedFile> files;
    if (const int code = CollectNamed({project}, files); code != kExitOk) return code;
    if (const int code = PrintStatuses(host, files, false); code != kExitOk) return code;
    PrintLine(stdout, "watching " + DisplayPath(project) + " (Ctrl-C ends)");
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!Interrupted() && (limit.count() == 0 || std::chrono::steady_clock::now() < end)) {
        std::this_thread::sleep_for(kEventPoll);
        size_t drained = 0;
        if (const int code = PrintEvents(host, drained); code != kExitOk && !Interrupted()) {
            return code;
        }
        if (drained != 0) std::fflush(stdout);
    }
    // Ctrl-C is how a watch is meant to end.
    ClearInterrupt();
    PrintLine(stdout, "watch ended");
    return kExitOk;
}

}  // namespace harbrook::host
