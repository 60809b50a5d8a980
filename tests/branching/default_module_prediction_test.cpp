// The tags and branches folders guessed from the line's folder.

#include <gtest/gtest.h>

#include <string>

#include "branching/repository_binding.h"

namespace harbrook::branching {
namespace {

TEST(DefaultModulePrediction, FollowsTheUsualLayoutBesideTheLine) {
    struct Case {
        std::string unifiedRoot;
        std::string tags;
        std::string branches;
    };
    for (const Case& c : {
             Case{"/proj/trunk", "/proj/tags", "/proj/branches"},
             // A folder below the trunk is dropped.
             Case{"/proj/trunk/lib", "/proj/tags", "/proj/branches"},
             // "/trunk" only as a whole component: a sibling then.
             Case{"/repo/trunkold", "/repo/tags", "/repo/branches"},
             Case{"/repo/trunkold/lib", "/repo/trunkold/tags", "/repo/trunkold/branches"},
             Case{"/proj/tags/rel1", "/proj/tags", "/proj/branches"},
             Case{"/proj/branches/b", "/proj/tags", "/proj/branches"},
             Case{"/proj/main", "/proj/tags", "/proj/branches"},
             Case{"/a/trunk/b/trunk", "/a/tags", "/a/branches"},
             Case{"main", "main", "main"},
         }) {
        SCOPED_TRACE(c.unifiedRoot);
        EXPECT_EQ(PredictDefaultModule(c.unifiedRoot, true), c.tags);
        EXPECT_EQ(PredictDefaultModule(c.unifiedRoot, false), c.branches);
    }
}

}  // namespace
}  // namespace harbrook::branching
