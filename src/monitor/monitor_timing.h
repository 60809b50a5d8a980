#pragma once

// The monitor's times, in milliseconds of platform::TickCount(). Tests make
// them short; the product never changes them.

#include <cstdint>

namespace harbrook::monitor {

struct MonitorTimings {
    // Between two looks of the monitor thread at the tables.
    uint32_t passMs = 1000;
    // How long a lone addition or removal waits for its partner (a move
    // between folders, a file written back under its name) before it counts.
    uint32_t settleMs = 1000;
    // How often a watch looks at its waiting records while any wait.
    uint32_t recheckMs = 200;
};

MonitorTimings CurrentMonitorTimings();
void SetMonitorTimings(const MonitorTimings& timings);

}  // namespace harbrook::monitor
