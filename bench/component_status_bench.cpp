// Per-folder status through the Subversion client component against the
// Subversion command line, on a generated 10,000-file, 500-folder working
// copy (made once and kept in build/bench-data), over file:// and over
// svn:// on loopback.
//
// The provider asks for status one folder at a time; the matching command is
// one `svn status` (or `svn status -u`) of the whole tree. Each figure is the
// median of several runs; between runs the bench pauses so that every run is
// a fresh burst for the component.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/com_error.h"
#include "platform/com_factory.h"
#include "platform/files.h"
#include "platform/process.h"
#include "provider/client/svn_client.h"

namespace {

using harbrook::platform::ComPtr;
namespace client = harbrook::client;
namespace platform = harbrook::platform;

constexpr int kGroups = 20;
constexpr int kFoldersPerGroup = 24;  // 20 groups + 480 folders = 500 folders
constexpr int kFilesPerFolder = 20;   // 500 × 20 = 10,000 files
constexpr int kRuns = 5;
constexpr auto kBurstPause = std::chrono::milliseconds(1300);

const std::string kData = BENCH_DATA_DIR "/component-status-v1";

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

void Write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// Runs a program to its end; its output is kept only when asked for.
int Run(const std::vector<std::string>& arguments, std::string* output = nullptr,
        bool showOutput = false) {
    platform::ProcessOptions options;
    options.stdinMode = platform::StreamMode::Null;
    options.stdoutMode = output       ? platform::StreamMode::Pipe
                         : showOutput ? platform::StreamMode::Inherit
                                      : platform::StreamMode::Null;
    options.stderrMode = platform::StreamMode::Inherit;
    auto process = platform::Process::StartArgv(arguments, options);
    if (!process || !process->Wait(platform::Process::kInfinite)) return -1;
    if (output) *output = process->Output();
    const auto status = process->Status();
    return status && status->exited ? status->code : -1;
}

// Runs a step that must succeed; with `timed`, says how long it took.
void MustRun(const std::vector<std::string>& arguments, bool timed = false) {
    const auto start = std::chrono::steady_clock::now();
    if (Run(arguments, nullptr, true) != 0) {
        throw std::runtime_error("failed: " + arguments[0] + " " + arguments[1]);
    }
    if (timed) {
        std::printf(
            "  %s %s: %.1f s\n", arguments[0].c_str(), arguments[1].c_str(),
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

std::vector<std::string> Folders(const std::string& root) {
    std::vector<std::string> folders;
    for (int g = 0; g < kGroups; ++g) {
        const std::string group = root + "/g" + std::to_string(g);
        folders.push_back(group);
        for (int f = 0; f < kFoldersPerGroup; ++f)
            folders.push_back(group + "/f" + std::to_string(f));
    }
    return folders;
}

void MakeTree(const std::string& root) {
    mkdir(root.c_str(), 0755);
    for (const auto& folder : Folders(root)) {
        mkdir(folder.c_str(), 0755);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            Write(folder + "/file" + std::to_string(i) + ".txt",
                  "line one of " + folder + "\nfile " + std::to_string(i) + "\n");
        }
    }
}

class Server {
  public:
    explicit Server(const std::string& root) {
        port_ = FreePort();
        platform::ProcessOptions options;
        options.stdinMode = platform::StreamMode::Null;
        options.stdoutMode = platform::StreamMode::Null;
        options.stderrMode = platform::StreamMode::Null;
        process_ = platform::Process::StartArgv(
            {"svnserve", "-d", "--foreground", "--listen-host", "127.0.0.1", "--listen-port",
             std::to_string(port_), "-r", root},
            options);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ~Server() {
        if (process_) {
            process_->Kill(SIGTERM);
            process_->Wait(10000);
        }
    }
    std::string Url() const { return "svn://127.0.0.1:" + std::to_string(port_) + "/repo"; }

  private:
    static int FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        return ntohs(address.sin_port);
    }

    int port_ = 0;
    std::optional<platform::Process> process_;
};

// The data set: a repository, a working copy of it over file:// and one over
// svn://, both a revision behind with some local edits.
void Prepare() {
    const std::string ready = kData + "/ready";
    if (Exists(ready)) return;
    std::printf("generating %s (once) ...\n", kData.c_str());
    platform::RemoveTree(kData);
    std::filesystem::create_directories(kData + "/home");
    const std::string repository = kData + "/repo";
    MustRun({"svnadmin", "create", repository}, true);
    Write(repository + "/conf/svnserve.conf",
          "[general]\nanon-access = read\nauth-access = write\n");
    const std::string tree = kData + "/import";
    MakeTree(tree);
    const std::string fileUrl = "file://" + repository;
    MustRun({"svn", "import", "-q", "-m", "tree", tree, fileUrl + "/trunk"}, true);
    platform::RemoveTree(tree);
    MustRun({"svn", "checkout", "-q", fileUrl + "/trunk", kData + "/wc-file"}, true);
    {
        Server server(kData);
        MustRun({"svn", "checkout", "-q", "--non-interactive", server.Url() + "/trunk",
                 kData + "/wc-svn"},
                true);
    }
    // A revision the working copies have not seen, and local edits.
    MustRun({"svn", "checkout", "-q", fileUrl + "/trunk", kData + "/wc-change"}, true);
    for (int g = 0; g < kGroups; g += 2) {
        Write(kData + "/wc-change/g" + std::to_string(g) + "/f3/file7.txt",
              "changed in the repository\n");
    }
    MustRun({"svn", "commit", "-q", "-m", "elsewhere", kData + "/wc-change"}, true);
    platform::RemoveTree(kData + "/wc-change");
    for (const char* wc : {"/wc-file", "/wc-svn"}) {
        for (int g = 1; g < kGroups; g += 3) {
            Write(kData + wc + "/g" + std::to_string(g) + "/f5/file2.txt", "edited here\n");
        }
    }
    Write(ready, "ok\n");
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double TimeCommand(const std::vector<std::string>& arguments) {
    Run(arguments);  // warm
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) runs.push_back(Seconds([&] { Run(arguments); }));
    return Median(runs);
}

// Status of every folder, one call each, as the provider asks. Returns how
// many items were newer in the repository.
int PerFolder(client::ISvnClient* svn, const std::string& root, bool withRepository) {
    int newer = 0;
    for (const auto& folder : Folders(root)) {
        const auto list = svn->Status(folder, false, "", true, withRepository, false, false);
        for (int32_t i = 1; i <= list->Count(); ++i) {
            const std::string text = list->Item(i)->Text();
            if (text.size() > 7 && text[7] == '*') ++newer;
        }
    }
    return newer;
}

double TimeComponent(client::ISvnClient* svn, const std::string& root, bool withRepository,
                     int* newer) {
    PerFolder(svn, root, withRepository);  // warm
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        std::this_thread::sleep_for(kBurstPause);
        runs.push_back(Seconds([&] { *newer = PerFolder(svn, root, withRepository); }));
    }
    return Median(runs);
}

int CountNewer(const std::string& output) {
    int count = 0;
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end - start);
        if (line.size() > 8 && line[8] == '*') ++count;
        start = end == std::string::npos ? output.size() : end + 1;
    }
    return count;
}

