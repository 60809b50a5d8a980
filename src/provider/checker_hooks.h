#pragma once

// The count of live providers and the process-wide online checker it keeps
// running. CheckerLock guards both and is taken only while ProviderLock() is
// held.

#include <cstdint>

#include "platform/sync.h"

namespace harbrook::provider {

platform::RecursiveLock& CheckerLock();

// Starts the online checker thread; called with both locks held when the
// first provider of the process arrives, possibly while the previous checker
// is still being stopped. Does nothing yet: no thread runs.
void StartOnlineChecker();
// Asks the checker to stop and waits for it; called with no lock held when
// the last provider goes. Does nothing yet.
void StopOnlineChecker();

// Counts a new provider; the first one starts the checker.
void AddLiveProvider();
// Drops a provider. When it was the last one the checker is stopped and every
// process table (session records, their caches and the other caches) is
// emptied, unless another provider arrived meanwhile. Call it with no lock
// held: the wait for the checker runs without ProviderLock().
void RemoveLiveProvider();

int32_t LiveProviderCount();

}  // namespace harbrook::provider
