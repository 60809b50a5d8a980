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

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "harbrook/scc.h"
#include "infra/settings_registry.h"
#include "platform/files.h"
#include "platform/registry_store.h"
#include "status_data_set.h"

extern char** environ;

namespace {

using namespace harbrook::bench;
namespace fs = std::filesystem;
namespace platform = harbrook::platform;

constexpr int kRuns = 5;
// More than the 1000 ms after which a burst's cache is dropped.
constexpr auto kBurstPause = std::chrono::milliseconds(1300);
constexpr char kFolderLoadLine[] = "Get Status for folder >> ";

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string ReadFile(const std::string& path, std::streamoff from = 0) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(from);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// ---------------------------------------------------------------------------
// The launcher's side: children timed and measured one by one.

struct ChildRun {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system
    long peakKb = 0;
};

// Starts the program with stdin from /dev/null and stdout into `outputFile`
// (or /dev/null), and waits for it with wait4, which gives its own peak
// resident set. Timed from just before the start to just after the end, so
// no polling interval adds to a short run.
ChildRun RunChild(const std::vector<std::string>& arguments, const std::string& outputFile = "") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1,
                                     outputFile.empty() ? "/dev/null" : outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) throw std::runtime_error("lost " + arguments[0]);
    }
    const auto cpu = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    ChildRun run{SecondsSince(start), cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(arguments[0] + " " + arguments[1] + " failed");
    }
    return run;
}

// Medians of wall and processor time.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

struct Measured {
    Timing time;
    long peakKb = 0;  // largest of the runs
};

