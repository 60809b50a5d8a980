#pragma once

// The one process-wide lock of the provider layer. It guards the session
// table and every session cache, the default project strings, the pending
// connection and the caches of the URL and status units. It is recursive and
// never held across a client call, a dialog, a wait or a disk rename.
// CheckerLock (provider/checker_hooks.h) is taken only while holding it.

#include "platform/sync.h"

namespace harbrook::provider {

platform::RecursiveLock& ProviderLock();

}  // namespace harbrook::provider
