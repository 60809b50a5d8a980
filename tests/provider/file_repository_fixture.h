#pragma once

// A connected provider over a file:// repository of the test's own, in the
// test folder; the fixture fills it and starts the provider.

#include <gtest/gtest.h>

#include <string>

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
    std::string Repository() const { return Folder() + "/repo"; }
    std::string RootUrl() const { return "file://" + Repository(); }
};

}  // namespace harbrook::provider::testing
