// Checkout and undo of 1,000 files in 10 folders through the exports of a
// copy of libharbrook.so loaded the way an IDE loads it, against the `svn`
// command on the same files, over file:// and over svn:// (svnserve on
// loopback, which wants a login; both sides find it stored under the data
// set's HOME).
//
// What each side does:
// - SccCheckout, concurrent ("/SVN/RESERVEDCHECKOUT" "0"): the lock states
//   read with the repository's data, svn:needs-lock and svn:mime-type read
//   per file, no lock taken, the names written into each folder's checkout
//   marker. SccUncheckout after it: the lock states read again, a revert of
//   the files (nothing to revert), no unlock, the names taken out of the
//   markers.
// - SccCheckout, reserved ("/SVN/RESERVEDCHECKOUT" "1"): the same, with one
//   repository lock per folder's files; SccUncheckout reverts and unlocks.
// - `svn lock` of the 1,000 files; `svn unlock` of them; `svn revert` of them.
// Concurrent checkout against `svn lock` is not the same work: it takes no
// lock. The reserved checkout is the like-for-like comparison.
//
// Checks (MISMATCH and exit 2 otherwise): after a checkout SccQueryInfo
// reports every file checked out, and after a lock (`svn lock`, reserved
// checkout) `svn status` shows "K" for every file, after a concurrent one
// for none; after an undo `svn status` is what it was at the start and
// SccQueryInfo reports no file checked out.
//
// Usage: checkout_bench                              the whole comparison
//        checkout_bench --driver WC URL TREE 0|1     one driver (reserved 1)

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
// Between commands an IDE's status burst is over.
constexpr auto kPauseBefore = std::chrono::milliseconds(1300);

const FileSet& Set() {
    static const FileSet set("checkout", 10, 100);
    return set;
}

std::string Status(const Side& side) {
    return MustRead({"svn", "status", "--non-interactive", side.workingCopy});
}

// Files whose lock column shows that this working copy holds their lock.
int LockedHere(const Side& side) {
    int count = 0;
    for (const auto& line : Lines(Status(side))) {
        if (line.size() > 8 && line[5] == 'K') ++count;
    }
    return count;
}

std::string CheckLocks(const Side& side, int expected, const char* after) {
    const int locked = LockedHere(side);
    return locked == expected ? ""
                              : std::string("svn status shows ") + std::to_string(locked) +
                                    " files locked (K) after " + after + "; ";
}

std::string CheckClean(const Side& side, const std::string& statusBefore, const char* after) {
    return Status(side) == statusBefore
               ? ""
               : std::string("svn status differs from the start after ") + after + "; ";
}

// ---------------------------------------------------------------------------
// The driver: an IDE's side, in a process of its own.

std::string CheckCheckedOut(const LoadedProvider& provider, NameList& names, int expected,
                            const char* after) {
    const std::vector<LONG> statuses = provider.QueryInfo(names);
    const auto checkedOut = std::count_if(statuses.begin(), statuses.end(), [](LONG s) {
        return (s & SCC_STATUS_CONTROLLED) != 0 && (s & SCC_STATUS_CHECKEDOUT) != 0;
    });
    return checkedOut == expected
               ? ""
               : std::string("SccQueryInfo reports ") + std::to_string(checkedOut) +
                     " files checked out after " + after + "; ";
}

int Drive(const Side& side, bool reserved) {
    const std::vector<std::string> files = Set().Files(side.workingCopy);
    const int count = static_cast<int>(files.size());
    const std::string statusBefore = Status(side);
    const LoadedProvider provider(side.workingCopy, side.url,
                                  {{"RESERVEDCHECKOUT", reserved ? "1" : "0"}}, kBenchUser);
    auto* checkout = provider.Export<decltype(SccCheckout)>("SccCheckout");
    auto* uncheckout = provider.Export<decltype(SccUncheckout)>("SccUncheckout");
    NameList names(files);
    CallTimes checkoutTimes, undoTimes;
    int mismatches = 0;
    for (int run = 0; run <= kRuns; ++run) {
        SCCRTN result = SCC_OK;
        std::string failure;
        const auto timed = [&](CallTimes& times, auto&& call) {
            std::this_thread::sleep_for(kPauseBefore);
            if (run == 0) {
                call();  // the first load of everything, not measured
            } else {
                times.Time(call);
            }
        };
        timed(checkoutTimes, [&] {
            result =
                checkout(provider.Context(), nullptr, names.Count(), names.Data(), "", 0, nullptr);
        });
        if (result != SCC_OK) failure += "SccCheckout answered " + std::to_string(result) + "; ";
        failure += CheckCheckedOut(provider, names, count, "SccCheckout");
        failure += CheckLocks(side, reserved ? count : 0, "SccCheckout");
        timed(undoTimes, [&] {
            result =
                uncheckout(provider.Context(), nullptr, names.Count(), names.Data(), 0, nullptr);
        });
        if (result != SCC_OK) failure += "SccUncheckout answered " + std::to_string(result) + "; ";
        failure += CheckCheckedOut(provider, names, 0, "SccUncheckout");
        failure += CheckClean(side, statusBefore, "SccUncheckout");
        if (!failure.empty()) {
            ++mismatches;
            std::fprintf(stderr, "checkout_bench: %s %s run %d: %s\n", side.scheme.c_str(),
                         reserved ? "reserved" : "concurrent", run, failure.c_str());
        }
    }
    ReportTime("checkout", checkoutTimes.Medians());
    ReportTime("undo", undoTimes.Medians());
    std::printf("mismatches %d\n", mismatches);
    return 0;
}

