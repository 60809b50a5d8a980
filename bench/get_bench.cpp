// Get latest of 1,000 out-of-date files in 10 folders: one SccGet call with
// the 1,000 names, through the exports of a copy of libharbrook.so loaded the
// way an IDE loads it, against `svn update` of the working copy (which holds
// exactly those files), over file:// and over svn:// (svnserve on loopback,
// which wants a login; both sides find it stored under the data set's HOME).
//
// The repository's newest revision changed every file. Before every run,
// measured or not, the working copy goes back with `svn update -r` to the
// revision before, and `svn status -u` must show all 1,000 files out of date.
// After every run `svn status -u` must show none, and every file must hold
// the repository's newest text; otherwise the bench prints MISMATCH and ends
// with 2.
//
// Usage: get_bench                       the whole comparison
//        get_bench --driver WC URL TREE  one driver (the bench runs itself so)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench_commands.h"
#include "bench_timing.h"
#include "child_process.h"
#include "driver_report.h"
#include "figure_lines.h"
#include "file_set_bench_run.h"
#include "file_set_data_set.h"
#include "harbrook/scc.h"
#include "loaded_provider.h"
#include "loopback_server.h"
#include "platform/files.h"
#include "report_rows.h"

namespace {

using namespace harbrook::bench;
namespace platform = harbrook::platform;

constexpr int kRuns = 5;
// The working copies are made at this revision; the next changes every file.
constexpr char kBehind[] = "2";
constexpr char kNewLine[] = "changed in the repository\n";
// An IDE gets a while after it last asked for status: the burst is over.
constexpr auto kPauseBefore = std::chrono::milliseconds(1300);

const FileSet& Set() {
    static const FileSet set("get", 10, 100);
    return set;
}

// The newest revision: every file of both trees changed.
void ChangeEveryFile(const FileSet& set) {
    const std::string change = set.Root() + "/wc-change";
    MustRun({"svn", "checkout", "-q", "file://" + set.Repository(), change});
    for (const char* tree : {"/file-side", "/svn-side"}) {
        for (const auto& file : set.Files(change + tree)) Append(file, kNewLine);
    }
    MustRun({"svn", "commit", "-q", "-m", "every file changed", change});
    platform::RemoveTree(change);
}

int OutOfDate(const Side& side) {
    int count = 0;
    for (const auto& line :
         Lines(MustRead({"svn", "status", "-u", "--non-interactive", side.workingCopy}))) {
        if (line.size() > 9 && line[8] == '*') ++count;
    }
    return count;
}

void GoBack(const Side& side) {
    MustRead({"svn", "update", "-q", "--non-interactive", "-r", kBehind, side.workingCopy});
}

// Empty when the working copy starts 1,000 files behind.
std::string CheckBehind(const Side& side) {
    const int behind = OutOfDate(side);
    return behind == Set().FileCount()
               ? ""
               : "svn status -u shows " + std::to_string(behind) + " files out of date before; ";
}

// Empty when the working copy is up to date with the newest text.
std::string CheckUpToDate(const Side& side) {
    std::string failure;
    if (const int behind = OutOfDate(side); behind != 0) {
        failure += "svn status -u shows " + std::to_string(behind) + " files out of date after; ";
    }
    int stale = 0;
    const std::string ending = kNewLine;
    for (const auto& file : Set().Files(side.workingCopy)) {
        const std::string text = ReadFile(file);
        if (text.size() < ending.size() ||
            text.compare(text.size() - ending.size(), ending.size(), ending) != 0) {
            ++stale;
        }
    }
    if (stale != 0) failure += std::to_string(stale) + " files without the newest text; ";
    return failure;
}

// ---------------------------------------------------------------------------
// The driver: an IDE's side, in a process of its own.

int Drive(const Side& side) {
    const std::vector<std::string> files = Set().Files(side.workingCopy);
    const LoadedProvider provider(side.workingCopy, side.url, {}, kBenchUser);
    auto* get = provider.Export<decltype(SccGet)>("SccGet");
    NameList names(files);
    CallTimes times;
    int mismatches = 0;
    for (int run = 0; run <= kRuns; ++run) {
        GoBack(side);
        std::string failure = CheckBehind(side);
        std::this_thread::sleep_for(kPauseBefore);
        SCCRTN result = SCC_OK;
        const auto call = [&] {
            result = get(provider.Context(), nullptr, names.Count(), names.Data(), 0, nullptr);
        };
        if (run == 0) {
            call();  // the first load of everything, not measured
        } else {
            times.Time(call);
        }
        if (result != SCC_OK) failure += "SccGet answered " + std::to_string(result) + "; ";
        failure += CheckUpToDate(side);
        if (!failure.empty()) {
            ++mismatches;
            std::fprintf(stderr, "get_bench: %s run %d: %s\n", side.scheme.c_str(), run,
                         failure.c_str());
        }
    }
    ReportTime("get", times.Medians());
    std::printf("mismatches %d\n", mismatches);
    return 0;
}

// ---------------------------------------------------------------------------
// The launcher.

bool CompareSide(const Side& side, const std::string& scratch, FigureLines& figures) {
    int commandMismatches = 0;
    std::string failure;
    const Measured command = MeasureCommand(
        {"svn", "update", "-q", "--non-interactive", side.workingCopy}, kRuns,
        [&] {
            GoBack(side);
            failure = CheckBehind(side);
        },
        [&] {
            failure += CheckUpToDate(side);
            if (!failure.empty()) {
                ++commandMismatches;
                std::fprintf(stderr, "get_bench: %s svn update: %s\n", side.scheme.c_str(),
                             failure.c_str());
            }
        });
    const DriverReport driver = RunDriver({side.workingCopy, side.url, side.tree}, scratch);

    std::printf("%-46s %9s %7s  %9s %7s\n", side.scheme.c_str(), "wall", "ratio", "cpu", "ratio");
    TimeRow("svn update, 1,000 files behind", command.time);
    TimeRow("SccGet, 1,000 files behind", driver.Time("get"), command.time, "svn update");
    const bool same = commandMismatches == 0 && driver["mismatches"] == 0;
    std::printf(
        "  runs that did not start 1,000 behind or did not end up to date: svn update %d, "
        "SccGet %.0f%s\n",
        commandMismatches, driver["mismatches"], same ? "" : " MISMATCH");
    figures.Ratio("get-vs-update", side.scheme, driver.Time("get"), command.time, AtMost(1.1));
    return same;
}

int Bench() {
    Set().PrepareRepository();
    Server server(Set().Root());
    Set().PrepareWorkingCopies(server, ChangeEveryFile);
    return CompareBothSides(Set(), server, "hb-get-bench",
                            "get latest of " + std::to_string(Set().FileCount()) +
                                " out-of-date files in 10 folders, median of " +
                                std::to_string(kRuns) + " runs",
                            CompareSide);
}

}  // namespace

int main(int argc, char** argv) {
    return RunBenchProgram("get_bench", [&] {
        if (argc == 5 && std::string(argv[1]) == "--driver") {
            return Drive(SideOfDriver(argv[2], argv[3], argv[4]));
        }
        return Bench();
    });
}
