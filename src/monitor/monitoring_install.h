#pragma once

namespace harbrook::monitor {

// Makes the providers watch the projects they open and start the monitor
// (provider/monitoring_hooks.h). The library does it at load.
void InstallMonitoring();

}  // namespace harbrook::monitor
