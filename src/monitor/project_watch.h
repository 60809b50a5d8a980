#pragma once

// The watch of one open project: the folder tree's change records turned
// into the monitor's tables (removals, renames) and the status events of
// watched files that changed on disk.

#include <memory>
#include <string>

#include "provider/monitoring_hooks.h"

namespace harbrook::monitor {

// Starts watching the tree at `folder` (the administrative folders left
// out) on a thread of its own and answers it; null when the folder cannot
// be watched. Every change made after it answers is seen.
std::shared_ptr<provider::ProjectWatch> StartProjectWatch(const std::string& folder);

// Stops every watch still running and waits for them: the library is being
// unloaded while an IDE keeps projects open.
void StopAllProjectWatches();

}  // namespace harbrook::monitor
