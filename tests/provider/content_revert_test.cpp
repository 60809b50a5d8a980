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

    // Only the unlisted sub/moved.bin still shows as modified.
    EXPECT_EQ(Svn({"status", WorkingCopy()}), "M       " + InWc("sub/moved.bin") + "\n");
    EXPECT_EQ(ReadBytes(InWc("a.txt")), "a line\n");
    EXPECT_EQ(ReadBytes(InWc("empty.txt")), "");
}

TEST_F(ContentRevert, TheBurstSeesTheRevertedStatus) {
    OpenWorkingCopy();
    WriteFile(InWc("a.txt"), "changed\n");
    WriteFile(InWc("sub/moved.bin"), "changed\n");

    // The status reads and the revert share one operation. The status read before the revert must
    // not answer for the reads after it.
    const OperationScope operation(Provider());
    ASSERT_TRUE(ReadsCheckedOut(InWc("a.txt")));
    ASSERT_TRUE(ReadsCheckedOut(InWc("sub/moved.bin")));
    ASSERT_TRUE(Provider().RevertPathList({InWc("a.txt"), InWc("sub/moved.bin")}))
        << LastErrorText();
    EXPECT_FALSE(ReadsCheckedOut(InWc("a.txt")));
    EXPECT_FALSE(ReadsCheckedOut(InWc("sub/moved.bin")));
}

TEST_F(ContentRevert, AFailureGivesTheClientsText) {
    SetLastErrorText("");
    // A repository URL is no working-copy path, so the client fails. The last error carries its
    // COM error prefix with the HRESULT.
    EXPECT_FALSE(Provider().RevertPathList({Url("a.txt")}));
    EXPECT_TRUE(LastErrorText().starts_with("COM.SvnClient.Error, HRESULT=0x")) << LastErrorText();
}

}  // namespace
}  // namespace harbrook::provider::testing
