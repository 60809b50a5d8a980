#pragma once

// Switch and merge between two lines of one repository behind svnserve: the
// project's line and a branch copied from it and changed since. The command
// line makes the lines and is the witness of where the files point and what
// they hold.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "get_fixture.h"
#include "provider/provider_types.h"

namespace harbrook::provider::testing {

// Repository history, beyond the project's initial import (r1):
//   r2  Branch copied from Project
//   r3  on Branch: a.txt, c.txt and sub/x.txt changed, sub/y.txt added
class SwitchMergeTest : public GetTest {
  protected:
    void SetUp() override {
        GetTest::SetUp();
        Alice({"copy", "-q", "-m", "branch", ProjectUrl(), BranchUrl()});
        const std::string branch = Folder() + "/branch";
        Alice({"checkout", "-q", BranchUrl(), branch});
        for (const char* name : {"a.txt", "c.txt", "sub/x.txt"}) {
            WriteFile(branch + "/" + name,
                      std::string(1, name[0] == 's' ? 'x' : name[0]) + " branch\n");
        }
        WriteFile(branch + "/sub/y.txt", "y line\n");
        Alice({"add", "-q", branch + "/sub/y.txt"});
        Alice({"commit", "-q", "-m", "on the branch", branch});
    }

    std::string RepoUrl(const std::string& path) { return Server().Url("repo/" + path); }
    std::string BranchUrl() { return RepoUrl("Branch"); }

    // The branch's change of r3, as a merge request.
    MergeRequest BranchChange(bool folders, bool dryRun = false) {
        MergeRequest request;
        request.startUrl = BranchUrl();
        request.startRevision = "2";
        request.endUrl = BranchUrl();
        request.endRevision = "3";
        request.folders = folders;
        request.dryRun = dryRun;
        return request;
    }

    // SwitchFiles and MergeFiles as SccGetLatest runs them: in the IDE's
    // modal operation.
    bool Switch(const std::vector<std::string>& files, const std::string& target, bool folders,
                const std::string& commonTree = {}) {
        const Operation operation(Provider(), true);
        return Cvs().SwitchFiles(files, commonTree.empty() ? ProjectUrl() : commonTree, target,
                                 "HEAD", folders);
    }
    bool Merge(const std::vector<std::string>& files, const MergeRequest& request) {
        const Operation operation(Provider(), true);
        return Cvs().MergeFiles(files, ProjectUrl(), request);
    }

    static std::string UrlOf(const std::string& path) {
        return Trimmed(Svn({"info", "--show-item", "url", path}));
    }
    // The output window's lines that begin with `prefix`, in order.
    static std::vector<std::string> Lines(const std::string& prefix) {
        std::vector<std::string> lines;
        for (const std::string& text : TextOutTexts()) {
            if (text.starts_with(prefix)) {
                lines.push_back(text);
            }
        }
        return lines;
    }
    // Sets a property of the repository folder `path` in a commit of its own.
    void SetRemoteProperty(const std::string& path, const std::string& name,
                           const std::string& value) {
        const auto set = RunProgram({"svnmucc", "--non-interactive", "-m", "property", "propset",
                                     name, value, "file://" + Folder() + "/repo/" + path});
        ASSERT_EQ(set.exitCode, 0) << set.err;
    }
};

}  // namespace harbrook::provider::testing
