/*
 * Runs GNU diff in unified mode on two files and hands back what it printed, or a reason why it
 * could not. The child gets no input and both its output streams are piped, so diff's own messages
 * can become the error text.
 */
#include "tools/tanglefix/unified_diff.h"

#include "platform/process.h"
#include "tools/outside_programs.h"

namespace harbrook::tanglefix {

std::optional<std::string> UnifiedDiff(const std::string& first, const std::string& second,
                                       std::string& error) {
    const std::string diff = tools::GnuProgramPath("diff");
    if (diff.empty()) {
        error = "cannot find diff";
        return std::nullopt;
    }
    platform::ProcessOptions options;
    options.stdinMode = platform::StreamMode::Null;
    options.stdoutMode = platform::StreamMode::Pipe;
    options.stderrMode = platform::StreamMode::Pipe;
    // "--" keeps a file named "-x" a file.
    std::optional<platform::Process> process =
        platform::Process::StartArgv({diff, "-u", "--", first, second}, options, &error);
    if (!process) {
        return std::nullopt;
    }
    // No time limit: the call blocks until diff ends, and only then are the status and the piped
    // streams read.
    process->Wait(platform::Process::kInfinite);
    const platform::ExitStatus status = process->Status().value_or(platform::ExitStatus{});
    // 0: equal, 1: different; anything else is trouble.
    if (!status.exited || status.code > 1) {
        // Prefers diff's own message, with trailing newlines stripped so it fits on one line of a
        // report; an empty stderr falls back to "<diff path> failed".
        error = process->Errors().empty() ? diff + " failed" : process->Errors();
        while (!error.empty() && error.back() == '\n') {
            error.pop_back();
        }
        return std::nullopt;
    }
    return process->Output();
}

}  // namespace harbrook::tanglefix
