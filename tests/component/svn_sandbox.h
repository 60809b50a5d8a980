#pragma once

// Repositories, working copies and the Subversion command line, for tests of
// the client component. The command line is the independent witness: what the
// component does is checked with `svn`, and set-ups that are not under test
// are made with it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/com_error.h"
#include "platform/com_factory.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/test_files.h"
#include "provider/client/svn_admin.h"
#include "provider/client/svn_auth.h"
#include "provider/client/svn_client.h"

namespace harbrook::component::testing {

using platform::ComError;
using platform::ComPtr;
using platform::testing::ReadBytes;
using platform::testing::WriteBytes;

inline const char* ComponentPath() {
    return COMPONENT_LIBRARY_PATH;
}

template <class T>
ComPtr<T> Create(const platform::Guid& clsid) {
    return platform::CreateComponent<T>(ComponentPath(), clsid);
}

inline ComPtr<client::ISvnClient> MakeClient() {
    return Create<client::ISvnClient>(client::kSvnClientClass);
}

inline ComPtr<client::ISvnPathList> Paths(std::initializer_list<std::string> paths) {
    auto list = Create<client::ISvnPathList>(client::kSvnPathListClass);
    for (const auto& path : paths) list->Add(path);
    return list;
}

inline std::vector<std::string> Items(client::ISvnPathList* list) {
    std::vector<std::string> items;
    for (int32_t i = 1; i <= list->Count(); ++i) items.push_back(list->Item(i));
    return items;
}

// The code a call failed with; 0 when it did not fail.
inline platform::HResult FailureOf(const std::function<void()>& call,
                                   std::string* description = nullptr) {
    try {
        call();
    } catch (const ComError& failure) {
        if (description) *description = failure.Description();
        return failure.Code();
    }
    return 0;
}

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program and waits for it (at most two minutes, so a hang fails).
inline RunResult RunProgram(const std::vector<std::string>& arguments,
                            const std::string& input = {}, const std::string& folder = {}) {
    platform::ProcessOptions options;
    options.workingFolder = folder;
    options.stdoutMode = platform::StreamMode::Pipe;
    options.stderrMode = platform::StreamMode::Pipe;
    if (!input.empty()) {
        options.stdinMode = platform::StreamMode::Pipe;
        options.input = input;
    } else {
        options.stdinMode = platform::StreamMode::Null;
    }
    std::string error;
    auto process = platform::Process::StartArgv(arguments, options, &error);
    RunResult result;
    if (!process) {
        result.err = error;
        return result;
    }
    if (!process->Wait(120000)) {
        process->Kill();
        process->Wait(5000);
        result.err = "timed out";
        return result;
    }
    const auto status = process->Status();
    result.exitCode = status && status->exited ? status->code : -1;
    result.out = process->Output();
    result.err = process->Errors();
    return result;
}

// `svn` with the given arguments, never asking anything; a failure fails the test.
inline std::string Svn(std::vector<std::string> arguments, const std::string& folder = {}) {
    arguments.insert(arguments.begin(), {"svn", "--non-interactive"});
    const RunResult result = RunProgram(arguments, {}, folder);
    EXPECT_EQ(result.exitCode, 0) << "svn failed: " << result.err;
    return result.out;
}

inline void WriteFile(const std::string& path, const std::string& content) {
    WriteBytes(path, content);
}

inline bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// A test's own world: a temporary folder, a home folder in it (so that no
// configuration or stored login of the machine's user takes part, and
// nothing is stored in theirs), and a repository made with `svnadmin`.
class SvnSandbox : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(Root().empty());
        home_ = Root() + "/home";
        ASSERT_EQ(mkdir(home_.c_str(), 0700), 0);
        setenv("HOME", home_.c_str(), 1);
        repository_ = Root() + "/repo";
        const RunResult made = RunProgram({"svnadmin", "create", repository_});
        ASSERT_EQ(made.exitCode, 0) << made.err;
    }

    const std::string& Root() const { return folder_.Path(); }
    const std::string& Home() const { return home_; }
    const std::string& RepositoryPath() const { return repository_; }
    std::string RepositoryUrl() const { return "file://" + repository_; }
    std::string Url(const std::string& below) const { return RepositoryUrl() + "/" + below; }

    // Commits files (relative path -> content) into the repository through
    // a scratch working copy of the repository root; folders on the way are
    // added too.
    void CommitFiles(const std::vector<std::pair<std::string, std::string>>& files,
                     const std::string& message = "files") {
        const std::string scratch = Scratch();
        for (const auto& [path, content] : files) {
            std::string folder = scratch;
            size_t start = 0;
            for (size_t slash = path.find('/'); slash != std::string::npos;
                 slash = path.find('/', start)) {
                folder = scratch + "/" + path.substr(0, slash);
                mkdir(folder.c_str(), 0755);
                start = slash + 1;
            }
            WriteFile(scratch + "/" + path, content);
        }
        Svn({"add", "--force", "--parents", "-q", scratch});
        Svn({"commit", "-q", "-m", message, scratch});
    }

    // A fresh checkout of the whole repository made with `svn`.
    std::string Scratch() {
        const std::string path = Root() + "/scratch" + std::to_string(++scratches_);
        Svn({"checkout", "-q", RepositoryUrl(), path});
        return path;
    }

    int HeadRevision() {
        const std::string out = Svn({"info", "--show-item", "revision", RepositoryUrl()});
        return std::atoi(out.c_str());
    }

  private:
    platform::testing::TestFolder folder_;
    std::string home_;
    std::string repository_;
    int scratches_ = 0;
};

}  // namespace harbrook::component::testing
