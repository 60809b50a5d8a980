// Checkout against the repository's locks: someone else's lock stops the
// whole request before anything changes, a lock this working copy holds is
// kept with its token, and a lock taken over by someone else is theirs.

#include <gtest/gtest.h>

#include <string>

#include "checkout_fixture.h"
#include "infra/test_mode.h"

namespace harbrook::provider::testing {
namespace {

namespace names = infra::settings;

class CheckoutLocks : public CheckoutTest {
  protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        // Every file is locked and none needs an update first.
        Set(names::kReservedCheckout, "1");
        Set(names::kUpdateBinaryCheckout, "0");
    }

    std::string FileUrl(const std::string& name) const { return ProjectUrl() + "/" + name; }
};

TEST_F(CheckoutLocks, BobsLockOnOneFileStopsTheRequestBeforeAnythingChanges) {
    Bob({"lock", "-q", "-m", "mine", FileUrl("sub/x.txt")});

    // The project folder comes first: without the check its file would be
    // locked before the sub-folder's lock stopped the request.
    EXPECT_FALSE(Checkout({InWc("a.txt"), InWc("sub/x.txt")}));
    EXPECT_EQ(LastErrorText(), "One or more files is locked!");

    EXPECT_EQ(LockColumnOf(InWc("a.txt")), ' ');
    EXPECT_EQ(LockColumnOf(InWc("sub/x.txt")), ' ');
    EXPECT_TRUE(Marker().empty());
    EXPECT_TRUE(Marker("sub").empty());
}

TEST_F(CheckoutLocks, AFileLockedHereIsCheckedOutAgainWithTheSameToken) {
    ASSERT_TRUE(Checkout({InWc("a.txt")})) << LastErrorText();
    const std::string token = LockTokenOf(InWc("a.txt"));
    ASSERT_FALSE(token.empty());

    // In the same burst and in a later one: the lock is not asked for again.
    ASSERT_TRUE(Checkout({InWc("a.txt"), InWc("b.txt")})) << LastErrorText();
    EndBurst();
    ASSERT_TRUE(Checkout({InWc("a.txt")})) << LastErrorText();

    EXPECT_EQ(LockTokenOf(InWc("a.txt")), token);
    EXPECT_EQ(LockColumnOf(InWc("b.txt")), 'K');
    // Counted as locked: no concurrent line, and recorded as locked files are.
    EXPECT_EQ(Written("Concurrent checkout files in: " + WorkingCopy()), 0u);
    Set(names::kCheckoutLocked, "0");
    ASSERT_TRUE(Checkout({InWc("a.txt"), InWc("c.txt")})) << LastErrorText();
    EXPECT_EQ(Marker(), MarkerNames{"b.txt"});  // a.txt and c.txt are locked ones
}

TEST_F(CheckoutLocks, ALockBobTookOverCountsAsHis) {
    Alice({"lock", "-q", InWc("a.txt")});
    Bob({"lock", "-q", "--force", "-m", "taken over", FileUrl("a.txt")});

    EXPECT_FALSE(Checkout({InWc("a.txt"), InWc("b.txt")}));
    EXPECT_EQ(LastErrorText(), "One or more files is locked!");
    EXPECT_EQ(LockColumnOf(InWc("b.txt")), ' ');
    EXPECT_TRUE(Marker().empty());
}

TEST_F(CheckoutLocks, OfflineOnlyWhatNeedsNoRepositoryGoesOn) {
    // Nobody is asked whether to work offline; test mode has settings of its own.
    infra::SetTestMode();
    Set(names::kReservedCheckout, "1");
    Set(names::kUpdateBinaryCheckout, "0");
    Server().Stop();
    EXPECT_FALSE(Provider().IsProjectsOnline(true, ""));

    EXPECT_FALSE(Checkout({InWc("a.txt")}));
    EXPECT_EQ(LastErrorText(), "Some files cannot be processed in offline mode");
    EXPECT_TRUE(Marker().empty());

    Set(names::kReservedCheckout, "0");
    EndBurst();
    EXPECT_TRUE(Checkout({InWc("a.txt")})) << LastErrorText();
    EXPECT_EQ(Marker(), MarkerNames{"a.txt"});
}

}  // namespace
}  // namespace harbrook::provider::testing