Measured MeasureCommand(const std::vector<std::string>& arguments) {
    RunChild(arguments);  // page cache and the server's caches
    std::vector<double> walls, cpus;
    long peak = 0;
    for (int i = 0; i < kRuns; ++i) {
        const ChildRun run = RunChild(arguments);
        walls.push_back(run.seconds);
        cpus.push_back(run.cpuSeconds);
        peak = std::max(peak, run.peakKb);
    }
    return {{Median(walls), Median(cpus)}, peak};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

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

// What one driver reported ("name value" lines), with its own peak.
struct DriverReport {
    std::map<std::string, double> values;
    long peakKb = 0;

    double operator[](const std::string& name) const {
        const auto found = values.find(name);
        if (found == values.end()) throw std::runtime_error("driver did not report " + name);
        return found->second;
    }
    Timing Burst(const std::string& which) const {
        return {(*this)[which], (*this)[which + "cpu"]};
    }
};

DriverReport RunDriver(const std::string& wc, const std::string& url, bool serverStatus,
                       const std::string& scratch) {
    const std::string output = scratch + "/driver.txt";
    const ChildRun run =
        RunChild({"/proc/self/exe", "--driver", wc, url, serverStatus ? "1" : "0"}, output);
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

double Megabytes(long kb) {
    return static_cast<double>(kb) / 1024.0;
}

void TimeRow(const char* what, Timing time, Timing reference = {}, const char* against = "") {
    if (reference.wall > 0) {
        std::printf("  %-44s %7.3f s %6.2fx  %7.3f s %6.2fx  %s\n", what, time.wall,
                    time.wall / reference.wall, time.cpu, time.cpu / reference.cpu, against);
    } else {
        std::printf("  %-44s %7.3f s          %7.3f s\n", what, time.wall, time.cpu);
    }
}

void MemoryRow(const char* what, long kb, long referenceKb, const char* against) {
    if (*what == '\0') {
        std::printf("  %-44s %10s %6.2fx %s\n", "", "",
                    static_cast<double>(kb) / static_cast<double>(referenceKb), against);
    } else if (referenceKb > 0) {
        std::printf("  %-44s %8.1f MB %6.2fx %s\n", what, Megabytes(kb),
                    static_cast<double>(kb) / static_cast<double>(referenceKb), against);
    } else {
        std::printf("  %-44s %8.1f MB\n", what, Megabytes(kb));
    }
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
                   const std::string& scratch) {
    const Measured status = MeasureCommand({"svn", "status", "--non-interactive", wc});
    const Measured update = MeasureCommand({"svn", "status", "-u", "--non-interactive", wc});
    const Witness witness = AskCommandLine(wc, scratch);
    const DriverReport local = RunDriver(wc, url, false, scratch);
    const DriverReport remote = RunDriver(wc, url, true, scratch);

    std::printf("%-46s %9s %7s  %9s %7s\n", scheme, "wall", "ratio", "cpu", "ratio");
    TimeRow("svn status", status.time);
    TimeRow("svn status -u", update.time);
    TimeRow("SccQueryInfo, first burst", local.Burst("first"), status.time, "svn status");
    TimeRow("SccQueryInfo, warm burst", local.Burst("warm"), status.time, "svn status");
    std::printf("  %-44s %7.0f files/s (wall), %.0f files/s (cpu)\n", "  warm burst",
                kFileCount / local["warm"], kFileCount / local["warmcpu"]);
    TimeRow("SccQueryInfo, repository status, first burst", remote.Burst("first"), update.time,
            "svn status -u");
    TimeRow("SccQueryInfo, repository status, warm burst", remote.Burst("warm"), update.time,
            "svn status -u");
    MemoryRow("svn status, peak RSS", status.peakKb, 0, "");
    MemoryRow("svn status -u, peak RSS", update.peakKb, 0, "");
    MemoryRow("driver, working copy bursts, peak RSS", local.peakKb, status.peakKb, "svn status");
    MemoryRow("driver, repository bursts, peak RSS", remote.peakKb, update.peakKb, "svn status -u");
    MemoryRow("", remote.peakKb, status.peakKb, "svn status");
    const bool loadsRight = local["firstloads"] == kFolderCount && local["warmloads"] == 0 &&
                            remote["firstloads"] == kFolderCount && remote["warmloads"] == 0;
    std::printf(
        "  folder loads per burst (debug log; fewest of the first, most of the warm): first %.0f, "
        "warm %.0f; with repository: first %.0f, warm %.0f%s\n",
        local["firstloads"], local["warmloads"], remote["firstloads"], remote["warmloads"],
        loadsRight ? "" : " MISMATCH");
    std::printf("  debug log per burst: first %.0f lines (%.1f MB), warm %.0f lines (%.1f MB)\n",
                local["firstlines"], local["firstbytes"] / 1048576.0, local["warmlines"],
                local["warmbytes"] / 1048576.0);
    const bool localSame = Check("working copy bursts", local, witness, false);
    const bool remoteSame = Check("repository bursts", remote, witness, true);
    const bool warmSame = local["warmdiffers"] == 0 && remote["warmdiffers"] == 0;
    std::printf("  warm bursts answering otherwise than their first burst: %.0f and %.0f%s\n",
                local["warmdiffers"], remote["warmdiffers"], warmSame ? "" : " MISMATCH");
    return localSame && remoteSame && warmSame && loadsRight;
}

std::string LoadAverage() {
    std::string text = ReadFile("/proc/loadavg");
    return text.substr(0, text.find('\n'));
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
    bool same =
        CompareScheme("file://", kFileWorkingCopy, "file://" + kDataSet + "/repo", scratch->Path());
    same = CompareScheme("svn://", kServedWorkingCopy, server.Url(), scratch->Path()) && same;
    rusage own{};
    getrusage(RUSAGE_SELF, &own);
    std::printf("launcher's own peak RSS (a floor under every figure above): %.1f MB; load %s\n",
                Megabytes(own.ru_maxrss), LoadAverage().c_str());
    return same ? 0 : 2;
}

// ---------------------------------------------------------------------------
// The driver: an IDE's side of the bursts, in a process of its own.

using InitializeFn = decltype(SccInitialize);
using OpenProjectFn = decltype(SccOpenProject);
using QueryInfoFn = decltype(SccQueryInfo);
using CloseProjectFn = decltype(SccCloseProject);
using UninitializeFn = decltype(SccUninitialize);

LONG DiscardOutput(LPCSTR /*text*/, DWORD /*kind*/) {
    return SCC_MSG_RTN_OK;
}

class LoadedLibrary {
  public:
    explicit LoadedLibrary(const std::string& path)
        : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) throw std::runtime_error(dlerror());
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    // Left loaded: a host unloads its provider only at its end, and the
    // library's threads and handlers are not meant to outlive its code.
    ~LoadedLibrary() = default;

    template <class Function>
    Function* Export(const char* name) const {
        auto* found = reinterpret_cast<Function*>(dlsym(handle_, name));
        if (found == nullptr) throw std::runtime_error(std::string("no export ") + name);
        return found;
    }

  private:
    void* handle_;
};

// The debug log written since the last look: lines, bytes and folder loads.
class LogReader {
  public:
    explicit LogReader(std::string path) : path_(std::move(path)) {}

    struct Part {
        double lines = 0;
        double bytes = 0;
        double folderLoads = 0;
    };

    // Line by line: the driver's peak memory is part of what is measured.
    Part Next() {
        std::ifstream in(path_, std::ios::binary);
        in.seekg(offset_);
        Part part;
        for (std::string line; std::getline(in, line);) {
            ++part.lines;
            part.bytes += static_cast<double>(line.size() + 1);
            if (line.find(kFolderLoadLine) != std::string::npos) ++part.folderLoads;
        }
        offset_ += static_cast<std::streamoff>(part.bytes);
        return part;
    }

  private:
    std::string path_;
    std::streamoff offset_ = 0;
};

int Drive(const std::string& wc, const std::string& url, bool serverStatus) {
    // A folder of the driver's own for the library, its component, its
    // catalogues, its settings and its debug log.
    auto folder = platform::TempFolder::Create("hb-status-driver");
    if (!folder) throw std::runtime_error("no temporary folder");
    const fs::path here = folder->Path();
    fs::copy_file(HARBROOK_LIBRARY_PATH, here / "libharbrook.so");
    fs::copy_file(HARBROOK_COMPONENT_PATH, here / "libharbrook-svn.so");
    fs::copy(HARBROOK_CATALOGUES, here / "locale", fs::copy_options::recursive);
    setenv("HARBROOK_USER_REG", (here / "user.reg").c_str(), 1);
    setenv("HARBROOK_MACHINE_REG", (here / "machine.reg").c_str(), 1);
    if (!platform::RegSetText(platform::Hive::CurrentUser,
                              std::string(harbrook::infra::kSettingsRoot) + "\\SVN", "SERVERSTATUS",
                              serverStatus ? "1" : "0")) {
        throw std::runtime_error("cannot write the settings");
    }

    const LoadedLibrary library((here / "libharbrook.so").string());
    void* context = nullptr;
    char sccName[SCC_NAME_LEN + 1] = {};
    char auxLabel[SCC_AUXLABEL_LEN + 1] = {};
    LONG capabilities = 0;
    LONG commentLength = 0;
    if (library.Export<InitializeFn>("SccInitialize")(&context, nullptr, "Status bench", sccName,
                                                      &capabilities, auxLabel, &commentLength,
                                                      &commentLength) != SCC_OK) {
        throw std::runtime_error("SccInitialize failed");
    }
    char user[SCC_USER_LEN + 1] = {};
    char project[SCC_PRJPATH_LEN + 1] = "trunk";
    char aux[SCC_AUXPATH_LEN] = {};
    url.copy(aux, sizeof aux - 1);
    if (library.Export<OpenProjectFn>("SccOpenProject")(context, nullptr, user, project, wc.c_str(),
                                                        aux, "", DiscardOutput, 0) != SCC_OK) {
        throw std::runtime_error("SccOpenProject failed for " + wc);
    }

    const std::vector<std::string> files = Files(wc);
    std::vector<LPCSTR> names;
    for (const auto& file : files) names.push_back(file.c_str());
    std::vector<LONG> statuses(files.size());
    auto* queryInfo = library.Export<QueryInfoFn>("SccQueryInfo");
    // Wall time of one burst; its processor time on the calling thread goes
    // to `cpu`, so that time spent waiting shows as the difference.
    const auto burst = [&](double* cpu = nullptr) {
        std::fill(statuses.begin(), statuses.end(), -1);
        const double cpuBefore = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const SCCRTN result =
            queryInfo(context, static_cast<LONG>(names.size()), names.data(), statuses.data());
        const double seconds = SecondsSince(start);
        if (cpu != nullptr) *cpu = ThreadCpuSeconds() - cpuBefore;
        if (result != SCC_OK) throw std::runtime_error("SccQueryInfo failed");
        return seconds;
    };
    const auto count = [&](LONG bits) {
        return static_cast<double>(std::count_if(statuses.begin(), statuses.end(),
                                                 [&](LONG s) { return (s & bits) == bits; }));
    };

    LogReader log((here / "debuglog.txt").string());
    burst();  // the first load of everything, not measured
    std::vector<double> first, warm, firstCpu(kRuns), warmCpu(kRuns);
    LogReader::Part firstLog, warmLog;
    // Every first burst must load every folder, and no warm burst any.
    double fewestFirstLoads = kFolderCount, mostWarmLoads = 0;
    std::vector<LONG> firstStatuses;
    int warmDiffers = 0;
    for (int run = 0; run < kRuns; ++run) {
        std::this_thread::sleep_for(kBurstPause);
        log.Next();
        first.push_back(burst(&firstCpu[run]));
        firstLog = log.Next();
        firstStatuses = statuses;
        warm.push_back(burst(&warmCpu[run]));
        warmLog = log.Next();
        fewestFirstLoads = std::min(fewestFirstLoads, firstLog.folderLoads);
        mostWarmLoads = std::max(mostWarmLoads, warmLog.folderLoads);
        if (statuses != firstStatuses) ++warmDiffers;
    }
    // The counts are the first burst's, the one that read the working copy.
    statuses = firstStatuses;
    std::printf("first %.6f\nwarm %.6f\n", Median(first), Median(warm));
    std::printf("firstcpu %.6f\nwarmcpu %.6f\n", Median(firstCpu), Median(warmCpu));
    std::printf("firstloads %.0f\nwarmloads %.0f\n", fewestFirstLoads, mostWarmLoads);
    std::printf("firstlines %.0f\nfirstbytes %.0f\nwarmlines %.0f\nwarmbytes %.0f\n",
                firstLog.lines, firstLog.bytes, warmLog.lines, warmLog.bytes);
    std::printf("controlled %.0f\ncheckedout %.0f\noutofdate %.0f\n", count(SCC_STATUS_CONTROLLED),
                count(SCC_STATUS_CHECKEDOUT | SCC_STATUS_OUTBYUSER), count(SCC_STATUS_OUTOFDATE));
    std::printf("nonzero %td\nwarmdiffers %d\n",
                std::count_if(statuses.begin(), statuses.end(), [](LONG s) { return s != 0; }),
                warmDiffers);
    library.Export<CloseProjectFn>("SccCloseProject")(context);
    library.Export<UninitializeFn>("SccUninitialize")(context);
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
