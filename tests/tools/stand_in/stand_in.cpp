// A stand-in for an outside tool: it records how it was started and can act
// as a user who edits a file before the tool ends. Driven by the environment
// it inherits:
//   STAND_IN_RECORD     file the run is appended to (see stand_in_record.h)
//   STAND_IN_SLEEP_MS   milliseconds to wait before ending
//   STAND_IN_WRITE_FILE, STAND_IN_WRITE_TEXT
//                       a file and the text written over it (the user's edit)
//   STAND_IN_EXIT       the exit code (default 0)
//   STAND_IN_COPY_FROM, STAND_IN_COPY_TO
//                       a file copied as the tool starts (what it was handed)
//   STAND_IN_COPY_ARGUMENT_TO
//                       where the file named by the first argument is copied
//                       as the tool starts (a file in a folder the caller
//                       removes once the tool ended)
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

int64_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t started = NowMs();
    if (*Variable("STAND_IN_COPY_FROM") != '\0') {
        std::ifstream from(Variable("STAND_IN_COPY_FROM"), std::ios::binary);
        std::ofstream(Variable("STAND_IN_COPY_TO"), std::ios::binary | std::ios::trunc)
            << from.rdbuf();
    }
    if (*Variable("STAND_IN_COPY_ARGUMENT_TO") != '\0' && argc > 1) {
        std::ifstream from(argv[1], std::ios::binary);
        std::ofstream(Variable("STAND_IN_COPY_ARGUMENT_TO"), std::ios::binary | std::ios::trunc)
            << from.rdbuf();
    }
    if (const long sleepMs = std::atol(Variable("STAND_IN_SLEEP_MS")); sleepMs > 0) {
        usleep(static_cast<useconds_t>(sleepMs) * 1000);
    }
    if (*Variable("STAND_IN_WRITE_FILE") != '\0') {
        std::ofstream(Variable("STAND_IN_WRITE_FILE"), std::ios::binary | std::ios::trunc)
            << Variable("STAND_IN_WRITE_TEXT");
    }
    if (*Variable("STAND_IN_RECORD") != '\0') {
        // Each argument with its length, so blanks, quotes and line ends in
        // it read back exactly.
        std::ofstream record(Variable("STAND_IN_RECORD"), std::ios::binary | std::ios::app);
        record << "run " << started << " " << NowMs() << " " << argc - 1 << "\n";
        for (int index = 1; index < argc; ++index) {
            const std::string argument = argv[index];
            record << argument.size() << ":" << argument << "\n";
        }
    }
    return std::atoi(Variable("STAND_IN_EXIT"));
}
