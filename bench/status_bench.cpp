// The IDE's status burst, end to end: SccQueryInfo over every file of the
// 10,000-file, 500-folder data set, through the exports of a copy of
// libharbrook.so loaded the way an IDE loads it, against the Subversion
// command line on the same working copy, over file:// and over svn://.
//
// Each figure is the median of several runs. A first burst finds the
// project idle for more than 1000 ms, so every folder is read again; the warm
// burst follows at once and is answered from the burst's cache. Peak memory
// is the maximum resident set size of each child process (the `svn` command,
// or a driver process that loads the library and runs the bursts), read from
// wait4 by this launcher, which stays small: a spawned child starts from the
// launcher's own peak.
//
// Usage: status_bench                       the whole comparison
//        status_bench --driver WC URL 0|1   one driver (the bench runs itself so)

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench_timing.h"
#include "child_process.h"
#include "driver_report.h"
#include "figure_lines.h"
#include "harbrook/scc.h"
#include "loaded_provider.h"
#include "platform/files.h"
#include "report_rows.h"
#include "status_data_set.h"

namespace {

using namespace harbrook::bench;
namespace fs = std::filesystem;
namespace platform = harbrook::platform;

constexpr int kRuns = 5;
// More than the 1000 ms after which a burst's cache is dropped.
constexpr auto kBurstPause = std::chrono::milliseconds(1300);
// A folder's status read by a call of its own, or stored by a walk of a
// tree above it, and a walk.
constexpr char kFolderLoadLine[] = "Get Status for folder >> ";
constexpr char kFolderFillLine[] = "Fill Status for folder >> ";
constexpr char kTreeWalkLine[] = "Get Status for tree >> ";

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// What the command line says about the working copy's files: the witness
// the driver's answers are checked against.
struct Witness {
    int versioned = 0;  // versioned files (`svn status -v`)
    int modified = 0;   // "M" in the item column
    int newer = 0;      // "*" in the out-of-date column (`svn status -u`)
};

Witness AskCommandLine(const std::string& wc, const std::string& scratch) {
    Witness witness;
    const std::string listing = scratch + "/svn-status.txt";
    RunChild({"svn", "status", "-v", "--non-interactive", wc}, listing);
    for (const auto& line : Lines(ReadFile(listing))) {
        const std::string path = line.substr(line.find_last_of(' ') + 1);
        if (line.size() < 9 || !IsRegularFile(path)) continue;
        if (line[0] != '?') ++witness.versioned;
        if (line[0] == 'M') ++witness.modified;
    }
    RunChild({"svn", "status", "-u", "--non-interactive", wc}, listing);
    for (const auto& line : Lines(ReadFile(listing))) {
        if (line.size() > 9 && line[8] == '*' &&
            IsRegularFile(line.substr(line.find_last_of(' ') + 1))) {
            ++witness.newer;
        }
    }
    return witness;
}

DriverReport RunStatusDriver(const std::string& wc, const std::string& url, bool serverStatus,
                             const std::string& scratch) {
    return RunDriver({wc, url, serverStatus ? "1" : "0"}, scratch);
}

// The driver's counts against the command line's; false on any difference.
bool Check(const char* burst, const DriverReport& driver, const Witness& witness,
           bool serverStatus) {
    struct Pair {
        const char* what;
        double driver;
        int witness;
    };
    const Pair pairs[] = {
        {"controlled = versioned files", driver["controlled"], witness.versioned},
        {"checked out = modified files", driver["checkedout"], witness.modified},
        {"out of date = newer files", driver["outofdate"], serverStatus ? witness.newer : 0},
        {"files with a status = versioned files", driver["nonzero"], witness.versioned},
    };
    bool same = true;
    std::printf("  %s, counts against svn:", burst);
    for (const Pair& pair : pairs) {
        const bool equal = static_cast<int>(pair.driver) == pair.witness;
        std::printf(" %s %d/%d%s;", pair.what, static_cast<int>(pair.driver), pair.witness,
                    equal ? "" : " MISMATCH");
        same = same && equal;
    }
    std::printf("\n");
    return same;
}

bool CompareScheme(const char* scheme, const std::string& wc, const std::string& url,
                   const std::string& scratch, FigureLines& figures) {
    const Measured status = MeasureCommand({"svn", "status", "--non-interactive", wc}, kRuns);
    const Measured update = MeasureCommand({"svn", "status", "-u", "--non-interactive", wc}, kRuns);
    const Witness witness = AskCommandLine(wc, scratch);
    const DriverReport local = RunStatusDriver(wc, url, false, scratch);
    const DriverReport remote = RunStatusDriver(wc, url, true, scratch);

    std::printf("%-46s %9s %7s  %9s %7s\n", scheme, "wall", "ratio", "cpu", "ratio");
    TimeRow("svn status", status.time);
    TimeRow("svn status -u", update.time);
    TimeRow("SccQueryInfo, first burst", local.Time("first"), status.time, "svn status");
    TimeRow("SccQueryInfo, warm burst", local.Time("warm"), status.time, "svn status");
    std::printf("  %-44s %7.0f files/s (wall), %.0f files/s (cpu)\n", "  warm burst",
                kFileCount / local["warm"], kFileCount / local["warmcpu"]);
    TimeRow("SccQueryInfo, repository status, first burst", remote.Time("first"), update.time,
            "svn status -u");
    TimeRow("SccQueryInfo, repository status, warm burst", remote.Time("warm"), update.time,
            "svn status -u");
    MemoryRow("svn status, peak RSS", status.peakKb, 0, "");
    MemoryRow("svn status -u, peak RSS", update.peakKb, 0, "");
    MemoryRow("driver, working copy bursts, peak RSS", local.peakKb, status.peakKb, "svn status");
    MemoryRow("driver, repository bursts, peak RSS", remote.peakKb, update.peakKb, "svn status -u");
    MemoryRow("", remote.peakKb, status.peakKb, "svn status");
    // Every folder of the data set loaded (or filled) exactly once by every
    // first burst, none by a warm burst.
    const auto loadsRightIn = [](const DriverReport& driver) {
        return driver["firstmissing"] == 0 && driver["firstrepeated"] == 0 &&
               driver["warmloads"] == 0;
    };
    const bool loadsRight = loadsRightIn(local) && loadsRightIn(remote);
    std::printf(
        "  folder loads per burst (debug log; fewest of the first, most of the warm): first %.0f, "
        "warm %.0f; with repository: first %.0f, warm %.0f%s\n",
        local["firstloads"], local["warmloads"], remote["firstloads"], remote["warmloads"],
        loadsRight ? "" : " MISMATCH");
    std::printf(
        "  of the %d folders, the most a first burst left unloaded / loaded twice or more, and "
        "other folders loaded: %.0f / %.0f, %.0f; with repository: %.0f / %.0f, %.0f\n",
        kFolderCount, local["firstmissing"], local["firstrepeated"], local["firstothers"],
        remote["firstmissing"], remote["firstrepeated"], remote["firstothers"]);
    std::printf(
        "  status walks of a tree per burst (most of the first, most of the warm): first %.0f, "
        "warm %.0f; with repository: first %.0f, warm %.0f\n",
        local["firstwalks"], local["warmwalks"], remote["firstwalks"], remote["warmwalks"]);
    std::printf("  debug log per burst: first %.0f lines (%.1f MB), warm %.0f lines (%.1f MB)\n",
                local["firstlines"], local["firstbytes"] / 1048576.0, local["warmlines"],
                local["warmbytes"] / 1048576.0);
    const bool localSame = Check("working copy bursts", local, witness, false);
    const bool remoteSame = Check("repository bursts", remote, witness, true);
    const bool warmSame = local["warmdiffers"] == 0 && remote["warmdiffers"] == 0;
    std::printf("  warm bursts answering otherwise than their first burst: %.0f and %.0f%s\n",
                local["warmdiffers"], remote["warmdiffers"], warmSame ? "" : " MISMATCH");
    figures.Ratio("first-burst", scheme, local.Time("first"), status.time, AtMost(1.0));
    figures.Ratio("repository-first-burst", scheme, remote.Time("first"), update.time, AtMost(1.0));
    figures.Rate("warm-burst", scheme, kFileCount, local.Time("warm"), AtLeast(1000000));
    figures.Memory("peak-rss-vs-status", scheme, local.peakKb, status.peakKb, AtMost(1.5));
    figures.Memory("repository-peak-rss-vs-status", scheme, remote.peakKb, status.peakKb,
                   AtMost(1.5));
    return localSame && remoteSame && warmSame && loadsRight;
}

int Bench() {
    // The bench's own Subversion configuration: nothing of the user's takes part.
    setenv("HOME", (kDataSet + "/home").c_str(), 1);
    PrepareDataSet();
    Server server(kDataSet);
    FollowServer(server);
    auto scratch = platform::TempFolder::Create("hb-status-bench");
    if (!scratch) throw std::runtime_error("no temporary folder");

    std::printf("SccQueryInfo bursts, %d files in %d folders, median of %d runs; load %s\n",
                kFileCount, kFolderCount, kRuns, LoadAverage().c_str());
    FigureLines figures;
    bool same = CompareScheme("file://", kFileWorkingCopy, "file://" + kDataSet + "/repo",
                              scratch->Path(), figures);
    same =
        CompareScheme("svn://", kServedWorkingCopy, server.Url(), scratch->Path(), figures) && same;
    rusage own{};
    getrusage(RUSAGE_SELF, &own);
    std::printf("launcher's own peak RSS (a floor under every figure above): %.1f MB; load %s\n",
                Megabytes(own.ru_maxrss), LoadAverage().c_str());
    figures.Print();
    return same ? 0 : 2;
}

// ---------------------------------------------------------------------------
// The driver: an IDE's side of the bursts, in a process of its own.

// The debug log written since the last look: lines, bytes, folder loads and
// walks. Past its bound the log is renamed to debuglog.old.txt and begins
// again; a reader that finds another file under the name finishes the old
// one first.
class LogReader {
  public:
    explicit LogReader(const std::string& path)
        : path_(path), oldPath_(fs::path(path).replace_filename("debuglog.old.txt").string()) {}

