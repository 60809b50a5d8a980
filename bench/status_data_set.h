// The status benches' data set: a 10,000-file, 500-folder tree in a
// repository, with one working copy of it over file:// and one over svn://
// on loopback, both a revision behind and with a few local edits. It is
// generated once into BENCH_DATA_DIR (about 30 s) and kept; a file "ready"
// marks a complete set.

#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"

namespace harbrook::bench {

inline constexpr int kGroups = 20;
inline constexpr int kFoldersPerGroup = 24;  // 20 groups + 480 folders = 500 folders
inline constexpr int kFilesPerFolder = 20;   // 500 × 20 = 10,000 files
inline constexpr int kFolderCount = kGroups * (kFoldersPerGroup + 1);
inline constexpr int kFileCount = kFolderCount * kFilesPerFolder;

inline const std::string kDataSet = BENCH_DATA_DIR "/component-status-v1";
inline const std::string kFileWorkingCopy = kDataSet + "/wc-file";
inline const std::string kServedWorkingCopy = kDataSet + "/wc-svn";

inline bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

inline void Write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// Runs a program to its end; its output is kept only when asked for.
inline int Run(const std::vector<std::string>& arguments, std::string* output = nullptr,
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
inline void MustRun(const std::vector<std::string>& arguments, bool timed = false) {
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

inline std::vector<std::string> Folders(const std::string& root) {
    std::vector<std::string> folders;
    for (int g = 0; g < kGroups; ++g) {
        const std::string group = root + "/g" + std::to_string(g);
        folders.push_back(group);
        for (int f = 0; f < kFoldersPerGroup; ++f)
            folders.push_back(group + "/f" + std::to_string(f));
    }
    return folders;
}

inline std::string FileName(int index) {
    return "file" + std::to_string(index) + ".txt";
}

// Every file of the tree, folder by folder.
inline std::vector<std::string> Files(const std::string& root) {
    std::vector<std::string> files;
    for (const auto& folder : Folders(root)) {
        for (int i = 0; i < kFilesPerFolder; ++i) files.push_back(folder + "/" + FileName(i));
    }
    return files;
}

inline void MakeTree(const std::string& root) {
    mkdir(root.c_str(), 0755);
    for (const auto& folder : Folders(root)) {
        mkdir(folder.c_str(), 0755);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            Write(folder + "/" + FileName(i),
                  "line one of " + folder + "\nfile " + std::to_string(i) + "\n");
        }
    }
}

// svnserve over the data set on a free loopback port, for as long as it lives.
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
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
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

// Makes the data set unless it is complete already.
inline void PrepareDataSet() {
    const std::string ready = kDataSet + "/ready";
    if (Exists(ready)) return;
    std::printf("generating %s (once) ...\n", kDataSet.c_str());
    platform::RemoveTree(kDataSet);
    std::filesystem::create_directories(kDataSet + "/home");
    const std::string repository = kDataSet + "/repo";
    MustRun({"svnadmin", "create", repository}, true);
    Write(repository + "/conf/svnserve.conf",
          "[general]\nanon-access = read\nauth-access = write\n");
    const std::string tree = kDataSet + "/import";
    MakeTree(tree);
    const std::string fileUrl = "file://" + repository;
    MustRun({"svn", "import", "-q", "-m", "tree", tree, fileUrl + "/trunk"}, true);
    platform::RemoveTree(tree);
    MustRun({"svn", "checkout", "-q", fileUrl + "/trunk", kFileWorkingCopy}, true);
    {
        Server server(kDataSet);
        MustRun({"svn", "checkout", "-q", "--non-interactive", server.Url() + "/trunk",
                 kServedWorkingCopy},
                true);
    }
    // A revision the working copies have not seen, and local edits.
    MustRun({"svn", "checkout", "-q", fileUrl + "/trunk", kDataSet + "/wc-change"}, true);
    for (int g = 0; g < kGroups; g += 2) {
        Write(kDataSet + "/wc-change/g" + std::to_string(g) + "/f3/file7.txt",
              "changed in the repository\n");
    }
    MustRun({"svn", "commit", "-q", "-m", "elsewhere", kDataSet + "/wc-change"}, true);
    platform::RemoveTree(kDataSet + "/wc-change");
    for (const std::string& wc : {kFileWorkingCopy, kServedWorkingCopy}) {
        for (int g = 1; g < kGroups; g += 3) {
            Write(wc + "/g" + std::to_string(g) + "/f5/file2.txt", "edited here\n");
        }
    }
    Write(ready, "ok\n");
}

// The svn:// working copy follows the server to its port of this run.
inline void FollowServer(const Server& server) {
    std::string info;
    Run({"svn", "info", "--show-item", "url", kServedWorkingCopy}, &info);
    info = info.substr(0, info.find('\n'));
    if (info != server.Url() + "/trunk") {
        MustRun({"svn", "relocate", info, server.Url() + "/trunk", kServedWorkingCopy});
    }
}

}  // namespace harbrook::bench
