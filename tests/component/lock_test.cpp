// Repository locks between two users over svnserve: taking, refusing,
// keeping and releasing them.

#include <gtest/gtest.h>

#include "svnserve_fixture.h"
#include "working_copy_fixture.h"

namespace harbrook::component::testing {
namespace {

// Every test starts with three committed files served by svnserve and two checkouts of trunk made
// as two different users, each with its own client object.
class Locks : public WorkingCopyTest {
  protected:
    void SetUp() override {
        WorkingCopyTest::SetUp();
        CommitFiles({{"trunk/a.txt", "a\n"}, {"trunk/b.txt", "b\n"}, {"trunk/c.txt", "c\n"}});
        server_ = std::make_unique<SvnServe>(Root(), RepositoryPath());
        // The checkouts and clients below need the server, so the test stops if it does not start.
        ASSERT_TRUE(server_->Start());
        aliceWc_ = Root() + "/alice";
        bobWc_ = Root() + "/bob";
        SvnAs(kAlice, kAlicePassword, {"checkout", "-q", server_->Url("repo/trunk"), aliceWc_});
        SvnAs(kBob, kBobPassword, {"checkout", "-q", server_->Url("repo/trunk"), bobWc_});
        alice_ = ClientAs(kAlice, kAlicePassword);
        bob_ = ClientAs(kBob, kBobPassword);
    }

    // The owner is read from svn info on the repository URL, so it reflects the repository's lock
    // and not either working copy. An unlocked file gives an empty string.
    std::string LockOwner(const std::string& name) {
        return InfoField(Url("trunk/" + name), "Lock Owner");
    }
    std::string LockComment(const std::string& name) {
        const std::string out = Svn({"info", Url("trunk/" + name)});
        const size_t at = out.find("Lock Comment (1 line):\n");
        // 23 is the length of the "Lock Comment (1 line):\n" header, so the substring starts at
        // the comment text itself. Only the one-line header form is matched.
        return at == std::string::npos ? std::string() : Trimmed(out.substr(at + 23));
    }

    std::unique_ptr<SvnServe> server_;
    std::string aliceWc_;
    std::string bobWc_;
    ComPtr<client::ISvnClient> alice_;
    ComPtr<client::ISvnClient> bob_;
};

TEST_F(Locks, AFileLockedByAnotherUserFailsTheCallNamingTheOwner) {
    // The subscription is made before Lock so that the lock notification is captured.
    const auto sink = Subscribe(alice_.Get());
    alice_->Lock(Paths({aliceWc_ + "/a.txt"}).Get(), "editing", false);
    EXPECT_EQ(LockOwner("a.txt"), kAlice);
    EXPECT_EQ(LockComment("a.txt"), "editing");
    EXPECT_EQ(ActionsFor(*sink, aliceWc_ + "/a.txt"), std::vector<int32_t>{client::kNotifyLocked});

    std::string description;
    // One path already locked by another user makes the whole call fail with this code, and the
    // error text names the owner.
    EXPECT_EQ(FailureOf(
                  [&] {
                      bob_->Lock(Paths({bobWc_ + "/a.txt", bobWc_ + "/b.txt"}).Get(), "", false);
                  },
                  &description),
              client::SvnErrorCode(160035));
    EXPECT_NE(description.find(kAlice), std::string::npos) << description;
    // Without the last argument set, the existing lock stays with kAlice.
    EXPECT_EQ(LockOwner("a.txt"), kAlice) << "the lock was taken over";
    EXPECT_EQ(LockOwner("b.txt"), kBob) << "the other file of the call was not locked";

    // Taken over only when asked for.
    bob_->Lock(Paths({bobWc_ + "/a.txt"}).Get(), "mine now", true);
    // With the last argument true, bob_ takes the lock over from kAlice.
    EXPECT_EQ(LockOwner("a.txt"), kBob);
}

TEST_F(Locks, ACommitReleasesLocksUnlessAskedToKeepThem) {
    alice_->Lock(Paths({aliceWc_ + "/a.txt", aliceWc_ + "/b.txt"}).Get(), "", false);
    WriteFile(aliceWc_ + "/a.txt", "a changed\n");
    WriteFile(aliceWc_ + "/b.txt", "b changed\n");

    // The last argument true keeps the lock on a.txt after its change is committed.
    alice_->Commit(Paths({aliceWc_ + "/a.txt"}).Get(), "keep", false, true);
    EXPECT_EQ(LockOwner("a.txt"), kAlice);
    EXPECT_EQ(Svn({"cat", Url("trunk/a.txt")}), "a changed\n");

    // The same call with false releases the locks on both committed files.
    alice_->Commit(Paths({aliceWc_ + "/a.txt", aliceWc_ + "/b.txt"}).Get(), "release", false,
                   false);
    EXPECT_EQ(LockOwner("a.txt"), "");
    EXPECT_EQ(LockOwner("b.txt"), "");
    EXPECT_EQ(Svn({"cat", Url("trunk/b.txt")}), "b changed\n");
}

TEST_F(Locks, UnlockReleasesOwnLocksAndBreaksOthersOnlyWhenAsked) {
    alice_->Lock(Paths({aliceWc_ + "/a.txt", aliceWc_ + "/b.txt"}).Get(), "", false);
    const auto sink = Subscribe(alice_.Get());
    // Releasing one's own lock needs no force and notifies kNotifyUnlocked for that path.
    alice_->Unlock(Paths({aliceWc_ + "/a.txt"}).Get(), false);
    EXPECT_EQ(LockOwner("a.txt"), "");
    EXPECT_EQ(ActionsFor(*sink, aliceWc_ + "/a.txt"),
              std::vector<int32_t>{client::kNotifyUnlocked});

    // Bob holds no lock of b.txt in his working copy.
    EXPECT_NE(FailureOf([&] { bob_->Unlock(Paths({bobWc_ + "/b.txt"}).Get(), false); }), 0);
    EXPECT_EQ(LockOwner("b.txt"), kAlice);
    // With the second argument true, bob_ breaks the lock held by kAlice.
    bob_->Unlock(Paths({bobWc_ + "/b.txt"}).Get(), true);
    EXPECT_EQ(LockOwner("b.txt"), "");
}

}  // namespace
}  // namespace harbrook::component::testing
