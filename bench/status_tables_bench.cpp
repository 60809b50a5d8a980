// What the status tables of one burst cost in memory and per lookup: 10,000
// files in 500 folders, shaped as the status bench's tree, each with the
// code and extra text a status load gives, and every file watched.
//
// "nested maps" is the layout the tables had before: per folder one map of
// codes and one of extra texts keyed by name, and a set of full paths for
// the watched files. "tables" is the session cache and the watched set as
// they are. Heap bytes come from mallinfo2 around the filling (the maps'
// nodes, keys and texts; what the allocator rounds up included).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/text_case.h"
#include "provider/event_tables.h"
#include "provider/session_table.h"

namespace harbrook::provider {
namespace {

constexpr int kFolders = 500;
constexpr int kFilesPerFolder = 20;
constexpr const char* kTop = "/home/developer/projects/bench-data/component-status-v1/wc-file";

struct Tree {
    std::vector<std::string> folders;
    std::vector<std::string> names;
};

const Tree& TheTree() {
    static const Tree tree = [] {
        Tree made;
        char text[64];
        for (int group = 0; group < kFolders / 25; ++group) {
            for (int folder = 0; folder < 25; ++folder) {
                std::snprintf(text, sizeof text, "/group-%02d/folder-%02d", group, folder);
                made.folders.push_back(std::string(kTop) + text);
            }
        }
        for (int file = 0; file < kFilesPerFolder; ++file) {
            std::snprintf(text, sizeof text, "source-file-%02d.cpp", file);
            made.names.emplace_back(text);
        }
        return made;
    }();
    return tree;
}

const std::string kCode = "         ";
const std::string kExtra = "      1      1 developer";

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

struct NestedMaps {
    using Names = std::map<std::string, std::string, platform::LessIgnoringCase>;
    std::map<std::string, Names, platform::LessIgnoringCase> codes;
    std::map<std::string, Names, platform::LessIgnoringCase> extras;
    std::set<std::string, platform::LessIgnoringCase> watched;

    void Fill(const Tree& tree) {
        for (const std::string& folder : tree.folders) {
            Names folderCodes;
            Names folderExtras;
            for (const std::string& name : tree.names) {
                folderCodes.insert_or_assign(name, kCode);
                folderExtras.insert_or_assign(name, kExtra);
                watched.insert(folder + "/" + name);
            }
            codes.insert_or_assign(folder, std::move(folderCodes));
            extras.insert_or_assign(folder, std::move(folderExtras));
        }
    }
    bool Find(const std::string& folder, const std::string& name) const {
        const auto found = codes.find(folder);
        return found != codes.end() && found->second.contains(name) &&
               extras.find(folder)->second.contains(name) && watched.contains(folder + "/" + name);
    }
};

struct Tables {
    CSessionCache cache;
    WatchedPaths watched;

    void Fill(const Tree& tree) {
        for (const std::string& folder : tree.folders) {
            std::vector<CSessionCache::LoadedItem> items;
            for (const std::string& name : tree.names) {
                items.push_back({name, kCode, kExtra});
                watched.insert(folder + "/" + name);
            }
            cache.StoreFolderItems(folder, std::move(items));
        }
    }
    bool Find(const std::string& folder, const std::string& name) const {
        return cache.FindItem(folder, name).has_value() && watched.contains(folder + "/" + name);
    }
};

template <class Layout>
void BM_Memory(benchmark::State& state) {
    const Tree& tree = TheTree();
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        Layout layout;
        layout.Fill(tree);
        bytes = HeapInUse() - before;
        benchmark::DoNotOptimize(&layout);
    }
    const double files = static_cast<double>(tree.folders.size() * tree.names.size());
    state.counters["heap_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["bytes_per_file"] = static_cast<double>(bytes) / files;
}

template <class Layout>
void BM_Lookup(benchmark::State& state) {
    const Tree& tree = TheTree();
    Layout layout;
    layout.Fill(tree);
    size_t found = 0;
    for (auto _ : state) {
        for (const std::string& folder : tree.folders) {
            for (const std::string& name : tree.names) {
                found += layout.Find(folder, name) ? 1 : 0;
            }
        }
    }
    if (found != state.iterations() * tree.folders.size() * tree.names.size()) {
        state.SkipWithError("a file was not found");
    }
    state.SetItemsProcessed(static_cast<int64_t>(found));
}

BENCHMARK(BM_Memory<NestedMaps>)->Name("memory/nested maps")->Iterations(3);
BENCHMARK(BM_Memory<Tables>)->Name("memory/tables")->Iterations(3);
BENCHMARK(BM_Lookup<NestedMaps>)->Name("lookup/nested maps");
BENCHMARK(BM_Lookup<Tables>)->Name("lookup/tables");

}  // namespace
}  // namespace harbrook::provider

BENCHMARK_MAIN();
