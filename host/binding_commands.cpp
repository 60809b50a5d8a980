// The commands of the repository binding, tags and branches. The IDE
// interface reaches these only through the advanced get dialog, so they go
// through the provider's verb export, which asks its questions on the
// terminal (or from a script) and hands back text.

#include <string>
#include <vector>

#include "commands.h"
#include "output_window.h"
#include "verb_runner.h"

namespace harbrook::host {

int RunBinding(HostState& host, const ParsedArguments& arguments) {
    if (!arguments.operands.empty() || (arguments.Has("--predict") && arguments.Has("--save"))) {
        PrintError("binding: --predict or --save, and no operands");
        return kExitUsage;
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    const char* mode = arguments.Has("--predict") ? "predict"
                       : arguments.Has("--save")  ? "save"
                                                  : "show";
    return RunVerb(host, "binding", {mode});
}

int RunTags(HostState& host, const ParsedArguments& arguments) {
    if (!arguments.operands.empty()) {
        PrintError("tags: no operands");
        return kExitUsage;
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    return RunVerb(host, "tags", {});
}

namespace {

int MakeCopy(HostState& host, const ParsedArguments& arguments, const char* verb) {
    if (arguments.operands.size() != 1) {
        PrintError(std::string(verb) + ": name one " + verb);
        return kExitUsage;
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    const std::string message = arguments.Has("--message") ? arguments.Value("--message") : "";
    return RunVerb(
        host, verb,
        {arguments.operands.front(), message, arguments.Has("--no-tracking") ? "0" : "1"});
}

}  // namespace

int RunTag(HostState& host, const ParsedArguments& arguments) {
    return MakeCopy(host, arguments, "tag");
}

int RunBranch(HostState& host, const ParsedArguments& arguments) {
    return MakeCopy(host, arguments, "branch");
}

}  // namespace harbrook::host
