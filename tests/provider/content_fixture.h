#pragma once

// A repository over file:// whose files hold bytes that are not text (zero
// bytes, invalid UTF-8) and one of which was renamed, a working copy of it,
// and a provider without a project. The command line makes the history and
// is the witness of what the provider read and wrote.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "component/svn_sandbox.h"
#include "harbrook/scc.h"
#include "infra/path_parts.h"
#include "provider/last_error.h"
#include "provider_fixture.h"

namespace harbrook::provider::testing {

using component::testing::ReadBytes;
using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::WriteFile;

using namespace std::string_literals;

// Repository history (Project is what the working copy wc holds):
//   r1  Project/a.txt, b.txt, empty.txt (no bytes), sub/data.bin = kFirstData
//   r2  sub/data.bin = kSecondData
//   r3  sub/data.bin renamed to sub/moved.bin
//   r4  sub/moved.bin = kFourthData
class ContentTest : public ConnectedProviderTest {
  protected:
    static inline const std::string kFirstData = "zero\0byte \xff\xfe no UTF-8 \xc3(\r\nend"s;
    static inline const std::string kSecondData = "\0\0second \x80\x81\n\xe4 latin\n"s;
    static inline const std::string kFourthData = "after the rename \xc0\xaf\0!"s;

    void SetUp() override {
        ProviderTest::SetUp();
        setenv("LC_ALL", "C.UTF-8", 1);
        const auto made = RunProgram({"svnadmin", "create", RepositoryPath()});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::string import = Folder() + "/import";
        ASSERT_TRUE(infra::PathParts(import + "/Project/sub").CreateFolders());
        WriteFile(import + "/Project/a.txt", "a line\n");
        WriteFile(import + "/Project/b.txt", "b line\n");
        WriteFile(import + "/Project/empty.txt", "");
        WriteFile(import + "/Project/sub/data.bin", kFirstData);
        Svn({"import", "-q", "-m", "initial", import, RepositoryUrl()});
        Svn({"checkout", "-q", Url(""), WorkingCopy()});
        WriteFile(InWc("sub/data.bin"), kSecondData);
        Svn({"commit", "-q", "-m", "second", WorkingCopy()});
        Svn({"move", "-q", InWc("sub/data.bin"), InWc("sub/moved.bin")});
        Svn({"commit", "-q", "-m", "renamed", WorkingCopy()});
        WriteFile(InWc("sub/moved.bin"), kFourthData);
        Svn({"commit", "-q", "-m", "fourth", WorkingCopy()});
        Svn({"update", "-q", WorkingCopy()});

        StartProvider();
    }

    std::string RepositoryPath() const { return Folder() + "/repo"; }
    std::string RepositoryUrl() const { return "file://" + RepositoryPath(); }
    // The URL of an item below Project ("" for Project itself).
    std::string Url(const std::string& below) const {
        return RepositoryUrl() + "/Project" + (below.empty() ? "" : "/" + below);
    }
    std::string WorkingCopy() const { return Folder() + "/wc"; }
    std::string InWc(const std::string& name) const { return WorkingCopy() + "/" + name; }

    // What `svn cat -r <revision> <target>` writes, byte for byte.
    static std::string SvnCat(const std::string& revision, const std::string& target) {
        return Svn({"cat", "-r", revision, target});
    }
    // The youngest revision of the repository.
    std::string Head() const {
        const auto youngest = RunProgram({"svnlook", "youngest", RepositoryPath()});
        EXPECT_EQ(youngest.exitCode, 0) << youngest.err;
        return youngest.out.substr(0, youngest.out.find('\n'));
    }
    // What the working copy says of itself: every item's status and info.
    std::string WorkingCopyState() const {
        return Svn({"status", "-v", WorkingCopy()}) + Svn({"info", "-R", WorkingCopy()});
    }

    // Runs `call` as a modal operation of the IDE, so that output lines
    // reach the recorded text-out callback.
    template <class Call>
    auto Modal(Call&& call) {
        const OperationScope operation(Provider(), true);
        return call();
    }

    // How often `text` reached the IDE's output window.
    static size_t Written(const std::string& text) {
        size_t count = 0;
        for (const std::string& line : TextOutTexts()) {
            count += line == text ? 1 : 0;
        }
        return count;
    }

    // The working copy opened as the project, as an IDE has it before asking
    // about its files' status.
    void OpenWorkingCopy() {
        const std::string project = WorkingCopy();
        Provider().SetProject(&project, Url(""));
    }

    // Whether the status engine reads `path` as changed (checked out), asked
    // inside the caller's operation.
    bool ReadsCheckedOut(const std::string& path) {
        int32_t status = 0;
        EXPECT_TRUE(Provider().GetFileStatus(path, status)) << LastErrorText();
        return (status & SCC_STATUS_CHECKEDOUT) != 0;
    }
};

}  // namespace harbrook::provider::testing
