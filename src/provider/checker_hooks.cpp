#include "provider/checker_hooks.h"

#include <mutex>
#include <system_error>
#include <utility>

#include "infra/debug_log.h"
#include "infra/process_tables.h"
#include "provider/monitoring_hooks.h"
#include "provider/online_checker.h"
#include "provider/provider_lock.h"

namespace harbrook::provider {
namespace {

// Guarded by CheckerLock().
int32_t liveProviders = 0;

// The checker of the live providers; null while none runs. CheckerLock().
// First used under both locks, so it goes before them when the process ends
// and a checker still running then is stopped while they exist.
std::unique_ptr<OnlineChecker>& RunningChecker() {
    static std::unique_ptr<OnlineChecker> running;
    return running;
}

}  // namespace

platform::RecursiveLock& CheckerLock() {
    static platform::RecursiveLock lock;
    return lock;
}

void StartOnlineChecker() {
    try {
        RunningChecker() = std::make_unique<OnlineChecker>();
    } catch (const std::system_error& error) {
        infra::WriteDebugLog(
            ("OnlineChecker: thread not started: " + std::string(error.what())).c_str());
    }
}

void StopOnlineChecker(std::unique_ptr<OnlineChecker> checker) {
    if (checker) {
        checker->Stop();
    }
}

void AddLiveProvider() {
    const std::lock_guard providerGuard(ProviderLock());
    const std::lock_guard checkerGuard(CheckerLock());
    if (liveProviders++ == 0) {
        StartOnlineChecker();
    }
}

void RemoveLiveProvider() {
    std::unique_ptr<OnlineChecker> stopping;
    {
        const std::lock_guard providerGuard(ProviderLock());
        const std::lock_guard checkerGuard(CheckerLock());
        if (liveProviders == 0 || --liveProviders > 0) {
            return;
        }
        stopping = std::move(RunningChecker());
    }
    // The checker takes ProviderLock() for every round: it is waited for
    // without it.
    StopOnlineChecker(std::move(stopping));
    // The monitor's dialogs work on providers of their own, which are not
    // counted: it is stopped before the tables they use are emptied.
    StopRemoveRenameMonitor();
    const std::lock_guard providerGuard(ProviderLock());
    const std::lock_guard checkerGuard(CheckerLock());
    // A provider made while the checker was stopping has started a checker of
    // its own and uses the sessions: they are only emptied when nobody is left.
    if (liveProviders == 0) {
        infra::ClearProviderTables();
    }
}

int32_t LiveProviderCount() {
    const std::lock_guard providerGuard(ProviderLock());
    const std::lock_guard checkerGuard(CheckerLock());
    return liveProviders;
}

}  // namespace harbrook::provider
