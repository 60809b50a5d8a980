// The commands that read what the repository knows of a file: its history,
// its annotation, its content at a revision and its properties, and the
// repository browser. The IDE interface has no calls for these, so they go
// through the provider's verb export, which hands back text.

#include <string>
#include <vector>

#include "commands.h"
#include "file_walk.h"
#include "output_window.h"
#include "verb_runner.h"

namespace harbrook::host {

namespace {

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
