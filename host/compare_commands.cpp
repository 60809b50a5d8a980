// The commands that open the provider's compare and history dialogs, and
// the repository graph printed as text. The dialogs run on the terminal, or
// answered from a --ui-script, exactly as an IDE would open them.

#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "file_walk.h"
#include "output_window.h"
#include "verb_runner.h"

namespace harbrook::host {

int RunDiff(HostState& host, const ParsedArguments& arguments) {
    if (arguments.operands.size() != 1) {
        PrintError("diff: name one file");
        return kExitUsage;
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    const std::string file = AbsolutePath(arguments.operands.front());
    const bool quick = arguments.Has("--quick");
    const SCCRTN result = host.Api().Diff(host.Session().Context(), ProviderSession::Window(),
                                          file.c_str(), quick ? SCC_DIFF_QD_CONTENTS : 0, nullptr);
    if (quick && (result == SCC_OK || result == SCC_I_FILEDIFFERS)) {
        PrintLine(stdout, (result == SCC_OK ? "same: " : "differs: ") + DisplayPath(file));
        return kExitOk;
    }
    return result == SCC_OK ? kExitOk : ReportResult("SccDiff", result);
}

int RunHistory(HostState& host, const ParsedArguments& arguments) {
    if (arguments.Has("--project")) {
        if (!arguments.operands.empty()) {
            PrintError("history: --project takes no file");
            return kExitUsage;
        }
        if (const int code = host.RequireProject(); code != kExitOk) return code;
        // The dialog picks a revision of the project's folder.
        return RunVerb(host, "pickrev", {""});
    }
    if (arguments.operands.size() != 1) {
        PrintError("history: name one file, or --project");
        return kExitUsage;
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    const std::string file = AbsolutePath(arguments.operands.front());
    LPCSTR names[] = {file.c_str()};
    const SCCRTN result = host.Api().History(host.Session().Context(), ProviderSession::Window(), 1,
                                             names, 0, nullptr);
    if (result == SCC_I_RELOADFILE) {
        // An IDE loads the file again; the host shows where it stands now.
        PrintLine(stdout, "replaced: " + DisplayPath(file));
        return PrintStatuses(host, {NamedFile{file, false}}, true);
    }
    return result == SCC_OK ? kExitOk : ReportResult("SccHistory", result);
}

int RunGraph(HostState& host, const ParsedArguments& arguments) {
    if (arguments.operands.size() != 1) {
        PrintError("graph: name one URL or file");
        return kExitUsage;
    }
    std::string target;
    if (const int code = Target(host, arguments.operands.front(), target); code != kExitOk) {
        return code;
    }
    return RunVerb(host, "graph", {target});
}

}  // namespace harbrook::host
