#pragma once

// The status project with more to list: mixed letter case, a binding file of
// the IDE, a deeper folder and an empty one. Changes the working copy has
// not seen yet are committed from the second working copy.

#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "infra/path_parts.h"
#include "status_fixture.h"

namespace harbrook::provider::testing {

// Repository content (Project is the project and the working copy wc):
//   a.txt ... e.txt, Docs/, Project.vsscc, ReadMe.txt, sub/x.txt, sub/deeper/y.txt
class ListsTest : public StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(infra::PathParts(InOther("sub/deeper")).CreateFolders());
        ASSERT_TRUE(infra::PathParts(InOther("Docs")).CreateFolders());
        WriteFile(InOther("ReadMe.txt"), "read me\n");
        WriteFile(InOther("Project.vsscc"), "binding\n");
        WriteFile(InOther("sub/deeper/y.txt"), "y line\n");
        Alice({"add", "-q", "--force", OtherCopy()});
        Alice({"commit", "-q", "-m", "more to list", OtherCopy()});
        Alice({"update", "-q", WorkingCopy()});
    }

    // Adds files and folders ("name/") to the repository without the
    // project's working copy seeing them.
    void CommitNewFromOther(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            if (name.back() == '/') {
                ASSERT_TRUE(infra::PathParts(InOther(name)).CreateFolders());
            } else {
                WriteFile(InOther(name), name + " text\n");
            }
        }
        Alice({"add", "-q", "--force", "--no-ignore", OtherCopy()});
        Alice({"commit", "-q", "-m", "new from other", OtherCopy()});
    }

    // Renames on disk only, as a tool outside Subversion would.
    static void RenameOnDisk(const std::string& from, const std::string& to) {
        ASSERT_EQ(::rename(from.c_str(), to.c_str()), 0) << from << " -> " << to;
    }

    // The lines of `svn list` (as alice) of a URL or working-copy path.
    static std::vector<std::string> SvnList(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "list");
        const std::string out = Alice(std::move(arguments));
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < out.size()) {
            const size_t end = std::min(out.find('\n', start), out.size());
            if (end > start) lines.push_back(out.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    static std::vector<std::string> Sorted(std::vector<std::string> items) {
        std::sort(items.begin(), items.end());
        return items;
    }
};

}  // namespace harbrook::provider::testing
