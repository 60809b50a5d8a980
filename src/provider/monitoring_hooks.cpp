#include "provider/monitoring_hooks.h"

#include <atomic>

namespace harbrook::provider {
namespace {

// Each hook on its own, so that installing needs no lock and a call never
// sees half a set.
std::atomic<void (*)()> startMonitorHook{nullptr};
std::atomic<void (*)()> stopMonitorHook{nullptr};
std::atomic<std::shared_ptr<ProjectWatch> (*)(const std::string&)> startWatchHook{nullptr};

}  // namespace

void SetMonitoringHooks(const MonitoringHooks& hooks) {
    startMonitorHook = hooks.startMonitor;
    stopMonitorHook = hooks.stopMonitor;
    startWatchHook = hooks.startWatch;
}

void StartRemoveRenameMonitor() {
    if (const auto hook = startMonitorHook.load()) {
        hook();
    }
}

void StopRemoveRenameMonitor() {
    if (const auto hook = stopMonitorHook.load()) {
        hook();
    }
}

std::shared_ptr<ProjectWatch> StartProjectWatch(const std::string& folder) {
    if (const auto hook = startWatchHook.load()) {
        return hook(folder);
    }
    return nullptr;
}

}  // namespace harbrook::provider
