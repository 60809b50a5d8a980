/*
 * Keeps the monitor's timings in three atomics, each seeded from the MonitorTimings defaults; a
 * set stores them one at a time, so a concurrent read may mix old and new values.
 */
#include "monitor/monitor_timing.h"

#include <atomic>

namespace harbrook::monitor {
namespace {

std::atomic<uint32_t> passMs{MonitorTimings{}.passMs};
std::atomic<uint32_t> settleMs{MonitorTimings{}.settleMs};
std::atomic<uint32_t> recheckMs{MonitorTimings{}.recheckMs};

}  // namespace

MonitorTimings CurrentMonitorTimings() {
    return {passMs.load(), settleMs.load(), recheckMs.load()};
}

void SetMonitorTimings(const MonitorTimings& timings) {
    passMs = timings.passMs;
    settleMs = timings.settleMs;
    recheckMs = timings.recheckMs;
}

}  // namespace harbrook::monitor
