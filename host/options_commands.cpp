// The options sheet: the settings, tools, known lists and version texts, and
// with a file its information and versioned properties. The sheet is drawn on
// the terminal (or answered from a script); what it stores is the result.

#include <string>

#include "commands.h"
#include "file_walk.h"
#include "output_window.h"

namespace harbrook::host {

int RunOptions(HostState& host, const ParsedArguments& arguments) {
    if (arguments.operands.size() > 1) {
        PrintError("options: at most one file");
        return kExitUsage;
    }
    if (arguments.operands.empty()) {
        // What an IDE's "Source control options" command does.
        LPCMDOPTS options = nullptr;
        const SCCRTN result = host.Api().GetCommandOptions(
            host.Session().Context(), ProviderSession::Window(), SCC_COMMAND_OPTIONS, &options);
        return result == SCC_OK ? kExitOk : ReportResult("SccGetCommandOptions", result);
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    const std::string file = AbsolutePath(arguments.operands.front());
    const SCCRTN result =
        host.Api().Properties(host.Session().Context(), ProviderSession::Window(), file.c_str());
    return result == SCC_OK ? kExitOk : ReportResult("SccProperties", result);
}

}  // namespace harbrook::host
