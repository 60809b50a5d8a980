// The commands that move working files between lines: switch and merge. An
// IDE reaches them through the advanced get dialog (get --options); these
// fill the same record from the command line, run through the provider's
// verb export, and print the files' status afterwards.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "commands.h"
#include "file_walk.h"
#include "output_window.h"
#include "verb_runner.h"

namespace harbrook::host {

namespace {

struct Place {
    std::string where;
    std::string revision = "HEAD";
};

bool IsRevision(const std::string& text) {
    if (text == "HEAD") return true;
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// PLACE[@REV]: an "@" followed by a revision splits; any other "@" belongs
// to the place (a URL may carry a user).
Place ParsePlace(const std::string& operand) {
    const auto at = operand.rfind('@');
    if (at != std::string::npos && IsRevision(operand.substr(at + 1))) {
        return {operand.substr(0, at), operand.substr(at + 1)};
    }
    return {operand};
}

// The named files (folders walked; default: the project) as verb operands
// after `operands`, and as the files whose status is printed.
int AddFiles(HostState& host, std::vector<std::string> paths, std::vector<std::string>& operands,
             std::vector<NamedFile>& files) {
    if (paths.empty()) paths.push_back(host.Session().OpenProject()->localPath);
    if (const int code = CollectNamed(paths, files); code != kExitOk) return code;
    for (const NamedFile& file : files) operands.push_back(file.path);
    return kExitOk;
}

int RunLineVerb(HostState& host, const char* verb, std::vector<std::string> operands,
                std::vector<std::string> paths) {
    std::vector<NamedFile> files;
    if (const int code = AddFiles(host, std::move(paths), operands, files); code != kExitOk) {
        return code;
    }
    if (const int code = RunVerb(host, verb, operands); code != kExitOk) return code;
    return PrintStatuses(host, files, true);
}

}  // namespace

int RunSwitch(HostState& host, const ParsedArguments& arguments) {
    if (arguments.operands.empty()) {
        PrintError("switch: name the place to switch to");
        return kExitUsage;
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    const std::string revision =
        arguments.Has("--revision") ? arguments.Value("--revision") : "HEAD";
    std::vector<std::string> paths(arguments.operands.begin() + 1, arguments.operands.end());
    return RunLineVerb(host, "switch",
                       {arguments.operands.front(), revision, arguments.Has("--files") ? "0" : "1"},
                       std::move(paths));
}

int RunMerge(HostState& host, const ParsedArguments& arguments) {
    if (arguments.operands.size() < 2) {
        PrintError("merge: name the start and the end");
        return kExitUsage;
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    const Place from = ParsePlace(arguments.operands[0]);
    const Place to = ParsePlace(arguments.operands[1]);
    std::vector<std::string> paths(arguments.operands.begin() + 2, arguments.operands.end());
    return RunLineVerb(
        host, "merge",
        {from.where, from.revision, to.where, to.revision, arguments.Has("--dry-run") ? "1" : "0",
         arguments.Has("--ignore-ancestry") ? "1" : "0", arguments.Has("--files") ? "0" : "1"},
        std::move(paths));
}

}  // namespace harbrook::host
