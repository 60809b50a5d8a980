#pragma once

#include "host_state.h"

namespace harbrook::host {

// The interactive session: one context, the stored project opened at the
// start, commands read line by line until "quit" or the end of input. Line
// editing, history and completion on a terminal. An exit code: 0 on a
// terminal; without one (a script) the first non-zero code of its commands.
int RunShell(HostState& host);

// Runs one command line as the shell would; answers the command's exit code.
int RunShellLine(HostState& host, const std::string& line, bool* quit);

}  // namespace harbrook::host
