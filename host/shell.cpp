/*
 * Runs the host's command loop, either interactively or from a script. RunShell reads lines
 * through the editline library, with a prompt, saved history and completion, when standard input
 * is a terminal, and otherwise from plain standard input. Each line goes to RunShellLine, which
 * splits it into words, handles quit and help itself, and otherwise finds the command, parses its
 * flags and runs it against the shared HostState. Completion works through library callbacks:
 * Complete picks a generator, and the flag generator reads the command that Complete found through
 * a file-level pointer, so Complete must run first on each attempt.
 */
#include "shell.h"

#include <editline/readline.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "commands.h"
#include "interrupt.h"
#include "output_window.h"

namespace harbrook::host {

namespace {

constexpr char kPrompt[] = "scchost> ";

// XDG_DATA_HOME is preferred over HOME, and empty values count as unset. If neither is usable, or
// the folder cannot be created, the result is empty and history is neither loaded nor saved.
std::string HistoryFile() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string folder;
    if (data != nullptr && *data != 0) {
        folder = std::string(data) + "/harbrook";
    } else if (home != nullptr && *home != 0) {
        folder = std::string(home) + "/.local/share/harbrook";
    } else {
        return {};
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? std::string() : folder + "/shell-history";
}

// Command names for completion; the words after the first are file names.
char* NextCommandName(const char* text, int state) {
    static size_t next = 0;
    if (state == 0) next = 0;
    const std::vector<Command>& commands = Commands();
    const size_t length = std::strlen(text);
    static const char* const kShellWords[] = {"help", "quit"};
    while (next < commands.size() + 2) {
        const size_t index = next++;
        const char* name =
            index < commands.size() ? commands[index].name : kShellWords[index - commands.size()];
        if (index < commands.size() && !commands[index].inShell) continue;
        if (std::strncmp(name, text, length) == 0) return strdup(name);
    }
    return nullptr;
}

// The flags of the line's command, long names and aliases, for a word that
// starts with "-".
const Command* completedCommand = nullptr;

char* NextFlagName(const char* text, int state) {
    static size_t next = 0;
    if (state == 0) next = 0;
    if (completedCommand == nullptr) return nullptr;
    const std::vector<FlagRule>& flags = completedCommand->flags;
    const size_t length = std::strlen(text);
    // Each flag takes two steps: even steps offer its name, odd steps its alias. A flag with no
    // alias simply produces nothing on its odd step.
    while (next < flags.size() * 2) {
        const FlagRule& flag = flags[next / 2];
        const char* name = next % 2 == 0 ? flag.name : flag.alias;
        ++next;
        if (name != nullptr && std::strncmp(name, text, length) == 0) return strdup(name);
    }
    return nullptr;
}

char** Complete(const char* text, int start, int /*end*/) {
    if (start == 0) return rl_completion_matches(text, NextCommandName);
    if (text[0] == '-') {
        // Only the text before the word being completed is examined. Its first word, cut at the
        // next space or the end, names the command whose flags are offered.
        const std::string line(rl_line_buffer, static_cast<size_t>(start));
        const size_t first = line.find_first_not_of(' ');
        const std::string word = first == std::string::npos
                                     ? std::string()
                                     : line.substr(first, line.find(' ', first) - first);
        completedCommand = FindCommand(word);
        rl_attempted_completion_over = 1;  // never a file name for a flag
        return rl_completion_matches(text, NextFlagName);
    }
    // Leaving rl_attempted_completion_over at zero lets the library fall back to its own
    // completion for this word.
    return nullptr;  // the library's file name completion
}

// Ctrl-C at the prompt does nothing: it is for cancelling a running command,
// and the line editor keeps its line.
class PromptSignals {
  public:
    PromptSignals() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &saved_);
    }
    ~PromptSignals() { sigaction(SIGINT, &saved_, nullptr); }
    PromptSignals(const PromptSignals&) = delete;
    PromptSignals& operator=(const PromptSignals&) = delete;

  private:
    struct sigaction saved_ {};
};

