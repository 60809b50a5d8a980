#include "monitor/monitor_thread.h"

namespace harbrook::monitor {

void StartMonitorThread() {}

void StopMonitorThread() {}

bool MonitorThreadRunning() {
    return false;
}

}  // namespace harbrook::monitor
