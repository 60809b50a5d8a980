#pragma once

// A repository laid out as a project with a main line, tags and branches,
// made and witnessed by the command line over file://, and a provider
// without a project. The repository's own folder name needs escaping in a
// URL, so the client's spelling of the root and a caller's decoded URL
// differ in length. The temporary folders the provider makes go to a folder
// of the test's own, where the tests can see what is left.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "component/svn_sandbox.h"
#include "infra/path_parts.h"
#include "platform/files.h"
#include "provider/last_error.h"
#include "provider_fixture.h"

namespace harbrook::provider::testing {

using component::testing::ReadBytes;
using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::WriteFile;

// Repository history:
//   r1  proj/trunk/src/main.cpp, proj/trunk/big.bin, proj/tags/, proj/branches/,
//       other/x/
//   r2  proj/trunk/src/main.cpp changed
class BindingTest : public ConnectedProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        setenv("LC_ALL", "C.UTF-8", 1);
        ASSERT_TRUE(infra::PathParts(TempRoot()).CreateFolders());
        if (const char* earlier = getenv("TMPDIR")) {
            earlierTemp_ = earlier;
        }
        setenv("TMPDIR", TempRoot().c_str(), 1);
        const auto made = RunProgram({"svnadmin", "create", RepositoryPath()});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::string import = Folder() + "/import";
        for (const char* folder : {"/proj/trunk/src", "/proj/tags", "/proj/branches", "/other/x"}) {
            ASSERT_TRUE(infra::PathParts(import + folder).CreateFolders());
        }
        WriteFile(import + "/proj/trunk/src/main.cpp", "int main() {}\n");
        WriteFile(import + "/proj/trunk/big.bin", std::string(1 << 20, 'b'));
        Svn({"import", "-q", "-m", "initial", import, RepositoryUrl()});
        const std::string scratch = Folder() + "/scratch";
        Svn({"checkout", "-q", Url("/proj/trunk"), scratch});
        WriteFile(scratch + "/src/main.cpp", "int main() { return 0; }\n");
        Svn({"commit", "-q", "-m", "second", scratch});
        StartProvider();
    }

    void TearDown() override {
        if (earlierTemp_) {
            setenv("TMPDIR", earlierTemp_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        ConnectedProviderTest::TearDown();
    }

    std::string RepositoryPath() const { return Folder() + "/my repo"; }
    // As the client spells it.
    std::string RepositoryUrl() const { return "file://" + Folder() + "/my%20repo"; }
    std::string DecodedRepositoryUrl() const { return "file://" + RepositoryPath(); }
    // `path` begins with "/" (or is empty for the root).
    std::string Url(const std::string& path) const { return RepositoryUrl() + path; }
    std::string DecodedUrl(const std::string& path) const { return DecodedRepositoryUrl() + path; }
    std::string TempRoot() const { return Folder() + "/tmp"; }

    int Head() const {
        const auto youngest = RunProgram({"svnlook", "youngest", RepositoryPath()});
        EXPECT_EQ(youngest.exitCode, 0) << youngest.err;
        return std::stoi(youngest.out);
    }
    // Empty when the property is not set.
    std::string PropGet(const std::string& name, const std::string& path) const {
        return RunProgram({"svn", "--non-interactive", "propget", "--no-newline", name, Url(path)})
            .out;
    }
    // Sets a property with the command line in a commit of its own.
    void SvnPropSet(const std::string& name, const std::string& value,
                    const std::string& path) const {
        const auto set = RunProgram(
            {"svnmucc", "--non-interactive", "-m", "property", "propset", name, value, Url(path)});
        EXPECT_EQ(set.exitCode, 0) << set.err;
    }
    // The changed paths `svn log -v` lists for the youngest revision.
    std::string ChangedPathsOfHead() const {
        const std::string log = Svn({"log", "-q", "-v", "-r", "HEAD", RepositoryUrl()});
        std::string paths;
        size_t start = log.find("Changed paths:\n");
        if (start == std::string::npos) return {};
        start += std::string("Changed paths:\n").size();
        for (size_t end = log.find('\n', start); end != std::string::npos;
             start = end + 1, end = log.find('\n', start)) {
            const std::string line = log.substr(start, end - start);
            if (line.empty() || line.starts_with("---")) break;
            paths += line.substr(line.find_first_not_of(' ')) + "\n";
        }
        return paths;
    }
    // What is left in the folder of the provider's temporary folders.
    std::vector<std::string> TempLeftovers() const {
        std::vector<std::string> names;
        const auto listed = RunProgram({"ls", "-A", TempRoot()});
        EXPECT_EQ(listed.exitCode, 0) << listed.err;
        for (size_t start = 0, end = listed.out.find('\n'); end != std::string::npos;
             start = end + 1, end = listed.out.find('\n', start)) {
            names.push_back(listed.out.substr(start, end - start));
        }
        return names;
    }

    // Makes the repository run `body` (a shell script's lines) before each
    // commit starts; the hook runs with an empty environment.
    void ArmStartCommitHook(const std::string& body) const {
        const std::string hook = RepositoryPath() + "/hooks/start-commit";
        WriteFile(hook, "#!/bin/sh\n" + body + "\nexit 0\n");
        ASSERT_EQ(chmod(hook.c_str(), 0755), 0);
    }
    // The absolute path of a program, for hook scripts.
    static std::string ProgramPath(const std::string& name) {
        const auto found = RunProgram({"sh", "-c", "command -v " + name});
        EXPECT_EQ(found.exitCode, 0) << found.err;
        return found.out.substr(0, found.out.find('\n'));
    }

  private:
    std::optional<std::string> earlierTemp_;
};

}  // namespace harbrook::provider::testing
