// The file commands' data sets: a repository that wants a login over svn://,
// with two trees of `folders` × `filesPerFolder` files, one for the working
// copy over file:// and one for the working copy over svn:// on loopback, so
// that what one side commits never puts the other out of date. Each is made
// once into BENCH_DATA_DIR/<name>-v1 and kept; a file "ready" marks a
// complete set (delete the folder to make it again). HOME is the set's own
// folder, so no Subversion configuration or login of the user takes part.

#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_commands.h"
#include "loopback_server.h"
#include "platform/files.h"

namespace harbrook::bench {

// One working copy of the set and the URL of its tree.
struct Side {
    std::string scheme;  // "file://" or "svn://"
    std::string workingCopy;
    std::string url;
    std::string tree;  // the tree's path in the repository, "/file-side"
};

// The side a driver was started for ("--driver WC URL TREE").
inline Side SideOfDriver(const std::string& workingCopy, const std::string& url,
                         const std::string& tree) {
    return {url.rfind("svn://", 0) == 0 ? "svn://" : "file://", workingCopy, url, tree};
}

class FileSet {
  public:
    FileSet(const std::string& name, int folders, int filesPerFolder)
        : root_(std::string(BENCH_DATA_DIR) + "/" + name + "-v1"),
          folders_(folders),
          filesPerFolder_(filesPerFolder) {}

    const std::string& Root() const { return root_; }
    std::string Home() const { return root_ + "/home"; }
    std::string Repository() const { return root_ + "/repo"; }
    int FileCount() const { return folders_ * filesPerFolder_; }

    // Every file of a working copy, folder by folder.
    std::vector<std::string> Files(const std::string& workingCopy) const {
        std::vector<std::string> files;
        for (int f = 0; f < folders_; ++f) {
            for (int i = 0; i < filesPerFolder_; ++i) {
                files.push_back(workingCopy + "/" + RelativePath(f, i));
            }
        }
        return files;
    }
    // The same files as the repository names them ("/file-side/d0/file0.txt").
    std::vector<std::string> RepositoryPaths(const std::string& tree) const { return Files(tree); }

    // Points HOME at the set and makes its repository unless the set is
    // complete; a server for the set's root can start after this.
    void PrepareRepository() const {
        setenv("HOME", Home().c_str(), 1);
        if (Exists(Ready())) return;
        std::printf("generating %s (once) ...\n", root_.c_str());
        platform::RemoveTree(root_);
        std::filesystem::create_directories(Home());
        MustRun({"svnadmin", "create", Repository()});
        RequireLogin(Repository());
        for (const char* tree : {"file-side", "svn-side"}) {
            const std::string import = root_ + "/import";
            MakeTree(import);
            MustRun({"svn", "import", "-q", "-m", "tree", import,
                     "file://" + Repository() + "/" + tree});
            platform::RemoveTree(import);
        }
    }

    // Stores the login for this run's server, makes the working copies
    // unless the set is complete, calling `extend` once after them for what
    // one bench adds, and points the svn:// one at the server's port.
    void PrepareWorkingCopies(const Server& server,
                              const std::function<void(const FileSet&)>& extend = nullptr) const {
        StoreLogin(Home(), server.Url());
        if (!Exists(Ready())) {
            MustRun({"svn", "checkout", "-q", "file://" + Repository() + "/file-side",
                     FileSide(server).workingCopy});
            MustRun({"svn", "checkout", "-q", "--non-interactive", server.Url() + "/svn-side",
                     ServedSide(server).workingCopy});
            if (extend) extend(*this);
            Write(Ready(), "ok\n");
        }
        std::string info;
        Run({"svn", "info", "--show-item", "url", ServedSide(server).workingCopy}, &info);
        info = info.substr(0, info.find('\n'));
        if (info != ServedSide(server).url) {
            MustRun({"svn", "relocate", "--non-interactive", info, ServedSide(server).url,
                     ServedSide(server).workingCopy});
        }
    }

    Side FileSide(const Server&) const {
        return {"file://", root_ + "/wc-file", "file://" + Repository() + "/file-side",
                "/file-side"};
    }
    Side ServedSide(const Server& server) const {
        return {"svn://", root_ + "/wc-svn", server.Url() + "/svn-side", "/svn-side"};
    }

  private:
    std::string Ready() const { return root_ + "/ready"; }

    std::string RelativePath(int folder, int file) const {
        return "d" + std::to_string(folder) + "/file" + std::to_string(file) + ".txt";
    }

    void MakeTree(const std::string& tree) const {
        std::filesystem::create_directories(tree);
        for (int f = 0; f < folders_; ++f) {
            const std::string folder = tree + "/d" + std::to_string(f);
            mkdir(folder.c_str(), 0755);
            for (int i = 0; i < filesPerFolder_; ++i) {
                Write(tree + "/" + RelativePath(f, i),
                      "line one of " + RelativePath(f, i) + "\nline two\n");
            }
        }
    }

    std::string root_;
    int folders_;
    int filesPerFolder_;
};

}  // namespace harbrook::bench
