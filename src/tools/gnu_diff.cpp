/*
 * Runs the GNU diff tools that GnuProgramPath finds as child processes and turns their exit status
 * into an answer or an error text. RunGnuDiffProgram gives the child no input, pipes both of its
 * outputs and waits without a limit. It maps exits 0 and 1 to a result and anything else to a
 * reason. FilesDiffer uses it to compare two files while ignoring white space.
 */
#include "tools/gnu_diff.h"

#include "infra/texts.h"
#include "platform/files.h"
#include "platform/process.h"
#include "tools/outside_programs.h"

namespace harbrook::tools {
namespace {

// The first line of what the program said about its failure.
std::string FirstLine(const std::string& text) {
    // find_first_of gives npos when the text has no line break, and substr then keeps the whole
    // text.
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        line.pop_back();
    }
    return line;
}

}  // namespace

bool RunGnuDiffProgram(const std::string& name, const std::vector<std::string>& arguments,
                       bool& different, std::string& output, std::string& error) {
    const std::string program = GnuProgramPath(name);
    if (program.empty()) {
        error = infra::Tr("Cannot start ") + name + ": " + infra::Tr("program not found");
        return false;
    }
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    platform::ProcessOptions options;
    options.stdinMode = platform::StreamMode::Null;
    options.stdoutMode = platform::StreamMode::Pipe;
    options.stderrMode = platform::StreamMode::Pipe;
    std::string reason;
    std::optional<platform::Process> child =
        platform::Process::StartArgv(command, options, &reason);
    if (!child) {
        error = infra::Tr("Cannot start ") + program + ": " + reason;
        return false;
    }
    child->Wait(platform::Process::kInfinite);
    const std::optional<platform::ExitStatus> status = child->Status();
    // A missing status, an end by signal or an exit above 1 is a failure. The reason is the first
    // line the program wrote to standard error; failing that, the signal; failing that, the exit
    // code, or -1 when no status was read.
    if (!status || !status->exited || status->code > 1) {
        const std::string said = FirstLine(child->Errors());
        error = !said.empty()                   ? said
                : status && status->signal != 0 ? program + ": " + infra::Tr("ended by signal ") +
                                                      std::to_string(status->signal)
                                                : program + ": " + infra::Tr("ended with code ") +
                                                      std::to_string(status ? status->code : -1);
        return false;
    }
    different = status->code == 1;
    output = child->Output();
    return true;
}

bool FilesDiffer(const std::string& first, const std::string& second, bool& equal,
                 std::string& error) {
    for (const std::string* file : {&first, &second}) {
        // A file whose read-only state cannot be told is treated as writable, and SetReadOnly's
        // result is not checked.
        if (platform::IsReadOnly(*file).value_or(false)) {
            platform::SetReadOnly(*file, false);
        }
    }
    bool different = false;
    std::string output;
    // -b, -B and -w ignore changes in the amount of white space, changes in blank lines, and all
    // white space. "--" keeps file names from being read as options.
    if (!RunGnuDiffProgram("diff", {"-b", "-B", "-w", "--", first, second}, different, output,
                           error)) {
        return false;
    }
    // equal is written only once diff has answered.
    equal = !different;
    return true;
}

}  // namespace harbrook::tools
