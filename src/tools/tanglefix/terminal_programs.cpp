/*
 * Starts the pager and the editor on the caller's terminal, and falls back to plain output when no
 * pager runs. Commands come from environment variables split into words at blanks, with fixed
 * fallbacks. RunOnTerminal starts a command, waits for it without a limit and returns its status,
 * or nothing when it could not start. PageFile and PageText count any pager that started as done,
 * whatever its status, while EditFile requires the editor to exit with 0.
 */
#include "tools/tanglefix/terminal_programs.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "platform/process.h"

namespace harbrook::tanglefix {
namespace {

std::vector<std::string> CommandFromVariable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable gives no words, and so does one that holds only blanks.
    return value != nullptr ? CommandWords(value) : std::vector<std::string>{};
}

std::string Describe(const platform::ExitStatus& status) {
    if (status.exited) {
        return "ended with status " + std::to_string(status.code);
    }
    return status.signal != 0 ? "ended by signal " + std::to_string(status.signal)
                              : "ended with an unknown status";
}

// Runs the command on the caller's terminal until it ends; `input`, when
// given, is its standard input. Nothing when it could not start (said).
std::optional<platform::ExitStatus> RunOnTerminal(const std::vector<std::string>& command,
                                                  const std::optional<std::string>& input) {
    platform::ProcessOptions options;
    if (input) {
        options.stdinMode = platform::StreamMode::Pipe;
        options.input = *input;
    }
    std::string error;
    std::optional<platform::Process> process =
        platform::Process::StartArgv(command, options, &error);
    if (!process) {
        std::cerr << "tanglefix: " << error << "\n";
        return std::nullopt;
    }
    process->Wait(platform::Process::kInfinite);
    // A process that started but whose status cannot be read gives a default-constructed
    // ExitStatus rather than nothing, so callers still treat it as started.
    return process->Status().value_or(platform::ExitStatus{});
}

}  // namespace

std::vector<std::string> CommandWords(std::string_view value) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < value.size()) {
        // There is no quoting: "less -R" gives "less" and "-R", and a path containing a space is
        // split at that space.
        const size_t start = value.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            break;
        }
        // When a word runs to the end of the value, find gives npos, which min caps at
        // value.size().
        const size_t end = std::min(value.find_first_of(" \t", start), value.size());
        words.emplace_back(value.substr(start, end - start));
        at = end;
    }
    return words;
}

std::vector<std::string> PagerCommand() {
    if (std::vector<std::string> chosen = CommandFromVariable("PAGER"); !chosen.empty()) {
        return chosen;
    }
    for (const char* fallback : {"less", "more"}) {
        // The first of less and more that FindProgram finds is used. If neither is found the
        // command is empty, and the callers write straight to standard output.
        if (std::string found = platform::FindProgram(fallback, ""); !found.empty()) {
            return {found};
        }
    }
    return {};
}

std::vector<std::string> EditorCommand() {
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        if (std::vector<std::string> chosen = CommandFromVariable(variable); !chosen.empty()) {
            return chosen;
        }
    }
    // vi is given as a bare name with no lookup, so a missing vi shows up as a failure to start.
    return {"vi"};
}

void PageFile(const std::string& file) {
    std::vector<std::string> command = PagerCommand();
    if (!command.empty()) {
        command.push_back(file);
        if (RunOnTerminal(command, std::nullopt)) {
            return;
        }
    }
    // Only when no pager ran is the file copied whole, in binary mode, to standard output.
    std::ifstream in(file, std::ios::binary);
    std::cout << std::string(std::istreambuf_iterator<char>(in), {}) << std::flush;
}

void PageText(const std::string& text) {
    const std::vector<std::string> command = PagerCommand();
    // The text becomes the pager's standard input.
    if (!command.empty() && RunOnTerminal(command, text)) {
        return;
    }
    std::cout << text << std::flush;
}

bool EditFile(const std::string& file) {
    std::vector<std::string> command = EditorCommand();
    command.push_back(file);
    const std::optional<platform::ExitStatus> status = RunOnTerminal(command, std::nullopt);
    if (!status) {
        return false;
    }
    // A nonzero exit or an end by signal is reported on standard error, naming the editor's first
    // word.
    if (!status->exited || status->code != 0) {
        std::cerr << "tanglefix: " << command.front() << " " << Describe(*status) << "\n";
        return false;
    }
    return true;
}

}  // namespace harbrook::tanglefix