    struct Part {
        double lines = 0;
        double bytes = 0;
        double folderLoads = 0;
        double treeWalks = 0;
        std::map<std::string, int> loadsByFolder;
    };

    Part Next() {
        Part part;
        struct stat info {};
        const bool exists = stat(path_.c_str(), &info) == 0;
        if (exists && inode_ != 0 && info.st_ino != inode_) {
            Read(oldPath_, offset_, part);
            offset_ = 0;
        }
        if (exists) inode_ = info.st_ino;
        offset_ += Read(path_, offset_, part);
        return part;
    }

  private:
    // The folder a load or fill line names ("... >> FOLDER : ..." or
    // "... >> FOLDER"), without a trailing slash; empty for other lines.
    static std::string FolderOf(const std::string& line) {
        size_t start = std::string::npos;
        for (const char* marker : {kFolderLoadLine, kFolderFillLine}) {
            if (const size_t at = line.find(marker); at != std::string::npos) {
                start = at + std::char_traits<char>::length(marker);
                break;
            }
        }
        if (start == std::string::npos) return "";
        std::string folder = line.substr(start, line.find(" : ", start) - start);
        while (!folder.empty() &&
               (folder.back() == '/' || folder.back() == ' ' || folder.back() == '\r')) {
            folder.pop_back();
        }
        return folder.empty() ? "?" : folder;
    }

