// The rows a bench prints its figures in: a time with its ratio to the
// command it is compared with, and a peak resident set likewise.

#pragma once

#include <cstdio>

#include "bench_timing.h"
#include "child_process.h"

namespace harbrook::bench {

inline void TimeRow(const char* what, Timing time, Timing reference = {},
                    const char* against = "") {
    if (reference.wall > 0) {
        std::printf("  %-44s %7.3f s %6.2fx  %7.3f s %6.2fx  %s\n", what, time.wall,
                    time.wall / reference.wall, time.cpu, time.cpu / reference.cpu, against);
    } else {
        std::printf("  %-44s %7.3f s          %7.3f s\n", what, time.wall, time.cpu);
    }
}

inline void MemoryRow(const char* what, long kb, long referenceKb, const char* against) {
    if (*what == '\0') {
        std::printf("  %-44s %10s %6.2fx %s\n", "", "",
                    static_cast<double>(kb) / static_cast<double>(referenceKb), against);
    } else if (referenceKb > 0) {
        std::printf("  %-44s %8.1f MB %6.2fx %s\n", what, Megabytes(kb),
                    static_cast<double>(kb) / static_cast<double>(referenceKb), against);
    } else {
        std::printf("  %-44s %8.1f MB\n", what, Megabytes(kb));
    }
}

}  // namespace harbrook::bench
