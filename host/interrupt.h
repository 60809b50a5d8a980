#pragma once

// Ctrl-C as an IDE's Cancel: the first one asks the running work to stop
// (the provider hears it through the output window's answer, the host's own
// loops check it between calls); a second one ends the process at once.

namespace harbrook::host {

void InstallInterruptHandler();
bool Interrupted();
// Forgets an interrupt once its command has ended (the shell carries on).
void ClearInterrupt();

// Exit status of a command stopped by Ctrl-C, as a shell reports one.
inline constexpr int kExitInterrupted = 130;

}  // namespace harbrook::host
