#pragma once

// A repository with a project, a working copy of it and a server for the
// URL tests. The repository is made and changed with the Subversion command
// line over file:// (in its own processes); the provider reaches it over
// svn:// through svnserve, which the tests can stop to show that an answer
// came from memory.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "component/svnserve_fixture.h"
#include "infra/path_parts.h"
#include "provider_fixture.h"

namespace harbrook::provider::testing {

using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::SvnServe;
using component::testing::WriteFile;

// Repository content:
//   Project/src/main.cpp, Project/docs/, "my folder ä"/readme.txt, Other/
// Working copies: wc (of Project), wc/src and wc/docs versioned, wc/unversioned
// not; "wc space" (of "my folder ä").
class RepositoryTest : public ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        // The command line takes non-ASCII arguments only in a UTF-8 locale.
        setenv("LC_ALL", "C.UTF-8", 1);
        const std::string repo = RepositoryPath();
        const auto made = RunProgram({"svnadmin", "create", repo});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::string import = Folder() + "/import";
        for (const char* folder : {"/Project/src", "/Project/docs", "/my folder ä", "/Other"}) {
            ASSERT_TRUE(MakeFolders(import + folder));
        }
        WriteFile(import + "/Project/src/main.cpp", "int main() {}\n");
        WriteFile(import + "/my folder ä/readme.txt", "read me\n");
        Svn({"import", "-q", "-m", "initial", import, FileUrl("")});
        Svn({"checkout", "-q", FileUrl("Project"), WorkingCopy()});
        Svn({"checkout", "-q", FileUrl("my%20folder%20%C3%A4"), Folder() + "/wc space"});
        ASSERT_TRUE(MakeFolders(WorkingCopy() + "/unversioned"));
    }

    std::string RepositoryPath() const { return Folder() + "/repo"; }
    std::string FileUrl(const std::string& below) const {
        return "file://" + RepositoryPath() + (below.empty() ? "" : "/" + below);
    }
    std::string WorkingCopy() const { return Folder() + "/wc"; }

    // Serves the repository read-only to anyone: the provider's client then
    // needs no login. With `loginsOnly`, only the users of the server's
    // password database (alice and bob) are served.
    SvnServe& StartServer(bool loginsOnly = false) {
        server_ = std::make_unique<SvnServe>(Folder(), RepositoryPath());
        if (!loginsOnly) {
            WriteFile(RepositoryPath() + "/conf/svnserve.conf", "[general]\nanon-access = read\n");
        }
        EXPECT_TRUE(server_->Start());
        return *server_;
    }
    // svn://127.0.0.1:<port>/repo/<below>
    std::string ServerUrl(const std::string& below) const {
        return server_->Url("repo") + (below.empty() ? "" : "/" + below);
    }

    static bool MakeFolders(const std::string& path) {
        return infra::PathParts(path).CreateFolders();
    }

    // Runs `call` inside a modal phase of `provider`, as an export does,
    // so that its output lines reach the recorded text-out callback.
    template <class Call>
    static auto Modal(CSccProvider& provider, Call&& call) {
        provider.BeginModal();
        auto result = call();
        provider.EndModal();
        return result;
    }

  private:
    std::unique_ptr<SvnServe> server_;
};

}  // namespace harbrook::provider::testing
