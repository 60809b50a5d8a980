// Get, check-out and undo check-out from the host, with the svn command line
// agreeing with what the host printed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "working_copy.h"

namespace harbrook::host::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Fixture that adds a second checkout of the same repository path beside the bound working copy,
// so a test can commit changes that the host's working copy has not yet seen.
class HostFileCommands : public BoundWorkingCopy {
  protected:
    // A second working copy of the project, for changes made by someone else.
    std::string Other() {
        // Each test gets a new fixture, so the flag starts false in every test and the checkout
        // runs at most once per test; later calls only return the path.
        if (!otherMade_) {
            // EXPECT rather than ASSERT because gtest's ASSERT macros need a void function; with
            // -q a good checkout prints nothing, while a failed one comes back as the "svn failed:
            // " text and so fails the comparison.
            EXPECT_EQ(Svn(box.Root(),
                          {"checkout", "-q", box.Url("repo") + "/trunc/app", box.Path("other")}),
                      "");
            // Set even when the checkout failed, so a failure is reported once and not retried on
            // every call.
            otherMade_ = true;
        }
        return box.Path("other");
    }

  private:
    // Whether the second checkout has been attempted in this test.
    bool otherMade_ = false;
};

TEST_F(HostFileCommands, CheckoutMarksOrLocksAndUncheckoutUndoesIt) {
    // Only b.txt gets the needs-lock property, so the two files should come out of the same
    // checkout command in different states.
    ASSERT_EQ(Svn(Local(), {"propset", "-q", "svn:needs-lock", "*", "b.txt"}), "");
    ASSERT_EQ(Svn(Local(), {"commit", "-q", "-m", "b needs a lock"}), "");
    // Brings the local copy up to the commit just made before the host looks at it.
    ASSERT_EQ(Svn(Local(), {"update", "-q"}), "");

    // Paths are relative to the sandbox root because the child process is started in that folder.
    const HostRun checkout = box.Run({"checkout", "wc/a.txt", "wc/b.txt"});
    ASSERT_EQ(checkout.exitCode, 0) << checkout.err;
    // a.txt is only marked here; b.txt is locked in the repository.
    EXPECT_EQ(StatusLineFor(checkout.out, "wc/a.txt"),
              " L   0x1003 wc/a.txt [controlled,checkedout,outbyuser]");
    EXPECT_EQ(StatusLineFor(checkout.out, "wc/b.txt"),
              " LK  0x100b wc/b.txt [controlled,checkedout,outexclusive,outbyuser]");
    // svn is the witness: b.txt must show a lock token in its status, and a.txt must not appear at
    // all, so marking a.txt left nothing that svn can see.
    const std::string witness = Svn(Local(), {"status"});
    EXPECT_THAT(witness, HasSubstr("     K  b.txt"));
    EXPECT_THAT(witness, Not(HasSubstr("a.txt")));

    // Edits b.txt before undoing, so the check below can show that uncheckout also throws away
    // local changes and restores the committed "b.txt\n".
    platform::testing::WriteBytes(Local() + "/b.txt", "changed\n");
    const HostRun undo = box.Run({"uncheckout", "wc/a.txt", "wc/b.txt"});
    ASSERT_EQ(undo.exitCode, 0) << undo.err;
    EXPECT_EQ(StatusLineFor(undo.out, "wc/a.txt"), "     0x0001 wc/a.txt [controlled]");
    EXPECT_EQ(StatusLineFor(undo.out, "wc/b.txt"), "     0x0001 wc/b.txt [controlled]");
    // Empty svn status means the lock was released and the edit reverted.
    EXPECT_EQ(Svn(Local(), {"status"}), "");
    EXPECT_EQ(platform::testing::ReadBytes(Local() + "/b.txt"), "b.txt\n");

    // A checkout with no files is a usage error, exit code 2.
    const HostRun nothing = box.Run({"checkout"});
    EXPECT_EQ(nothing.exitCode, 2);
}

