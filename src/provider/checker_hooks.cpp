#include "provider/checker_hooks.h"

#include <mutex>

#include "infra/process_tables.h"
#include "provider/provider_lock.h"

namespace harbrook::provider {
namespace {

// Guarded by CheckerLock().
bool checkerRunning = false;
int32_t liveProviders = 0;

}  // namespace

platform::RecursiveLock& CheckerLock() {
    static platform::RecursiveLock lock;
    return lock;
}

void StartOnlineChecker() {}

void StopOnlineChecker() {}

void AddLiveProvider() {
    const std::lock_guard providerGuard(ProviderLock());
    const std::lock_guard checkerGuard(CheckerLock());
    if (!checkerRunning) {
        StartOnlineChecker();
        checkerRunning = true;
        liveProviders = 1;
    } else {
        ++liveProviders;
    }
}

void RemoveLiveProvider() {
    {
        const std::lock_guard providerGuard(ProviderLock());
        const std::lock_guard checkerGuard(CheckerLock());
        if (!checkerRunning || --liveProviders > 0) {
            return;
        }
        liveProviders = 0;
        checkerRunning = false;
    }
    StopOnlineChecker();
    const std::lock_guard providerGuard(ProviderLock());
    const std::lock_guard checkerGuard(CheckerLock());
    // A provider made while the checker was stopping has started a checker of
    // its own and uses the sessions: they are only emptied when nobody is left.
    if (liveProviders == 0) {
        infra::ClearProcessTables();
    }
}

int32_t LiveProviderCount() {
    const std::lock_guard providerGuard(ProviderLock());
    const std::lock_guard checkerGuard(CheckerLock());
    return liveProviders;
}

}  // namespace harbrook::provider
