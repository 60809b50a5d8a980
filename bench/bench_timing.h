// Clocks and medians shared by the benches: wall time, processor time of the
// calling thread or of the whole process, and the median of a run's figures.

#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace harbrook::bench {

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

inline double CpuClockSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Every thread of the process: the library's own threads (the debug log's
// writer among them) do part of a call's work.
inline double ProcessCpuSeconds() {
    return CpuClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Medians of wall and processor time.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

// The wall and processor time of one call made in this process, gathered
// over several runs.
class CallTimes {
  public:
    template <class Call>
    void Time(Call&& call) {
        const double cpuBefore = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        call();
        walls_.push_back(SecondsSince(start));
        cpus_.push_back(ProcessCpuSeconds() - cpuBefore);
    }
    Timing Medians() const { return {Median(walls_), Median(cpus_)}; }

  private:
    std::vector<double> walls_, cpus_;
};

}  // namespace harbrook::bench
