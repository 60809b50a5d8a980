#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/reg_file_format.h"
#include "platform/registry_store.h"

namespace harbrook::platform {
namespace {

constexpr std::string_view kKey = "Software\\Vestrel Software\\Harbrook\\SVN";

// A hive file shaped like a real one: a few keys with a dozen values each.
class BenchHive {
  public:
    BenchHive() {
        std::string pattern = "/tmp/harbrook-registry-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        }
        file_ = folder_ + "/user.reg";
        ::setenv("HARBROOK_USER_REG", file_.c_str(), 1);
        for (int key = 0; key < 8; ++key) {
            const std::string path = std::string(kKey) + "\\Key" + std::to_string(key);
            for (int value = 0; value < 12; ++value) {
                RegSetText(Hive::CurrentUser, path, "Text" + std::to_string(value),
                           "C:\\Projects\\Some Project\\trunk\\value " + std::to_string(value));
            }
        }
        RegSetNumber(Hive::CurrentUser, kKey, "Depth", 3);
    }
    BenchHive(const BenchHive&) = delete;
    BenchHive& operator=(const BenchHive&) = delete;
    ~BenchHive() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::string& file() const { return file_; }

  private:
    std::string folder_;
    std::string file_;
};

// The file has not changed since it was last read: one stat and a lookup.
void BM_ReadCacheHit(benchmark::State& state) {
    BenchHive hive;
    RegGetNumber(Hive::CurrentUser, kKey, "Depth");
    // Copies of a file younger than a clock tick are read again; let it age.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RegGetNumber(Hive::CurrentUser, kKey, "Depth");
    for (auto _ : state) {
        benchmark::DoNotOptimize(RegGetNumber(Hive::CurrentUser, kKey, "Depth"));
    }
}
BENCHMARK(BM_ReadCacheHit);

// Another process replaced the file: the next read opens, reads and parses it.
void BM_ReadAfterChange(benchmark::State& state) {
    BenchHive hive;
    std::ifstream in(hive.file(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string staged = hive.file() + ".staged";
    for (auto _ : state) {
        state.PauseTiming();
        {
            std::ofstream out(staged, std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        std::rename(staged.c_str(), hive.file().c_str());
        state.ResumeTiming();
        benchmark::DoNotOptimize(RegGetNumber(Hive::CurrentUser, kKey, "Depth"));
    }
    state.SetLabel(std::to_string(bytes.size()) + " byte file");
}
BENCHMARK(BM_ReadAfterChange);

// A write that changes the file: lock, read, parse, write, fsync, rename, fsync folder.
void BM_Write(benchmark::State& state) {
    BenchHive hive;
    uint32_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RegSetNumber(Hive::CurrentUser, kKey, "Depth", ++n));
    }
}
BENCHMARK(BM_Write);

// The parser alone, on the same file.
void BM_ParseFile(benchmark::State& state) {
    BenchHive hive;
    std::ifstream in(hive.file(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseRegFile(bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseFile);

}  // namespace
}  // namespace harbrook::platform

BENCHMARK_MAIN();
