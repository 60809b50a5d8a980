#pragma once

// The process's monitor: about once a second it looks at the removals and
// renames the watches found and, once a table has stopped growing and its
// setting allows, shows the dialog that offers them; it also makes files a
// check-in left read-only writable again.

namespace harbrook::monitor {

// Starts the monitor unless it runs. Takes no wait; may be called with
// provider::ProviderLock() held.
void StartMonitorThread();

// Stops the monitor and waits for it, unless a counted provider lives
// (one made while the last was going). A dialog it shows is waited for.
// Call it with no lock held.
void StopMonitorThread();

// Whether a monitor thread runs (for the library's own checks and tests).
bool MonitorThreadRunning();

}  // namespace harbrook::monitor
