#pragma once

// The threads that watch open projects for files removed or renamed outside
// the IDE: one monitor per process and one watch per open project.

#include <thread>

#include "platform/sync.h"

namespace harbrook::provider {

class CSccProvider;

// Starts the process-wide monitor when it is not running. Does nothing yet.
void StartRemoveRenameMonitor();

// Starts the watch of `provider`'s open project, which ends when `closeEvent`
// is set. Answers the thread; none (not joinable) yet.
std::thread StartProjectWatch(CSccProvider& provider, platform::Event& closeEvent);

}  // namespace harbrook::provider
