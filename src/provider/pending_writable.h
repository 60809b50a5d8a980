#pragma once

// Files a check-in committed that must become writable again shortly after:
// with "/SVN/CHECKOUTREADONLY" "0" the IDE expects a checked-in file to stay
// editable, yet the client makes a needs-lock file read-only as its lock
// goes. The check-in queues each committed file with the tick it was queued
// at; the monitor thread drains the table about once a second.
//
// The table is one of the providers' process tables (emptied by the last
// provider's end and by the test driver's clean slate), guarded by
// ProviderLock(); every function here takes it itself.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace harbrook::provider {

// Queues the file at `path` (a full path) as of `tick` (platform::TickCount()).
// A path queued again waits from the later tick.
void QueuePendingWritable(const std::string& path, uint32_t tick);

// The queued paths, in ascending order.
std::vector<std::string> PendingWritablePaths();

// Handles every entry queued more than 999 ms before `now`: a regular file
// (asked with lstat, so a symbolic link is never followed) loses its
// read-only attribute, and the entry goes whatever the path is now. Entries
// queued after `now` wait. Answers how many entries it handled. The disk is
// touched without ProviderLock().
size_t DrainPendingWritable(uint32_t now);

}  // namespace harbrook::provider
