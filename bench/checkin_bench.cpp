// Check-in of 100 modified files in 10 folders: one SccCheckin call with the
// 100 names and a comment, through the exports of a copy of libharbrook.so
// loaded the way an IDE loads it, against `svn commit` of the same files with
// the same message, over file:// and over svn:// (svnserve on loopback, which
// wants a login; both sides find it stored under the data set's HOME).
//
// Before every run, measured or not, each of the 100 files gets a new line,
// so every run commits the same work. After every run `svn log -v -l1` must
// list exactly the 100 paths as modified and `svn status` of the working copy
// must be what it was before the files were touched; otherwise the bench
// prints MISMATCH and ends with 2.
//
// Usage: checkin_bench                      the whole comparison
//        checkin_bench --driver WC URL TREE one driver (the bench runs itself so)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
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
constexpr char kMessage[] = "bench check-in";
// An IDE checks in a while after the edits: the library's watchers have
// seen them and the burst that saw them is over.
constexpr auto kPauseAfterEdits = std::chrono::milliseconds(1300);

const FileSet& Set() {
    static const FileSet set("checkin", 10, 10);
    return set;
}

// A new line in each file; `run` makes it differ from every earlier one.
void EditAll(const std::vector<std::string>& files, const std::string& run) {
    for (const auto& file : files) Append(file, "edited by run " + run + "\n");
}

std::string Stamp() {
    return std::to_string(std::chrono::system_clock::now().time_since_epoch() /
                          std::chrono::microseconds(1));
}

// The newest revision that changed something under `url`, and its paths
// with their action letter.
struct Newest {
    long revision = 0;
    std::set<std::string> changes;
};

Newest NewestCommit(const std::string& url) {
    Newest newest;
    const std::string log = MustRead({"svn", "log", "-v", "-l1", "--non-interactive", url});
    bool inPaths = false;
    for (const auto& line : Lines(log)) {
        if (newest.revision == 0 && line.size() > 1 && line[0] == 'r') {
            newest.revision = std::strtol(line.c_str() + 1, nullptr, 10);
        } else if (line == "Changed paths:") {
            inPaths = true;
        } else if (inPaths && line.size() > 5 && line.compare(0, 3, "   ") == 0) {
            newest.changes.insert(line.substr(3));
        } else {
            inPaths = false;
        }
    }
    return newest;
}

// The state a check-in starts from: the working copy's status before the
// edits and the tree's newest revision.
struct Before {
    std::string status;
    long revision = 0;
};

Before StateBefore(const Side& side, const std::string& status) {
    return {status, NewestCommit(side.url).revision};
}

// What the command line says after a check-in; empty when it is right: a
// new revision that modified exactly the 100 files, and the working copy
// as it was before the edits.
std::string CheckCommit(const Side& side, const Before& before) {
    std::set<std::string> expected;
    for (const auto& path : Set().RepositoryPaths(side.tree)) expected.insert("M " + path);
    const Newest newest = NewestCommit(side.url);
    std::string failure;
    if (newest.revision <= before.revision) {
        failure += "no new revision after r" + std::to_string(before.revision) + "; ";
    } else if (newest.changes != expected) {
        failure += "svn log -v -l1 lists " + std::to_string(newest.changes.size()) +
                   " changed paths, not the 100 files as modified; ";
    }
    if (MustRead({"svn", "status", "--non-interactive", side.workingCopy}) != before.status) {
        failure += "svn status differs from before the edits; ";
    }
    return failure;
}

// ---------------------------------------------------------------------------
// The driver: an IDE's side, in a process of its own.

int Drive(const Side& side) {
    const std::vector<std::string> files = Set().Files(side.workingCopy);
    const std::string statusBefore =
        MustRead({"svn", "status", "--non-interactive", side.workingCopy});
    const LoadedProvider provider(side.workingCopy, side.url, {}, kBenchUser);
    auto* checkin = provider.Export<decltype(SccCheckin)>("SccCheckin");
    NameList names(files);
    CallTimes times;
    int mismatches = 0;
    for (int run = 0; run <= kRuns; ++run) {
        const Before before = StateBefore(side, statusBefore);
        EditAll(files, Stamp());
        std::this_thread::sleep_for(kPauseAfterEdits);
        SCCRTN result = SCC_OK;
        const auto call = [&] {
            result = checkin(provider.Context(), nullptr, names.Count(), names.Data(), kMessage, 0,
                             nullptr);
        };
        if (run == 0) {
            call();  // the first load of everything, not measured
        } else {
            times.Time(call);
        }
        std::string failure =
            result == SCC_OK ? "" : "SccCheckin answered " + std::to_string(result) + "; ";
        failure += CheckCommit(side, before);
        if (!failure.empty()) {
            ++mismatches;
            std::fprintf(stderr, "checkin_bench: %s run %d: %s\n", side.scheme.c_str(), run,
                         failure.c_str());
        }
    }
    ReportTime("checkin", times.Medians());
    std::printf("mismatches %d\n", mismatches);
    return 0;
}

// ---------------------------------------------------------------------------
// The launcher.

bool CompareSide(const Side& side, const std::string& scratch, FigureLines& figures) {
    const std::vector<std::string> files = Set().Files(side.workingCopy);
    const std::string statusBefore =
        MustRead({"svn", "status", "--non-interactive", side.workingCopy});
    std::vector<std::string> commit{"svn", "commit", "-q", "--non-interactive", "-m", kMessage};
    commit.insert(commit.end(), files.begin(), files.end());
    int commandMismatches = 0;
    Before before;
    const Measured command = MeasureCommand(
        commit, kRuns,
        [&] {
            before = StateBefore(side, statusBefore);
            EditAll(files, Stamp());
        },
        [&] {
            const std::string failure = CheckCommit(side, before);
            if (!failure.empty()) {
                ++commandMismatches;
                std::fprintf(stderr, "checkin_bench: %s svn commit: %s\n", side.scheme.c_str(),
                             failure.c_str());
            }
        });
    const DriverReport driver = RunDriver({side.workingCopy, side.url, side.tree}, scratch);

    std::printf("%-46s %9s %7s  %9s %7s\n", side.scheme.c_str(), "wall", "ratio", "cpu", "ratio");
    TimeRow("svn commit, 100 files", command.time);
    TimeRow("SccCheckin, 100 files", driver.Time("checkin"), command.time, "svn commit");
    const bool same = commandMismatches == 0 && driver["mismatches"] == 0;
    std::printf(
        "  runs whose svn log -v -l1 or svn status was wrong: svn commit %d, SccCheckin %.0f%s\n",
        commandMismatches, driver["mismatches"], same ? "" : " MISMATCH");
    figures.Ratio("checkin-vs-commit", side.scheme, driver.Time("checkin"), command.time,
                  AtMost(1.2));
    return same;
}

int Bench() {
    Set().PrepareRepository();
    Server server(Set().Root());
    Set().PrepareWorkingCopies(server);
    return CompareBothSides(Set(), server, "hb-checkin-bench",
                            "check-in of " + std::to_string(Set().FileCount()) +
                                " modified files in 10 folders, median of " +
                                std::to_string(kRuns) + " runs",
                            CompareSide);
}

}  // namespace

int main(int argc, char** argv) {
    return RunBenchProgram("checkin_bench", [&] {
        if (argc == 5 && std::string(argv[1]) == "--driver") {
            return Drive(SideOfDriver(argv[2], argv[3], argv[4]));
        }
        return Bench();
    });
}
