#pragma once

// Reading back what the stand-in tool (stand_in.cpp) recorded.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace harbrook::tools::testing {

struct StandInRun {
    int64_t startedMs = 0;  // wall clock, milliseconds
    int64_t endedMs = 0;
    std::vector<std::string> arguments;  // without the program
};

inline std::vector<StandInRun> ReadStandInRuns(const std::string& recordFile) {
    std::ifstream in(recordFile, std::ios::binary);
    std::vector<StandInRun> runs;
    std::string word;
    while (in >> word && word == "run") {
        StandInRun run;
        size_t count = 0;
        in >> run.startedMs >> run.endedMs >> count;
        in.get();  // the line end
        for (size_t index = 0; index < count; ++index) {
            size_t length = 0;
            in >> length;
            in.get();  // ':'
            std::string argument(length, '\0');
            in.read(argument.data(), static_cast<std::streamsize>(length));
            in.get();  // the line end
            run.arguments.push_back(std::move(argument));
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

}  // namespace harbrook::tools::testing
