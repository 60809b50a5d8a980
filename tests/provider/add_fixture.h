#pragma once

// A project for the add tests: the status tests' repository and working
// copies, one add request per operation, and what the repository and `svn`
// say afterwards.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "harbrook/scc.h"
#include "provider/last_error.h"
#include "status_fixture.h"
#include "ui/scripted_host.h"

namespace harbrook::provider::testing {

class AddTest : public StatusTest {
  protected:
    static constexpr int32_t kKeep = SCC_KEEP_CHECKEDOUT;

    // One add request in an operation of its own, the output recorded from
    // a clean start.
    bool Add(const std::vector<std::string>& paths, const std::vector<int32_t>& options,
             const std::string& comment = "added by the tests") {
        TextOut().clear();
        const Operation operation(Provider(), true);
        return Provider().AddFiles(paths, options, comment, nullptr);
    }

    // The repository's newest revision, read without the server.
    int Head() const {
        const auto result = RunProgram({"svnlook", "youngest", Folder() + "/repo"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return std::stoi(result.out);
    }

    // The paths `svn log -v` lists for one revision, with their action
    // letter ("A /Project/new"), in the listing's order.
    std::vector<std::string> Changed(int revision) const {
        std::istringstream log(
            Alice({"log", "-v", "-q", "-r", std::to_string(revision), ProjectUrl()}));
        std::vector<std::string> changed;
        for (std::string line; std::getline(log, line);) {
            if (line.starts_with("   ")) {
                changed.push_back(line.substr(3));
            }
        }
        return changed;
    }

    // The first column of `svn status` for a path: '?' unversioned, 'A'
    // scheduled, ' ' unchanged and versioned.
    static char StatusColumn(const std::string& path) {
        const std::string line = Alice({"status", "-v", path});
        return line.empty() ? '-' : line[0];
    }
};

}  // namespace harbrook::provider::testing
