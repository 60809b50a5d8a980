// The binding read from a working copy whose repository stores none: every
// value predicted, and the line is the main one.

#include <gtest/gtest.h>

#include <string>

#include "binding_fixture.h"

namespace harbrook::branching::testing {
namespace {

using BindingReading = BindingTest;

TEST_F(BindingReading, AnUnboundTrunkIsPredictedAndOfferedForSaving) {
    const std::string project = Checkout("/proj/trunk", "wc") + "/src";
    Provider().SetProject(&project, RootUrl() + "/proj/trunk/src");
    const Operation operation(Provider());
    RepositoryBinding binding;
    ASSERT_TRUE(ReadBinding(Provider(), binding));
    EXPECT_EQ(binding.rootUrl, RootUrl());
    struct Expected {
        const ModuleValue& value;
        const char* path;
    };
    for (const Expected& e :
         {Expected{binding.unifiedRoot, "/proj/trunk"}, Expected{binding.tags, "/proj/tags"},
          Expected{binding.branches, "/proj/branches"}}) {
        SCOPED_TRACE(e.path);
        EXPECT_EQ(e.value.path, e.path);
        EXPECT_FALSE(e.value.confirmed);
        EXPECT_TRUE(e.value.changed);
    }
    EXPECT_EQ(binding.mainModule, "/proj/trunk");
    EXPECT_EQ(binding.currentLine, "** Main **");
    EXPECT_TRUE(binding.tagPaths.empty() && binding.branchPaths.empty());
}

}  // namespace
}  // namespace harbrook::branching::testing
