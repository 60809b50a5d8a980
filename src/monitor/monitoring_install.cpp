/*
 * Hands the provider layer the functions that start and stop the monitor thread and start a
 * project watch, all in one SetMonitoringHooks call.
 */
#include "monitor/monitoring_install.h"

#include "monitor/monitor_thread.h"
#include "monitor/project_watch.h"
#include "provider/monitoring_hooks.h"

namespace harbrook::monitor {

void InstallMonitoring() {
    provider::MonitoringHooks hooks;
    hooks.startMonitor = &StartMonitorThread;
    hooks.stopMonitor = &StopMonitorThread;
    hooks.startWatch = &StartProjectWatch;
    provider::SetMonitoringHooks(hooks);
}

}  // namespace harbrook::monitor
