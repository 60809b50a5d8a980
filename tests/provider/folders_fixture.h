#pragma once

// Folder control and module creation against a real repository over
// file://. The Subversion command line (its own processes) makes the
// set-ups and is the witness of what the provider did: `svn status`,
// `svn info`, `svn log -v`.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "component/svn_sandbox.h"
#include "infra/path_parts.h"
#include "provider_fixture.h"

namespace harbrook::provider::testing {

using component::testing::Exists;
using component::testing::ReadBytes;
using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::WriteFile;

// Repository content:
//   Project/same.txt, Project/changed.txt, Project/only-in-repo.txt,
//   Project/sub/inner.txt, Other/Lib/src/lib.c
class FolderTest : public ConnectedProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        setenv("LC_ALL", "C.UTF-8", 1);
        const auto made = RunProgram({"svnadmin", "create", RepositoryPath()});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::string import = Folder() + "/import";
        ASSERT_TRUE(MakeFolders(import + "/Project/sub"));
        ASSERT_TRUE(MakeFolders(import + "/Other/Lib/src"));
        WriteFile(import + "/Project/same.txt", "same\n");
        WriteFile(import + "/Project/changed.txt", "as committed\n");
        WriteFile(import + "/Project/only-in-repo.txt", "from the repository\n");
        WriteFile(import + "/Project/sub/inner.txt", "inner\n");
        WriteFile(import + "/Other/Lib/src/lib.c", "int lib;\n");
        Svn({"import", "-q", "-m", "initial", import, FileUrl("")});
        StartProvider();
    }

    std::string RepositoryPath() const { return Folder() + "/repo"; }
    std::string FileUrl(const std::string& below) const {
        return "file://" + RepositoryPath() + (below.empty() ? "" : "/" + below);
    }

    // Opens the project at `folder` (bound to `url`) on the provider.
    void OpenProject(const std::string& folder, const std::string& url) {
        Provider().SetProject(&folder, url);
    }

    // One IDE call: the session cache lives while it runs, and the
    // provider's output lines reach the IDE.
    class Operation {
      public:
        explicit Operation(CSccProvider& provider) : provider_(provider) {
            provider_.BeginOperation();
            provider_.BeginModal();
        }
        ~Operation() {
            provider_.EndModal();
            provider_.EndOperation();
        }
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

      private:
        CSccProvider& provider_;
    };

    static bool MakeFolders(const std::string& path) {
        return infra::PathParts(path).CreateFolders();
    }

    // `svn status` of a working-copy folder: path below it -> first column
    // (" " for an unmodified item, listed with `verbose`).
    static std::map<std::string, char> Status(const std::string& folder, bool verbose = false) {
        std::vector<std::string> arguments{"status"};
        if (verbose) arguments.push_back("-v");
        arguments.push_back(folder);
        std::map<std::string, char> items;
        std::istringstream out(Svn(arguments));
        for (std::string line; std::getline(out, line);) {
            if (line.size() < 9) continue;
            // The path is the line's last word (paths here have no blanks).
            const std::string path = line.substr(line.rfind(' ') + 1);
            const std::string below =
                path == folder ? "." : path.substr(std::min(path.size(), folder.size() + 1));
            items[below] = line[0];
        }
        return items;
    }

    // `svn info --show-item <item>` of a path; empty when it is no
    // working-copy item.
    static std::string Info(const std::string& path, const std::string& item) {
        const auto result =
            RunProgram({"svn", "--non-interactive", "info", "--show-item", item, path});
        if (result.exitCode != 0) return {};
        std::string text = result.out;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }

    int HeadRevision() const { return std::stoi(Info(FileUrl(""), "revision")); }

    // The paths each revision from `first` to `last` added, one list per revision.
    std::vector<std::vector<std::string>> AddedPaths(int first, int last) const {
        std::vector<std::vector<std::string>> revisions;
        for (int revision = first; revision <= last; ++revision) {
            std::istringstream out(
                Svn({"log", "-v", "-q", "-r", std::to_string(revision), FileUrl("")}));
            std::vector<std::string> added;
            for (std::string line; std::getline(out, line);) {
                if (line.rfind("   A ", 0) == 0) added.push_back(line.substr(5));
            }
            revisions.push_back(added);
        }
        return revisions;
    }

    // How many output lines begin with `start`.
    static size_t LinesStartingWith(const std::string& start) {
        const auto texts = TextOutTexts();
        return static_cast<size_t>(std::count_if(
            texts.begin(), texts.end(), [&](const auto& t) { return t.rfind(start, 0) == 0; }));
    }
};

}  // namespace harbrook::provider::testing