    // Line by line: the driver's peak memory is part of what is measured.
    static std::streamoff Read(const std::string& path, std::streamoff from, Part& part) {
        std::ifstream in(path, std::ios::binary);
        in.seekg(from);
        std::streamoff read = 0;
        for (std::string line; std::getline(in, line);) {
            ++part.lines;
            read += static_cast<std::streamoff>(line.size() + 1);
            if (const auto folder = FolderOf(line); !folder.empty()) {
                ++part.folderLoads;
                ++part.loadsByFolder[folder];
            } else if (line.find(kTreeWalkLine) != std::string::npos) {
                ++part.treeWalks;
            }
        }
        part.bytes += static_cast<double>(read);
        return read;
    }

    std::string path_;
    std::string oldPath_;
    ino_t inode_ = 0;
    std::streamoff offset_ = 0;
};

int Drive(const std::string& wc, const std::string& url, bool serverStatus) {
    const LoadedProvider provider(wc, url, {{"SERVERSTATUS", serverStatus ? "1" : "0"}});
    const std::vector<std::string> files = Files(wc);
    NameList names(files);
    std::vector<LONG> statuses;
    // Wall and processor time of one burst; processor time of the whole
    // process, since the library's own threads (the debug log's writer)
    // work for it too.
    CallTimes firstTimes, warmTimes;
    const auto burst = [&](CallTimes* times = nullptr) {
        if (times == nullptr) {
            statuses = provider.QueryInfo(names);
        } else {
            times->Time([&] { statuses = provider.QueryInfo(names); });
        }
    };
    const auto count = [&](LONG bits) {
        return static_cast<double>(std::count_if(statuses.begin(), statuses.end(),
                                                 [&](LONG s) { return (s & bits) == bits; }));
    };

    // The log is read after each call has returned, which writes out all
    // of its lines.
    LogReader log(provider.DebugLogPath());
    burst();  // the first load of everything, not measured
    LogReader::Part firstLog, warmLog;
    // Every first burst must load every folder, and no warm burst any.
    double fewestFirstLoads = kFolderCount, mostWarmLoads = 0;
    double mostFirstWalks = 0, mostWarmWalks = 0;
    // Of the data set's folders: the most that a first burst left unloaded or
    // loaded more than once; and the most other folders a first burst loaded
    // (a walk may store the folder it starts from).
    double mostMissing = 0, mostRepeated = 0, mostOthers = 0;
    const std::vector<std::string> folders = Folders(wc);
    std::vector<LONG> firstStatuses;
    int warmDiffers = 0;
    for (int run = 0; run < kRuns; ++run) {
        std::this_thread::sleep_for(kBurstPause);
        log.Next();
        burst(&firstTimes);
        firstLog = log.Next();
        firstStatuses = statuses;
        burst(&warmTimes);
        warmLog = log.Next();
        fewestFirstLoads = std::min(fewestFirstLoads, firstLog.folderLoads);
        mostWarmLoads = std::max(mostWarmLoads, warmLog.folderLoads);
        mostFirstWalks = std::max(mostFirstWalks, firstLog.treeWalks);
        mostWarmWalks = std::max(mostWarmWalks, warmLog.treeWalks);
        double missing = 0, repeated = 0;
        for (const auto& folder : folders) {
            const auto found = firstLog.loadsByFolder.find(folder);
            if (found == firstLog.loadsByFolder.end()) {
                ++missing;
            } else if (found->second > 1) {
                ++repeated;
            }
        }
        mostMissing = std::max(mostMissing, missing);
        mostRepeated = std::max(mostRepeated, repeated);
        mostOthers = std::max(mostOthers, static_cast<double>(firstLog.loadsByFolder.size()) +
                                              missing - static_cast<double>(folders.size()));
        if (statuses != firstStatuses) ++warmDiffers;
    }
    // The counts are the first burst's, the one that read the working copy.
    statuses = firstStatuses;
    const Timing first = firstTimes.Medians(), warm = warmTimes.Medians();
    ReportTime("first", first);
    ReportTime("warm", warm);
    std::printf("firstloads %.0f\nwarmloads %.0f\n", fewestFirstLoads, mostWarmLoads);
    std::printf("firstwalks %.0f\nwarmwalks %.0f\n", mostFirstWalks, mostWarmWalks);
    std::printf("firstmissing %.0f\nfirstrepeated %.0f\nfirstothers %.0f\n", mostMissing,
                mostRepeated, mostOthers);
    std::printf("firstlines %.0f\nfirstbytes %.0f\nwarmlines %.0f\nwarmbytes %.0f\n",
                firstLog.lines, firstLog.bytes, warmLog.lines, warmLog.bytes);
    std::printf("controlled %.0f\ncheckedout %.0f\noutofdate %.0f\n", count(SCC_STATUS_CONTROLLED),
                count(SCC_STATUS_CHECKEDOUT | SCC_STATUS_OUTBYUSER), count(SCC_STATUS_OUTOFDATE));
    std::printf("nonzero %td\nwarmdiffers %d\n",
                std::count_if(statuses.begin(), statuses.end(), [](LONG s) { return s != 0; }),
                warmDiffers);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        if (argc == 5 && std::string(argv[1]) == "--driver") {
            return Drive(argv[2], argv[3], std::string(argv[4]) == "1");
        }
        return Bench();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "status_bench: %s\n", failure.what());
        return 1;
    }
}