bool ReadLine(bool terminal, std::string& line) {
    if (!terminal) {
        // End of input or a read error ends the loop in RunShell.
        if (!std::getline(std::cin, line)) return false;
        // A script written on another system ends its lines with "\r\n".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
    PromptSignals atPrompt;
    // readline returns a malloc'ed buffer, so it is released with free. Null means end of input,
    // such as Ctrl-D on an empty line.
    std::unique_ptr<char, decltype(&std::free)> text(readline(kPrompt), &std::free);
    if (text == nullptr) return false;
    line = text.get();
    // Lines of only spaces or tabs are kept out of the history.
    if (line.find_first_not_of(" \t") != std::string::npos) add_history(text.get());
    return true;
}

void PrintShellHelp() {
    std::string text = "Commands (COMMAND --help tells more):\n";
    for (const Command& command : Commands()) {
        if (!command.inShell) continue;
        const std::string name = command.name;
        // Pads each command name to a twelve-column field so the summaries line up with the fixed
        // help and quit rows.
        text += "  " + name + std::string(12 - name.size(), ' ') + command.summary + "\n";
    }
    text += "  help        this list\n  quit        end the session (also Ctrl-D)";
    PrintLine(stdout, text);
}

}  // namespace

int RunShellLine(HostState& host, const std::string& line, bool* quit) {
    std::string error;
    const std::optional<std::vector<std::string>> words = SplitLine(line, &error);
    if (!words) {
        PrintError(error);
        return kExitUsage;
    }
    // A blank or comment-only line succeeds without running anything.
    if (words->empty()) return kExitOk;
    const std::string& name = words->front();
    if (name == "quit" || name == "exit") {
        *quit = true;
        return kExitOk;
    }
    // "help" with a known command prints that command's help. With no argument or an unknown name
    // it prints the general list.
    if (name == "help" || name == "?") {
        const Command* command = words->size() > 1 ? FindCommand((*words)[1]) : nullptr;
        if (command != nullptr) {
            PrintLine(stdout, CommandHelp(*command));
        } else {
            PrintShellHelp();
        }
        return kExitOk;
    }
    const Command* command = FindCommand(name);
    // Commands not marked inShell are refused as unknown, even though FindCommand knows them.
    if (command == nullptr || !command->inShell) {
        PrintError("unknown command '" + name + "' ('help' lists them)");
        return kExitUsage;
    }
    const std::vector<std::string> rest(words->begin() + 1, words->end());
    // Flags are parsed against this command's own rules. A failure prints the error and the
    // synopsis.
    const std::optional<ParsedArguments> arguments = ParseArguments(rest, command->flags, &error);
    if (!arguments) {
        PrintError(std::string(command->name) + ": " + error);
        PrintLine(stderr, "usage: " + std::string(command->synopsis));
        return kExitUsage;
    }
    if (arguments->help) {
        PrintLine(stdout, CommandHelp(*command));
        return kExitOk;
    }
    // Called on both sides of the run, so the interrupt state is reset when the command starts and
    // again before the next line is read.
    ClearInterrupt();
    const int code = command->run(host, *arguments);
    ClearInterrupt();
    return code;
}

int RunShell(HostState& host) {
    const bool terminal = isatty(STDIN_FILENO) != 0;
    const std::string history = terminal ? HistoryFile() : std::string();
    if (terminal) {
        rl_readline_name = "scchost";
        // The editor's own SIGINT handler would pass the signal on and give
        // up the line, which reads as the end of input; at the prompt
        // Ctrl-C is ignored instead (PromptSignals).
        rl_catch_signals = 0;
        rl_attempted_completion_function = Complete;
        // Keeps at most 500 entries in memory and in the saved file.
        stifle_history(500);
        if (!history.empty()) read_history(history.c_str());
    }
    PrintLine(stdout, "scchost shell on " + host.Library().Path() + " (provider " +
                          host.Session().Facts().name + "); 'help' lists commands.");
    std::error_code error;
    const bool stored = std::filesystem::exists(host.ProjectFile(), error);
    if (error) {
        PrintError("cannot read the project file " + host.ProjectFile() + ": " + error.message());
        return kExitHost;
    }
    // When a project file already exists, "open" runs as if typed first. Its result does not count
    // toward firstFailure, and its quit flag is discarded.
    if (stored) {
        bool quit = false;
        RunShellLine(host, "open", &quit);
    }
    int firstFailure = kExitOk;
    std::string line;
    bool quit = false;
    while (!quit && ReadLine(terminal, line)) {
        const int code = RunShellLine(host, line, &quit);
        if (code != kExitOk && !quit) PrintLine(stderr, "(exit " + std::to_string(code) + ")");
        // Only the first non-zero code is kept. A "quit" line returns kExitOk and so never counts
        // as a failure.
        if (firstFailure == kExitOk) firstFailure = code;
    }
    if (terminal && !history.empty()) write_history(history.c_str());
    // A script feeding the shell learns whether all it asked for went well;
    // a person at the terminal has seen each command's result.
    return terminal ? kExitOk : firstFailure;
}

}  // namespace harbrook::host
