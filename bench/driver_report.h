// A bench runs itself as a driver child ("--driver ..."), which loads the
// library and prints what it measured as "name value" lines; the launcher
// reads them back with the child's own peak resident set.

#pragma once

#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "child_process.h"

namespace harbrook::bench {

struct DriverReport {
    std::map<std::string, double> values;
    long peakKb = 0;

    double operator[](const std::string& name) const {
        const auto found = values.find(name);
        if (found == values.end()) throw std::runtime_error("driver did not report " + name);
        return found->second;
    }
    // The medians reported as "<which> <wall>" and "<which>cpu <cpu>".
    Timing Time(const std::string& which) const { return {(*this)[which], (*this)[which + "cpu"]}; }
};

// Runs this program again with "--driver" and `arguments`.
inline DriverReport RunDriver(const std::vector<std::string>& arguments,
                              const std::string& scratch) {
    const std::string output = scratch + "/driver.txt";
    std::vector<std::string> command{"/proc/self/exe", "--driver"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ChildRun run = RunChild(command, output);
    DriverReport report;
    report.peakKb = run.peakKb;
    for (const auto& line : Lines(ReadFile(output))) {
        std::istringstream fields(line);
        std::string name;
        double value = 0;
        if (fields >> name >> value) report.values[name] = value;
    }
    return report;
}

// The driver's side: a timing as the launcher reads it back.
inline void ReportTime(const std::string& which, Timing time) {
    std::printf("%s %.6f\n%scpu %.6f\n", which.c_str(), time.wall, which.c_str(), time.cpu);
}

}  // namespace harbrook::bench