TEST_F(HostFileCommands, GetBringsChangedFilesAndWithAllNewOnes) {
    // The first call to Other() makes the second checkout; the changed file and the added file are
    // committed there together.
    platform::testing::WriteBytes(Other() + "/c.txt", "c from the other copy\n");
    platform::testing::WriteBytes(Other() + "/new.txt", "new\n");
    ASSERT_EQ(Svn(Other(), {"add", "-q", "new.txt"}), "");
    ASSERT_EQ(Svn(Other(), {"commit", "-q", "-m", "changes elsewhere"}), "");

    // Only c.txt and a.txt are named, so new.txt must not arrive in this run.
    const HostRun get = box.Run({"get", "wc/c.txt", "wc/a.txt"});
    ASSERT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(platform::testing::ReadBytes(Local() + "/c.txt"), "c from the other copy\n");
    EXPECT_EQ(StatusLineFor(get.out, "wc/c.txt"), "     0x0001 wc/c.txt [controlled]");
    // Only the out-of-date file was updated.
    EXPECT_EQ(Svn(Local(), {"info", "--show-item", "last-changed-revision", "c.txt"}), "3\n");
    EXPECT_EQ(Svn(Local(), {"info", "--show-item", "revision", "a.txt"}), "2\n");
    // access returns non-zero when the path does not exist, so this proves that a get with named
    // files brought no new files.
    EXPECT_NE(access((Local() + "/new.txt").c_str(), F_OK), 0);

    // With --all the host also fetches files that the working copy has never had.
    const HostRun all = box.Run({"get", "--all"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(platform::testing::ReadBytes(Local() + "/new.txt"), "new\n");
    EXPECT_EQ(StatusLineFor(all.out, "wc/new.txt"), "     0x0001 wc/new.txt [controlled]");
    // Nothing is left out of date.
    EXPECT_THAT(Svn(Local(), {"status", "-u"}), Not(HasSubstr("*")));

    // --recursive is not accepted by get and gives the usage exit code.
    EXPECT_EQ(box.Run({"get", "--recursive"}).exitCode, 2);
}

// A person at the shell: one open project, the commands one after another.
TEST_F(HostFileCommands, AShellSessionChecksOutGetsAndUndoes) {
    // The other copy changes a.txt first, so the first command of the session has something to
    // fetch.
    platform::testing::WriteBytes(Other() + "/a.txt", "a from the other copy\n");
    ASSERT_EQ(Svn(Other(), {"commit", "-q", "-m", "a elsewhere"}), "");
    // The commands become the child's standard input through a file; "quit" ends the shell, so
    // exit code 0 shows the whole session ran.
    const HostRun session =
        box.RunWithInput({"shell"}, "get wc/a.txt\ncheckout wc/a.txt\nuncheckout wc/a.txt\nquit\n");
    ASSERT_EQ(session.exitCode, 0) << session.err;
    EXPECT_EQ(platform::testing::ReadBytes(Local() + "/a.txt"), "a from the other copy\n");
    // Got (controlled), checked out (marked here), undone (controlled again), in that order.
    const std::string plain = "     0x0001 wc/a.txt [controlled]";
    // find gives the first plain line (from get) and rfind gives the last (from uncheckout); if
    // only one plain line were printed, got and undone would be equal and one of the two order
    // checks below would fail.
    const size_t got = session.out.find(plain);
    const size_t out = session.out.find(" L   0x1003 wc/a.txt [controlled,checkedout,outbyuser]");
    const size_t undone = session.out.rfind(plain);
    // Needed before the comparisons: if out were npos, got < out would pass for any got.
    ASSERT_NE(out, std::string::npos) << session.out;
    EXPECT_LT(got, out);
    EXPECT_GT(undone, out);
    // After the undo svn sees no change; the fetched content remains and counts as committed.
    EXPECT_EQ(Svn(Local(), {"status"}), "");
}

}  // namespace
}  // namespace harbrook::host::testing
