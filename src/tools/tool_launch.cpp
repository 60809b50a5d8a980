/*
 * Starts an outside tool from an argument list, optionally blocks until it ends, and turns any
 * start failure into one translated message.
 */
#include "tools/tool_launch.h"

#include "infra/texts.h"
#include "platform/process.h"

namespace harbrook::tools {

bool LaunchTool(const std::vector<std::string>& arguments, bool wait,
                const std::function<void()>& between, std::string& error) {
    const std::string program = arguments.empty() ? std::string() : arguments.front();
    std::string reason;
    std::optional<platform::Process> tool =
        arguments.empty() || program.empty() ? std::nullopt
                                             : platform::Process::StartArgv(arguments, {}, &reason);
    if (!tool) {
        if (reason.empty()) {
            reason = infra::Tr("no program given");
        }
        // The process layer's reason names the program too; once is enough.
        const std::string named = "cannot start " + program + ": ";
        // E.g. the reason "cannot start tool: not found" becomes "Cannot start tool: not found"
        // rather than naming the tool twice.
        if (reason.starts_with(named)) {
            reason.erase(0, named.size());
        }
        error = infra::Tr("Cannot start ") + program + ": " + reason;
        return false;
    }
    if (wait) {
        // The wait runs `between` while the tool is still going, so the caller's windows keep
        // working.
        tool->Wait(platform::Process::kInfinite, between);
    }
    return true;
}

}  // namespace harbrook::tools
