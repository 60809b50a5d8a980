// The cost of one debug-log line as a status burst writes them: the calling
// thread's share only (what the export waits for), with the log in a
// temporary folder of its own.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "infra/debug_log.h"

namespace harbrook::infra {
namespace {

// A line as long as the status engine's per-file lines.
constexpr const char* kMessage =
    "Put File status >> /home/user/work/project/src/module/file_0042.cpp : 0x00000001";

std::string MakeLogFolder() {
    char pattern[] = "/tmp/hb-log-bench-XXXXXX";
    const char* folder = mkdtemp(pattern);
    return folder == nullptr ? std::string("/tmp") : std::string(folder);
}

void BM_DebugLogLine(benchmark::State& state) {
    static const std::string folder = MakeLogFolder();
    testing::UseDebugLogFolder(folder);
    for (auto _ : state) {
        WriteDebugLog(kMessage);
    }
    FlushDebugLog();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DebugLogLine);

// Four lines per file, as the warm status burst writes them, and the flush
// the export does when it returns after 10,000 files.
void BM_DebugLogStatusBurst(benchmark::State& state) {
    static const std::string folder = MakeLogFolder();
    testing::UseDebugLogFolder(folder);
    constexpr int kFiles = 10000;
    for (auto _ : state) {
        for (int file = 0; file < kFiles; ++file) {
            WriteDebugLog(kMessage);
            WriteDebugLog(kMessage);
            WriteDebugLog(kMessage);
            WriteDebugLog(kMessage);
        }
        FlushDebugLog();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_DebugLogStatusBurst)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace harbrook::infra

BENCHMARK_MAIN();
