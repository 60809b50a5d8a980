// Per-folder status through the Subversion client component against the
// Subversion command line, on a generated 10,000-file, 500-folder working
// copy (made once and kept in build/bench-data), over file:// and over
// svn:// on loopback.
//
// The provider asks for status one folder at a time; the matching command is
// one `svn status` (or `svn status -u`) of the whole tree. Each figure is the
// median of several runs; between runs the bench pauses so that every run is
// a fresh burst for the component.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/com_error.h"
#include "platform/com_factory.h"
#include "provider/client/svn_client.h"
#include "status_data_set.h"

namespace {

using harbrook::platform::ComPtr;
using namespace harbrook::bench;
namespace client = harbrook::client;
namespace platform = harbrook::platform;

constexpr int kRuns = 5;
constexpr auto kBurstPause = std::chrono::milliseconds(1300);

const std::string& kData = kDataSet;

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
    PrepareDataSet();
    Server server(kData);
    FollowServer(server);

    const auto svn = platform::CreateComponent<client::ISvnClient>(COMPONENT_LIBRARY_PATH,
                                                                   client::kSvnClientClass);
    if (!naive) {
        std::printf("component per-folder status, %d files in %d folders, median of %d runs\n",
                    kFileCount, kFolderCount, kRuns);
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
