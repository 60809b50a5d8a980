// The status benches' data set: a 10,000-file, 500-folder tree in a
// repository, with one working copy of it over file:// and one over svn://
// on loopback, both a revision behind and with a few local edits. It is
// generated once into BENCH_DATA_DIR (about 30 s) and kept; a file "ready"
// marks a complete set.

#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_commands.h"
#include "loopback_server.h"
#include "platform/files.h"

namespace harbrook::bench {

inline constexpr int kGroups = 20;
inline constexpr int kFoldersPerGroup = 24;  // 20 groups + 480 folders = 500 folders
inline constexpr int kFilesPerFolder = 20;   // 500 × 20 = 10,000 files
inline constexpr int kFolderCount = kGroups * (kFoldersPerGroup + 1);
inline constexpr int kFileCount = kFolderCount * kFilesPerFolder;

inline const std::string kDataSet = BENCH_DATA_DIR "/component-status-v1";
inline const std::string kFileWorkingCopy = kDataSet + "/wc-file";
inline const std::string kServedWorkingCopy = kDataSet + "/wc-svn";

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
