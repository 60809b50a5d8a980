// The closing lines a bench prints for every figure it has a goal or a
// report for, in one fixed form that scripts/bench.sh gathers into a table:
//
//   RATIO <name> <scheme> <wall>x wall <cpu>x cpu goal <=<goal>x|none
//   RATIO <name> <scheme> <value>x rss goal <=<goal>x|none
//   RATE <name> <scheme> <wall> files/s wall <cpu> files/s cpu goal >=<goal>|none
//
// A RATIO meets its goal at or below it, a RATE at or above it.

#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"

namespace harbrook::bench {

inline std::string AtMost(double goal) {
    char text[32];
    std::snprintf(text, sizeof text, "<=%.1fx", goal);
    return text;
}

inline std::string AtLeast(double goal) {
    char text[32];
    std::snprintf(text, sizeof text, ">=%.0f", goal);
    return text;
}

inline const std::string kNoGoal = "none";

// Printed at the end, after every other line of the program.
class FigureLines {
  public:
    void Ratio(const std::string& name, const std::string& scheme, Timing time, Timing reference,
               const std::string& goal) {
        char line[256];
        std::snprintf(line, sizeof line, "RATIO %s %s %.2fx wall %.2fx cpu goal %s", name.c_str(),
                      scheme.c_str(), time.wall / reference.wall, time.cpu / reference.cpu,
                      goal.c_str());
        lines_.emplace_back(line);
    }
    void Memory(const std::string& name, const std::string& scheme, long kb, long referenceKb,
                const std::string& goal) {
        char line[256];
        std::snprintf(line, sizeof line, "RATIO %s %s %.2fx rss goal %s", name.c_str(),
                      scheme.c_str(), static_cast<double>(kb) / static_cast<double>(referenceKb),
                      goal.c_str());
        lines_.emplace_back(line);
    }
    void Rate(const std::string& name, const std::string& scheme, double count, Timing time,
              const std::string& goal) {
        char line[256];
        std::snprintf(line, sizeof line, "RATE %s %s %.0f files/s wall %.0f files/s cpu goal %s",
                      name.c_str(), scheme.c_str(), count / time.wall, count / time.cpu,
                      goal.c_str());
        lines_.emplace_back(line);
    }
    void Print() const {
        for (const auto& line : lines_) std::printf("%s\n", line.c_str());
    }

  private:
    std::vector<std::string> lines_;
};

}  // namespace harbrook::bench