// ---------------------------------------------------------------------------
// The launcher.

struct CommandTimes {
    Timing lock, unlock, revert;
    int mismatches = 0;
};

// `svn lock`, `svn unlock` and `svn revert` of the files, each timed, one
// unmeasured round first.
CommandTimes MeasureCommands(const Side& side) {
    const std::vector<std::string> files = Set().Files(side.workingCopy);
    const int count = static_cast<int>(files.size());
    const std::string statusBefore = Status(side);
    const auto command = [&](std::initializer_list<std::string> head) {
        std::vector<std::string> arguments(head);
        arguments.insert(arguments.end(), files.begin(), files.end());
        return arguments;
    };
    const auto lock = command({"svn", "lock", "-q", "--non-interactive"});
    const auto unlock = command({"svn", "unlock", "-q", "--non-interactive"});
    const auto revert = command({"svn", "revert", "-q", "--non-interactive"});
    std::vector<double> walls[3], cpus[3];
    CommandTimes times;
    for (int run = 0; run <= kRuns; ++run) {
        const ChildRun locked = RunChild(lock);
        std::string failure = CheckLocks(side, count, "svn lock");
        const ChildRun unlocked = RunChild(unlock);
        failure += CheckLocks(side, 0, "svn unlock");
        const ChildRun reverted = RunChild(revert);
        failure += CheckClean(side, statusBefore, "svn revert");
        if (!failure.empty()) {
            ++times.mismatches;
            std::fprintf(stderr, "checkout_bench: %s svn run %d: %s\n", side.scheme.c_str(), run,
                         failure.c_str());
        }
        if (run == 0) continue;
        int i = 0;
        for (const ChildRun& child : {locked, unlocked, reverted}) {
            walls[i].push_back(child.seconds);
            cpus[i].push_back(child.cpuSeconds);
            ++i;
        }
    }
    times.lock = {Median(walls[0]), Median(cpus[0])};
    times.unlock = {Median(walls[1]), Median(cpus[1])};
    times.revert = {Median(walls[2]), Median(cpus[2])};
    return times;
}

Timing Sum(Timing a, Timing b) {
    return {a.wall + b.wall, a.cpu + b.cpu};
}

bool CompareSide(const Side& side, const std::string& scratch, FigureLines& figures) {
    const CommandTimes command = MeasureCommands(side);
    const DriverReport concurrent =
        RunDriver({side.workingCopy, side.url, side.tree, "0"}, scratch);
    const DriverReport reserved = RunDriver({side.workingCopy, side.url, side.tree, "1"}, scratch);

    std::printf("%-46s %9s %7s  %9s %7s\n", side.scheme.c_str(), "wall", "ratio", "cpu", "ratio");
    TimeRow("svn lock, 1,000 files", command.lock);
    TimeRow("svn unlock, 1,000 files", command.unlock);
    TimeRow("svn revert, 1,000 files", command.revert);
    TimeRow("SccCheckout, concurrent", concurrent.Time("checkout"), command.lock, "svn lock");
    TimeRow("SccUncheckout after it", concurrent.Time("undo"), command.revert, "svn revert");
    TimeRow("SccCheckout, reserved", reserved.Time("checkout"), command.lock, "svn lock");
    TimeRow("SccUncheckout after it", reserved.Time("undo"), Sum(command.unlock, command.revert),
            "svn unlock + svn revert");
    const bool same =
        command.mismatches == 0 && concurrent["mismatches"] == 0 && reserved["mismatches"] == 0;
    std::printf("  runs whose checks failed: svn %d, concurrent %.0f, reserved %.0f%s\n",
                command.mismatches, concurrent["mismatches"], reserved["mismatches"],
                same ? "" : " MISMATCH");
    figures.Ratio("concurrent-checkout-vs-lock", side.scheme, concurrent.Time("checkout"),
                  command.lock, kNoGoal);
    figures.Ratio("concurrent-undo-vs-revert", side.scheme, concurrent.Time("undo"), command.revert,
                  kNoGoal);
    figures.Ratio("reserved-checkout-vs-lock", side.scheme, reserved.Time("checkout"), command.lock,
                  kNoGoal);
    figures.Ratio("reserved-undo-vs-unlock-revert", side.scheme, reserved.Time("undo"),
                  Sum(command.unlock, command.revert), kNoGoal);
    return same;
}

int Bench() {
    Set().PrepareRepository();
    Server server(Set().Root());
    Set().PrepareWorkingCopies(server);
    return CompareBothSides(Set(), server, "hb-checkout-bench",
                            "checkout and undo of " + std::to_string(Set().FileCount()) +
                                " files in 10 folders, median of " + std::to_string(kRuns) +
                                " runs",
                            CompareSide);
}

}  // namespace

int main(int argc, char** argv) {
    return RunBenchProgram("checkout_bench", [&] {
        if (argc == 6 && std::string(argv[1]) == "--driver") {
            return Drive(SideOfDriver(argv[2], argv[3], argv[4]), std::string(argv[5]) == "1");
        }
        return Bench();
    });
}
