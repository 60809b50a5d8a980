#pragma once

// The count of live providers and the process-wide online checker it keeps
// running. CheckerLock guards both and is taken only while ProviderLock() is
// held.

#include <cstdint>
#include <memory>

#include "platform/sync.h"

namespace harbrook::provider {

class OnlineChecker;

platform::RecursiveLock& CheckerLock();

// Starts the online checker thread and makes it the running one; called with
// both locks held when the first provider of the process arrives, possibly
// while the previous checker is still being stopped (each start makes a new
// thread with its own events). A thread that cannot be made leaves the
// process without a checker: the flags then keep their last answers.
void StartOnlineChecker();
// Stops a checker taken off the running place (waiting for its thread at most
// OnlineChecker::kStopWaitMs); called with no lock held when the last
// provider goes.
void StopOnlineChecker(std::unique_ptr<OnlineChecker> checker);

// Counts a new provider; the first one starts the checker.
void AddLiveProvider();
// Drops a provider. When it was the last one the checker and the remove and
// rename monitor are stopped and the providers' process tables (session records, their caches, the other
// caches, the strings of the last binding, the batch flags) are emptied,
// unless another provider arrived meanwhile; the test-mode settings stay.
// Call it with no lock held: the waits for the threads run without
// ProviderLock().
void RemoveLiveProvider();

int32_t LiveProviderCount();

}  // namespace harbrook::provider