void Row(const char* what, double seconds, double reference, const char* against) {
    if (reference > 0) {
        std::printf("  %-48s %8.3f s  %6.2fx %s\n", what, seconds, seconds / reference, against);
    } else {
        std::printf("  %-48s %8.3f s\n", what, seconds);
    }
}

void Measure(client::ISvnClient* svn, const std::string& scheme, const std::string& wc,
             bool snapshots) {
    const double update = TimeCommand({"svn", "status", "-u", "--non-interactive", wc});
    int newerRemote = 0;
    if (!snapshots) {
        const double remote = TimeComponent(svn, wc, true, &newerRemote);
        std::printf("%s\n", scheme.c_str());
        Row("svn status -u", update, 0, "");
        Row("Status per folder, each asking the repository", remote, update, "svn status -u");
        return;
    }
    const double status = TimeCommand({"svn", "status", "--non-interactive", wc});
    std::string output;
    Run({"svn", "status", "-u", "--non-interactive", wc}, &output);
    int newerLocal = 0;
    const double local = TimeComponent(svn, wc, false, &newerLocal);
    const double remote = TimeComponent(svn, wc, true, &newerRemote);
    std::printf("%s\n", scheme.c_str());
    Row("svn status", status, 0, "");
    Row("svn status -u", update, 0, "");
    Row("Status per folder, working copy only", local, status, "svn status");
    Row("Status per folder, with repository data", remote, update, "svn status -u");
    std::printf("  items newer in the repository: svn status -u %d, component %d\n",
                CountNewer(output), newerRemote);
}

}  // namespace

// With "--naive" (the bench runs itself so) every folder asks the repository
// itself, the way without snapshots.
int Bench(bool naive);

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        return Bench(argc > 1 && std::string(argv[1]) == "--naive");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "component_status_bench: %s\n", failure.what());
        return 1;
    }
}

int Bench(bool naive) {
    // The bench's own Subversion configuration: nothing of the user's takes part.
    setenv("HOME", (kData + "/home").c_str(), 1);
    Prepare();
    Server server(kData);
    // The svn:// working copy follows the server to its port of this run.
    std::string info;
    Run({"svn", "info", "--show-item", "url", kData + "/wc-svn"}, &info);
    info = info.substr(0, info.find('\n'));
    if (info != server.Url() + "/trunk") {
        MustRun({"svn", "relocate", info, server.Url() + "/trunk", kData + "/wc-svn"});
    }

    const auto svn = platform::CreateComponent<client::ISvnClient>(COMPONENT_LIBRARY_PATH,
                                                                   client::kSvnClientClass);
    if (!naive) {
        std::printf("component per-folder status, %d files in %d folders, median of %d runs\n",
                    kGroups * (kFoldersPerGroup + 1) * kFilesPerFolder,
                    kGroups * (kFoldersPerGroup + 1), kRuns);
    } else {
        std::printf("without repository snapshots:\n");
    }
    Measure(svn.Get(), "file://", kData + "/wc-file", !naive);
    Measure(svn.Get(), "svn://", kData + "/wc-svn", !naive);
    if (!naive) {
        // The working-copy-folder check the layout asks for every folder.
        const auto wc = svn.As<client::ISvnWorkingCopy>();
        const auto folders = Folders(kData + "/wc-file");
        constexpr int kRounds = 20;
        const double seconds = Seconds([&] {
            for (int round = 0; round < kRounds; ++round) {
                for (const auto& folder : folders) wc->IsVersionedFolder(folder);
            }
        });
        std::printf("IsVersionedFolder: %.1f us per folder\n",
                    seconds * 1e6 / (kRounds * static_cast<double>(folders.size())));
    }
    std::fflush(stdout);
    if (!naive) {
        setenv("HARBROOK_SVN_STATUS_SNAPSHOTS", "0", 1);
        Run({"/proc/self/exe", "--naive"}, nullptr, true);
    }
    return 0;
}
