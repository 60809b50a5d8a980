#pragma once

// Starting an outside tool and, when asked, waiting for it while the IDE's
// windows go on painting.

#include <functional>
#include <string>
#include <vector>

namespace harbrook::tools {

// Starts `arguments` (the program first) directly, never through a shell,
// with the caller's standard streams and environment. With `wait` it
// returns once the tool has ended, running `between` every 25 ms meanwhile;
// nothing cancels the wait. False, with "Cannot start <program>: <reason>"
// in `error`, when the tool could not be started.
bool LaunchTool(const std::vector<std::string>& arguments, bool wait,
                const std::function<void()>& between, std::string& error);

}  // namespace harbrook::tools
