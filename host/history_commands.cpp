// The commands that read what the repository knows of a file: its history,
// its annotation, its content at a revision and its properties, and the
// repository browser. The IDE interface has no calls for these, so they go
// through the provider's verb export, which hands back text.

#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "file_walk.h"
#include "output_window.h"

namespace harbrook::host {

namespace {

bool IsUrl(const std::string& path) {
    return path.find("://") != std::string::npos;
}

// What the provider writes: its result on standard output as it comes
// (bytes, for cat), the reason of a failure on standard error.
void WriteVerbOutput(LPVOID /*callerData*/, LONG stream, LPCSTR bytes, LONG count) {
    if (stream == HB_VERB_OUT) {
        std::fwrite(bytes, 1, static_cast<size_t>(count), stdout);
        return;
    }
    // The provider's texts end their lines the Windows way.
    std::string text;
    for (LONG i = 0; i < count; ++i) {
        if (bytes[i] != '\r') text += bytes[i];
    }
    while (!text.empty() && text.back() == '\n') text.pop_back();
    PrintError(text);
}

int RunVerb(HostState& host, const char* verb, const std::vector<std::string>& operands) {
    std::vector<LPCSTR> words;
    words.reserve(operands.size());
    for (const std::string& operand : operands) words.push_back(operand.c_str());
    const SCCRTN result =
        host.Api().RunVerb(host.Session().Context(), ProviderSession::Window(), verb,
                           static_cast<LONG>(words.size()), words.data(), WriteVerbOutput, nullptr);
    std::fflush(stdout);
    if (result == SCC_I_OPERATIONCANCELED) return kExitOk;
    return ReportResult(std::string("HbRunVerb ") + verb, result);
}

// A local path gets the open project (an IDE asks about files of its
// project) and is made absolute; a URL needs neither.
int Target(HostState& host, const std::string& operand, std::string& target) {
    if (IsUrl(operand)) {
        target = operand;
        return kExitOk;
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    target = AbsolutePath(operand);
    return kExitOk;
}

// The one FILE operand of a command, or a usage error.
int OneTarget(HostState& host, const ParsedArguments& arguments, const char* command,
              std::string& target) {
    if (arguments.operands.size() != 1) {
        PrintError(std::string(command) + ": name one file");
        return kExitUsage;
    }
    return Target(host, arguments.operands.front(), target);
}

}  // namespace

int RunLog(HostState& host, const ParsedArguments& arguments) {
    std::string target;
    if (arguments.Has("--project")) {
        if (!arguments.operands.empty()) {
            PrintError("log: --project takes no file");
            return kExitUsage;
        }
        if (const int code = host.RequireProject(); code != kExitOk) return code;
        target = host.Session().OpenProject()->localPath;
    } else if (const int code = OneTarget(host, arguments, "log", target); code != kExitOk) {
        return code;
    }
    std::vector<std::string> operands = {target};
    if (arguments.Has("--limit")) {
        const std::string limit = arguments.Value("--limit");
        if (limit.empty() || limit.size() > 9 ||
            limit.find_first_not_of("0123456789") != std::string::npos) {
            PrintError("log: the limit is a number of revisions");
            return kExitUsage;
        }
        operands.push_back(limit);
    }
    return RunVerb(host, "log", operands);
}

int RunBlame(HostState& host, const ParsedArguments& arguments) {
    std::string target;
    if (const int code = OneTarget(host, arguments, "blame", target); code != kExitOk) return code;
    return RunVerb(host, "blame", {target});
}

int RunCat(HostState& host, const ParsedArguments& arguments) {
    if (!arguments.Has("--revision")) {
        PrintError("cat: give the revision with -r");
        return kExitUsage;
    }
    std::string target;
    if (const int code = OneTarget(host, arguments, "cat", target); code != kExitOk) return code;
    return RunVerb(host, "cat", {target, arguments.Value("--revision")});
}

int RunProps(HostState& host, const ParsedArguments& arguments) {
    const int changes = arguments.Has("--set") + arguments.Has("--delete") +
                        arguments.Has("--edit") + arguments.Has("--add");
    if (changes > 1) {
        PrintError("props: one of --set, --delete, --edit and --add");
        return kExitUsage;
    }
    std::string target;
    if (const int code = OneTarget(host, arguments, "props", target); code != kExitOk) return code;
    if (arguments.Has("--set")) {
        const std::string name = arguments.Value("--set");
        const std::string message =
            arguments.Has("--message") ? arguments.Value("--message") : "Set property " + name;
        return RunVerb(host, "propset", {target, name, arguments.SecondValue("--set"), message});
    }
    if (arguments.Has("--delete")) {
        const std::string name = arguments.Value("--delete");
        const std::string message =
            arguments.Has("--message") ? arguments.Value("--message") : "Delete property " + name;
        return RunVerb(host, "propdel", {target, name, message});
    }
    // The provider's property editor, on the terminal or from a script; it
    // commits with its own message.
    if (arguments.Has("--edit"))
        return RunVerb(host, "propedit", {target, arguments.Value("--edit")});
    if (arguments.Has("--add")) return RunVerb(host, "propedit", {target});
    return RunVerb(host, "props", {target});
}

int RunBrowse(HostState& host, const ParsedArguments& arguments) {
    if (arguments.operands.size() > 1) {
        PrintError("browse: name at most one URL");
        return kExitUsage;
    }
    // An empty URL starts at the open project's folder.
    std::string url;
    if (arguments.operands.empty()) {
        if (const int code = host.RequireProject(); code != kExitOk) return code;
    } else {
        url = arguments.operands.front();
    }
    std::vector<std::string> operands = {url};
    if (arguments.Has("--revision")) operands.push_back(arguments.Value("--revision"));
    return RunVerb(host, "browse", operands);
}

}  // namespace harbrook::host
