// RevertPathList: the listed items lose their local changes, and nothing
// below a listed folder does.

#include <gtest/gtest.h>

#include <string>

#include "content_fixture.h"
#include "harbrook/scc.h"
#include "provider/last_error.h"

namespace harbrook::provider::testing {
namespace {

using ContentRevert = ContentTest;

TEST_F(ContentRevert, UndoesTheChangesOfExactlyTheListedItems) {
    WriteFile(InWc("a.txt"), "changed\n");
    Svn({"propset", "-q", "review", "pending", InWc("b.txt")});
    Svn({"delete", "-q", InWc("empty.txt")});
    Svn({"propset", "-q", "color", "blue", InWc("sub")});
    WriteFile(InWc("sub/moved.bin"), "changed below the folder\n");

    ASSERT_TRUE(
        Provider().RevertPathList({InWc("a.txt"), InWc("b.txt"), InWc("empty.txt"), InWc("sub")}))
        << LastErrorText();

    EXPECT_EQ(Svn({"status", WorkingCopy()}), "M       " + InWc("sub/moved.bin") + "\n");
    EXPECT_EQ(ReadBytes(InWc("a.txt")), "a line\n");
    EXPECT_EQ(ReadBytes(InWc("empty.txt")), "");
}

TEST_F(ContentRevert, TheBurstSeesTheRevertedStatus) {
    const std::string project = WorkingCopy();
    Provider().SetProject(&project, Url(""));
    WriteFile(InWc("a.txt"), "changed\n");
    WriteFile(InWc("sub/moved.bin"), "changed\n");

    const OperationScope operation(Provider());
    // A changed file shows as checked out.
    const auto modified = [&](const std::string& path) {
        int32_t status = 0;
        EXPECT_TRUE(Provider().GetFileStatus(path, status)) << LastErrorText();
        return (status & SCC_STATUS_CHECKEDOUT) != 0;
    };
    ASSERT_TRUE(modified(InWc("a.txt")));
    ASSERT_TRUE(modified(InWc("sub/moved.bin")));
    ASSERT_TRUE(Provider().RevertPathList({InWc("a.txt"), InWc("sub/moved.bin")}))
        << LastErrorText();
    EXPECT_FALSE(modified(InWc("a.txt")));
    EXPECT_FALSE(modified(InWc("sub/moved.bin")));
}

TEST_F(ContentRevert, AFailureGivesTheClientsText) {
    SetLastErrorText("");
    EXPECT_FALSE(Provider().RevertPathList({Url("a.txt")}));
    EXPECT_TRUE(LastErrorText().starts_with("COM.SvnClient.Error, HRESULT=0x")) << LastErrorText();
}

}  // namespace
}  // namespace harbrook::provider::testing
