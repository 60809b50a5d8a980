// The line's folder guessed from the working copy: its top folder, as far as
// each folder is its parent's entry of the same name.

#include <gtest/gtest.h>

#include <string>

#include "binding_fixture.h"

namespace harbrook::branching::testing {
namespace {

using RootModulePrediction = BindingTest;

TEST_F(RootModulePrediction, ClimbsToTheTopOfTheWorkingCopy) {
    const std::string trunk = Checkout("/proj/trunk", "whole");
    const std::string alone = Checkout("/proj/trunk/src", "alone");
    const std::string root = Checkout("", "root");
    // Working copies of their own inside the trunk's: one under another
    // name, one whose name differs only in letter case.
    Svn({"checkout", "-q", RootUrl() + "/proj/trunk/src", trunk + "/other"});
    Svn({"checkout", "-q", RootUrl() + "/proj/trunk/src", trunk + "/SRC"});
    struct Case {
        std::string project;
        std::string url;
        std::string predicted;
    };
    const std::string t = RootUrl() + "/proj/trunk";
    for (const Case& c : {
             Case{trunk + "/src", t + "/src", "/proj/trunk"},
             Case{trunk + "/my dir", t + "/my dir", "/proj/trunk"},
             Case{trunk, t, "/proj/trunk"},
             Case{alone, t + "/src", "/proj/trunk/src"},
             Case{trunk + "/other", t + "/src", "/proj/trunk/src"},
             Case{trunk + "/SRC", t + "/src", "/proj/trunk"},
             // The repository root is no line.
             Case{root + "/proj/trunk/src", t + "/src", ""},
         }) {
        SCOPED_TRACE(c.project);
        const Operation operation(Provider());
        EXPECT_EQ(PredictRootModule(Provider(), c.project, c.url, RootUrl()), c.predicted);
    }
}

}  // namespace
}  // namespace harbrook::branching::testing
