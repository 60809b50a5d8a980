#pragma once

// A repository over file:// laid out as projects usually are, and a
// provider made as the IDE makes it. `svn` makes the working copies and is
// the witness of what the steps changed.
//
//   /proj/trunk/src/a.c, /proj/trunk/my dir/b.c, /proj/branches

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "branching/repository_binding.h"
#include "component/svn_sandbox.h"
#include "infra/path_parts.h"
#include "provider/file_repository_fixture.h"

namespace harbrook::branching::testing {

using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::WriteFile;

class BindingTest : public provider::testing::FileRepositoryTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        setenv("LC_ALL", "C.UTF-8", 1);
        ASSERT_NO_FATAL_FAILURE(CreateRepository());
        const std::string import = Folder() + "/import";
        ASSERT_TRUE(infra::PathParts(import + "/proj/trunk/src").CreateFolders());
        ASSERT_TRUE(infra::PathParts(import + "/proj/trunk/my dir").CreateFolders());
        ASSERT_TRUE(infra::PathParts(import + "/proj/branches").CreateFolders());
        WriteFile(import + "/proj/trunk/src/a.c", "int a;\n");
        WriteFile(import + "/proj/trunk/my dir/b.c", "int b;\n");
        Svn({"import", "-q", "-m", "layout", import, RootUrl()});
        StartProvider();
    }

    // A working copy of the repository path `module` in the test's folder `name`.
    std::string Checkout(const std::string& module, const std::string& name) const {
        const std::string folder = Folder() + "/" + name;
        Svn({"checkout", "-q", RootUrl() + module, folder});
        return folder;
    }
    std::string Youngest() const {
        const auto youngest = RunProgram({"svnlook", "youngest", Repository()});
        EXPECT_EQ(youngest.exitCode, 0) << youngest.err;
        return youngest.out.substr(0, youngest.out.find('\n'));
    }
    bool InRepository(const std::string& module) const {
        return RunProgram({"svn", "--non-interactive", "ls", RootUrl() + module}).exitCode == 0;
    }

    // A binding of /proj/trunk as reading it would leave it.
    RepositoryBinding TrunkBinding() const {
        RepositoryBinding binding;
        binding.rootUrl = RootUrl();
        binding.unifiedRoot = {"/proj/trunk", true, false};
        binding.tags = {"/proj/tags", true, false};
        binding.branches = {"/proj/branches", true, false};
        binding.mainModule = "/proj/trunk";
        return binding;
    }

    class Operation : public provider::testing::OperationScope {
      public:
        explicit Operation(provider::CSccProvider& provider) : OperationScope(provider, true) {}
    };
};

}  // namespace harbrook::branching::testing
