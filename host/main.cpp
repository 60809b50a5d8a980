// scchost: loads the provider library as an IDE does and drives its exports
// from the command line, a script or an interactive shell.

#include <stdlib.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "arguments.h"
#include "commands.h"
#include "host_state.h"
#include "interrupt.h"
#include "output_window.h"
#include "shell.h"

namespace {

using namespace harbrook::host;

const std::vector<FlagRule> kProgramFlags = {
    {"--library", nullptr, true, ""},   {"--project", nullptr, true, ""},
    {"--ui-script", nullptr, true, ""}, {"--test-mode", nullptr, false, ""},
    {"--color", nullptr, true, ""},
};

int UsageError(const std::string& why) {
    PrintError(why);
    std::fputs(ProgramUsage().c_str(), stderr);
    return kExitUsage;
}

int Run(const std::vector<std::string>& words) {
    // The program's options end at the first word that is not one of them.
    size_t commandAt = 0;
    std::vector<std::string> programWords;
    while (commandAt < words.size() && words[commandAt].size() > 1 && words[commandAt][0] == '-') {
        programWords.push_back(words[commandAt]);
        const FlagRule* rule = nullptr;
        const std::string name = words[commandAt].substr(0, words[commandAt].find('='));
        for (const FlagRule& flag : kProgramFlags) {
            if (name == flag.name) rule = &flag;
        }
        ++commandAt;
        if (rule != nullptr && rule->values == 1 && name == words[commandAt - 1] &&
            commandAt < words.size()) {
            programWords.push_back(words[commandAt++]);
        }
    }
    std::string error;
    const std::optional<ParsedArguments> program =
        ParseArguments(programWords, kProgramFlags, &error);
    if (!program) return UsageError(error);
    if (program->help) {
        std::fputs(ProgramUsage().c_str(), stdout);
        return kExitOk;
    }
    if (commandAt >= words.size()) return UsageError("no command given");
    const Command* command = FindCommand(words[commandAt]);
    if (command == nullptr) return UsageError("unknown command '" + words[commandAt] + "'");

    HostOptions options;
    options.library = program->Value("--library");
    options.projectFile = program->Value("--project");
    options.uiScript = program->Value("--ui-script");
    options.testMode = program->Has("--test-mode");
    if (program->Has("--color")) {
        const std::string when = program->Value("--color");
        if (when == "always") {
            SetOutputColour(Colour::Always);
        } else if (when == "never") {
            SetOutputColour(Colour::Never);
        } else if (when != "auto") {
            return UsageError("--color takes auto, always or never");
        }
    }

    const std::vector<std::string> rest(words.begin() + static_cast<long>(commandAt) + 1,
                                        words.end());
    const std::optional<ParsedArguments> arguments = ParseArguments(rest, command->flags, &error);
    if (!arguments) {
        PrintError(std::string(command->name) + ": " + error);
        std::fputs(CommandHelp(*command).c_str(), stderr);
        return kExitUsage;
    }
    if (arguments->help) {
        std::fputs(CommandHelp(*command).c_str(), stdout);
        return kExitOk;
    }
    if (command->prepare != nullptr) {
        if (const int code = command->prepare(options, *arguments); code != kExitOk) {
            if (code == kExitUsage) std::fputs(CommandHelp(*command).c_str(), stderr);
            return code;
        }
    }
    // The provider picks its user interface once, from the environment: a
    // script when one is named, the terminal when there is one, else none.
    if (!options.uiScript.empty()) setenv("HARBROOK_UI_SCRIPT", options.uiScript.c_str(), 1);
    if (!options.generatedTranscript.empty()) {
        setenv("HARBROOK_UI_TRANSCRIPT", options.generatedTranscript.c_str(), 1);
    }

    InstallInterruptHandler();
    const bool shell = command->run == nullptr;
    int code = kExitOk;
    {
        HostState host(options, shell);
        code = host.Start();
        if (code == kExitOk) code = shell ? RunShell(host) : command->run(host, *arguments);
        // The project is closed, the context released and the library
        // unloaded here, also after Ctrl-C.
    }
    if (!shell && Interrupted()) return kExitInterrupted;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // The last resort: an exception that reaches here has already closed
    // the project, released the context and unloaded the library on its
    // way out of Run, which an uncaught one would not.
    try {
        std::vector<std::string> words(argv + 1, argv + argc);
        return Run(words);
    } catch (const std::exception& failure) {
        PrintError(std::string("cannot go on: ") + failure.what());
    } catch (...) {
        PrintError("cannot go on: an unexpected failure");
    }
    return kExitHost;
}
