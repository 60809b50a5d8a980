#pragma once

// A connected provider over a file:// repository of the test's own, in the
// test folder; the fixture fills it and starts the provider.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "component/svn_sandbox.h"
#include "provider/provider_fixture.h"

namespace harbrook::provider::testing {

class FileRepositoryTest : public ConnectedProviderTest {
  protected:
    // An empty repository at Repository().
    void CreateRepository() const {
        const auto made = component::testing::RunProgram({"svnadmin", "create", Repository()});
        ASSERT_EQ(made.exitCode, 0) << made.err;
    }
    // An empty repository, then one commit by `user` ("initial") of `files`
    // (path below the root, content), made through a folder of the test's.
    void ImportFiles(const std::vector<std::pair<std::string, std::string>>& files,
                     const std::string& user = "alice") const {
        ASSERT_NO_FATAL_FAILURE(CreateRepository());
        const std::string import = Folder() + "/import";
        for (const auto& [path, content] : files) {
            std::filesystem::create_directories(
                std::filesystem::path(import + "/" + path).parent_path());
            component::testing::WriteFile(import + "/" + path, content);
        }
        component::testing::Svn(
            {"import", "-q", "--username", user, "-m", "initial", import, RootUrl()});
    }
    std::string Repository() const { return Folder() + "/repo"; }
    std::string RootUrl() const { return "file://" + Repository(); }
};

}  // namespace harbrook::provider::testing
