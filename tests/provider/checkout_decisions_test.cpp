// How each file of a checkout request is checked out: concurrently (a name in
// the marker file) or reserved (a repository lock), updated first or not,
// restored when missing, and made writable without following links.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checkout_fixture.h"
#include "platform/files.h"

namespace harbrook::provider::testing {
namespace {

namespace names = infra::settings;

// Adds one helper that turns the recorded output into positions, so tests can check both whether a
// line was written and in what order.
class CheckoutDecisions : public CheckoutTest {
  protected:
    // Where `text` reached the output window; -1 when it did not.
    static long OutputIndex(const std::string& text) {
        // Checkout() clears TextOut() before each request, so lines from earlier requests in the
        // same test do not count here.
        const auto lines = Output();
        const auto found = std::find(lines.begin(), lines.end(), text);
        // The result is a position in the list, so two results compare in write order; -1 is below
        // every real position, so tests check for -1 before comparing.
        return found == lines.end() ? -1 : found - lines.begin();
    }
};

TEST_F(CheckoutDecisions, ATextFileIsCheckedOutConcurrentlyWithoutUpdateOrLock) {
    // With a newer a.txt in the repository, the working copy's unchanged "a line\n" afterwards
    // shows the checkout did not update.
    CommitFromOther("a.txt", "a newer\n");

    ASSERT_TRUE(Checkout({InWc("a.txt")})) << LastErrorText();

    EXPECT_EQ(LockColumnOf(InWc("a.txt")), ' ');
    EXPECT_EQ(ReadBytes(InWc("a.txt")), "a line\n");  // not updated
    EXPECT_EQ(Marker(), MarkerNames{"a.txt"});
    EXPECT_EQ(Written("Concurrent checkout files in: " + WorkingCopy()), 1u);
    EXPECT_EQ(OutputIndex("Reserved checkout files in: " + WorkingCopy()), -1);
    EXPECT_EQ(OutputIndex("Updating files in: " + WorkingCopy()), -1);
}

TEST_F(CheckoutDecisions, ABinaryFileBobChangedIsUpdatedFirstThenLocked) {
    // Setting the mime type on b.txt makes it binary; with the default settings that alone causes
    // the update and the lock this test expects.
    CommitProperty("b.txt", "svn:mime-type", "application/octet-stream");
    WriteFile(InOther("b.txt"), "bob's bytes\n");
    Bob({"commit", "-q", "-m", "bob's change", OtherCopy()});

    const bool checkedOut = Checkout({InWc("b.txt")});
    ASSERT_TRUE(checkedOut) << LastErrorText();

    EXPECT_EQ(ReadBytes(InWc("b.txt")), "bob's bytes\n");
    EXPECT_EQ(LockColumnOf(InWc("b.txt")), 'K');
    const long updating = OutputIndex("Updating files in: " + WorkingCopy());
    const long reserved = OutputIndex("Reserved checkout files in: " + WorkingCopy());
    ASSERT_NE(updating, -1);
    // Updating must come first: the new content has to be fetched before the lock is taken.
    EXPECT_GT(reserved, updating);
    EXPECT_EQ(OutputIndex("Concurrent checkout files in: " + WorkingCopy()), -1);
    EXPECT_EQ(Marker(), MarkerNames{"b.txt"});  // locked files are recorded by default
}

TEST_F(CheckoutDecisions, ANeedsLockFileTurnsFromReadOnlyToWritableAndLocked) {
    CommitProperty("c.txt", "svn:needs-lock", "*");
    ASSERT_EQ(platform::IsReadOnly(InWc("c.txt")), true);
    // Binary files alone decide neither the lock nor the update here.
    Set(names::kReservedBinary, "0");
    Set(names::kUpdateBinaryCheckout, "0");

    const bool checkedOut = Checkout({InWc("c.txt")});
    ASSERT_TRUE(checkedOut) << LastErrorText();

    EXPECT_EQ(platform::IsReadOnly(InWc("c.txt")), false);
    EXPECT_EQ(LockColumnOf(InWc("c.txt")), 'K');
    EXPECT_NE(OutputIndex("Updating files in: " + WorkingCopy()), -1);
}

TEST_F(CheckoutDecisions, AFileDeletedFromDiskIsRestoredThenCheckedOut) {
    // The file leaves the disk but stays versioned, so `svn status` would report it missing until
    // the checkout restores it.
    ASSERT_EQ(unlink(InWc("d.txt").c_str()), 0);

    ASSERT_TRUE(Checkout({InWc("d.txt")})) << LastErrorText();

    EXPECT_EQ(ReadBytes(InWc("d.txt")), "d line\n");
    // Empty status output means the file is neither missing nor modified.
    EXPECT_EQ(Alice({"status", InWc("d.txt")}), "");  // restored, not missing
    EXPECT_EQ(Marker(), MarkerNames{"d.txt"});
    EXPECT_EQ(Written("Concurrent checkout files in: " + WorkingCopy()), 1u);
}

TEST_F(CheckoutDecisions, TheSamePathTwiceIsLockedOnce) {
    Set(names::kReservedCheckout, "1");
    Set(names::kUpdateBinaryCheckout, "0");

    // a.txt appears twice, yet only one Reserved line is written and the marker lists it once.
    ASSERT_TRUE(Checkout({InWc("a.txt"), InWc("e.txt"), InWc("a.txt")})) << LastErrorText();

    EXPECT_EQ(LockColumnOf(InWc("a.txt")), 'K');
    EXPECT_EQ(LockColumnOf(InWc("e.txt")), 'K');
    EXPECT_EQ(Written("Reserved checkout files in: " + WorkingCopy()), 1u);
    EXPECT_EQ(Marker(), (MarkerNames{"a.txt", "e.txt"}));
}

TEST_F(CheckoutDecisions, FoldersAreCheckedOutInPathOrderEachWithItsOwnMarker) {
    // sub/x.txt comes first in the request, but the project folder's line is still written before
    // sub's.
    ASSERT_TRUE(Checkout({InWc("sub/x.txt"), InWc("b.txt")})) << LastErrorText();

    EXPECT_EQ(Marker(), MarkerNames{"b.txt"});
    EXPECT_EQ(Marker("sub"), MarkerNames{"x.txt"});
    EXPECT_LT(OutputIndex("Concurrent checkout files in: " + WorkingCopy()),
              OutputIndex("Concurrent checkout files in: " + InWc("sub")));
}

TEST_F(CheckoutDecisions, AVersionedLinkIsNotFollowedOutOfTheWorkingCopy) {
    // The target lies outside the working copy and is read-only, so making it writable through the
    // link would show up here.
    const std::string outside = Folder() + "/outside.txt";
    WriteFile(outside, "not ours\n");
    ASSERT_TRUE(platform::SetReadOnly(outside, true));
    // The link is added and committed from the second copy, then arrives in the project's copy by
    // update as a versioned link.
    ASSERT_EQ(symlink(outside.c_str(), InOther("link.txt").c_str()), 0);
    Alice({"add", "-q", InOther("link.txt")});
    Alice({"commit", "-q", "-m", "link", OtherCopy()});
    Alice({"update", "-q", WorkingCopy()});

    ASSERT_TRUE(Checkout({InWc("link.txt")})) << LastErrorText();

    // The target stays read-only: the link was checked out without being followed.
    EXPECT_EQ(platform::IsReadOnly(outside), true);
    EXPECT_EQ(Marker(), MarkerNames{"link.txt"});
}

TEST_F(CheckoutDecisions, AFileOutsideEveryWorkingCopyIsRefused) {
    const std::string stranger = Folder() + "/stranger";
    // This folder is not inside either working copy, so no working copy controls its file.
    ASSERT_TRUE(infra::PathParts(stranger).CreateFolders());
    WriteFile(stranger + "/s.txt", "s\n");

    EXPECT_FALSE(Checkout({stranger + "/s.txt"}));
    EXPECT_EQ(LastErrorText(), "Trying to checkout files in not controlled folder");
}

}  // namespace
}  // namespace harbrook::provider::testing
