// Binding a new project from flags: the repository is created when it does
// not exist, the local folder becomes a working copy, and the project file
// keeps the provider's strings for the next run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host_process.h"
#include "project_file.h"

namespace harbrook::host::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct BindCase {
    const char* name;
    bool testMode;
    // Where the module ends up below the repository.
    const char* moduleBelowRoot;
};

void PrintTo(const BindCase& c, std::ostream* out) {
    *out << c.name;
}

class HostBind : public ::testing::TestWithParam<BindCase> {};

TEST_P(HostBind, CreatesTheRepositoryBindsAndStoresTheStrings) {
    const BindCase& c = GetParam();
    HostSandbox box;
    const std::string url = box.Url("new-repo");
    const std::string local = box.Path("work/app");
    std::vector<std::string> words;
    if (c.testMode) words.push_back("--test-mode");
    for (const char* w : {"bind", "--url"}) words.emplace_back(w);
    words.insert(words.end(), {url, "--module", "app", "--local", local});
    const HostRun run = box.Run(words);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    std::string error;
    const std::optional<ProjectBinding> stored = ReadProjectFile(box.ProjectFile(), &error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(stored->localPath, local);
    // What the host printed from SccGetProjPath is what it stored.
    EXPECT_THAT(run.out, HasSubstr("  project: " + stored->projectName + "\n"));
    EXPECT_THAT(run.out, HasSubstr("  aux:     " + stored->auxPath + "\n"));
    EXPECT_THAT(stored->auxPath, StartsWith(url));
    const std::string moduleUrl = url + c.moduleBelowRoot;
    // The witness: the repository exists and the folder is its working copy.
    EXPECT_THAT(Svn(box.Root(), {"info", "--show-item", "url", local}), moduleUrl + "\n");

    // A new process opens it again and sees a file added behind its back.
    platform::testing::WriteBytes(local + "/added.txt", "x\n");
    ASSERT_EQ(Svn(local, {"add", "-q", "added.txt"}), "");
    const HostRun status = box.Run({"status", "work/app/added.txt"});
    ASSERT_EQ(status.exitCode, 0) << status.err;
    EXPECT_THAT(status.out, HasSubstr(" work/app/added.txt [controlled,"));
}

INSTANTIATE_TEST_SUITE_P(
    FromFlags, HostBind,
    ::testing::Values(BindCase{"ThroughTheConnectDialog", false, "/app"},
                      // Test mode puts every module below "trunc" without a dialog.
                      BindCase{"InTestMode", true, "/trunc/app"}),
    [](const ::testing::TestParamInfo<BindCase>& p) { return std::string(p.param.name); });

TEST(HostBindFailure, ACancelledDialogStoresNothing) {
    HostSandbox box;
    // No terminal and no script: nobody answers the dialog.
    const HostRun run = box.Run({"bind"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("SccGetProjPath answered"));
    EXPECT_FALSE(fs::exists(box.ProjectFile()));
}

// A location the IDE's buffer cannot hold fails the binding; the provider's
// reason, shown in a box the host's script answers, reaches the user.
TEST(HostBindFailure, ALocationTooLongForTheIdeIsReportedAndNothingStored) {
    HostSandbox box;
    std::string deep = "deep";
    for (int i = 0; i < 5; ++i) deep += "/" + std::string(200, static_cast<char>('a' + i));
    fs::create_directories(box.Path(deep));
    const std::string url = box.Url(deep + "/repo");
    const HostRun run =
        box.Run({"bind", "--url", url, "--module", "app", "--local", box.Path("work/app")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("scchost: SVN error: The repository location is too long for "
                                   "the IDE: "));
    EXPECT_THAT(run.err, HasSubstr("characters, at most 1023\n"));
    EXPECT_THAT(run.err, HasSubstr("SccGetProjPath answered -15"));
    EXPECT_FALSE(fs::exists(box.ProjectFile()));
}

}  // namespace
}  // namespace harbrook::host::testing
