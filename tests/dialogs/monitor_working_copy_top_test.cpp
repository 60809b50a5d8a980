// Where the monitor's dialogs apply a group of changes from: the top folder
// of the working copy, not past a working copy checked out inside another.

#include <gtest/gtest.h>

#include "monitor/working_copy_top.h"
#include "monitor_dialog_fixture.h"

namespace harbrook::monitor::testing {
namespace {

using MonitorWorkingCopyTopTest = MonitorDialogTest;

TEST_F(MonitorWorkingCopyTopTest, ClimbsToTheTopOfItsOwnWorkingCopy) {
    // "inner" is a checkout of its own, of a folder named otherwise, inside
    // the project: unversioned for the outer working copy.
    const std::string inner = InProject("inner");
    Svn({"checkout", "-q", RootUrl() + "/Project/sub", inner});
    ASSERT_TRUE(infra::PathParts(inner + "/deeper").CreateFolders());
    Svn({"add", "-q", inner + "/deeper"});

    const struct {
        std::string folder;
        std::string top;
    } cases[] = {
        {InProject("sub"), Wc()}, {InProject(""), Wc()},      {Wc(), Wc()},
        {inner, inner},           {inner + "/deeper", inner}, {Folder(), Folder()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorkingCopyTop(Provider(), c.folder), c.top) << c.folder;
    }
}

}  // namespace
}  // namespace harbrook::monitor::testing
