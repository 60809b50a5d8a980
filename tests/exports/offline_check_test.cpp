// The offline question of the exports that need the repository: asked once
// per burst of IDE calls, and what each answer does.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "exports_test_support.h"
#include "harbrook/scc.h"
#include "infra/test_mode.h"
#include "ui/command_ids.h"

namespace harbrook::exports::testing {
namespace {

// Each test starts with a project open and the provider answering that it is offline, so every
// export that needs the repository meets the offline question.
class OfflineCheckTest : public ExportsTest {
  protected:
    void SetUp() override {
        ExportsTest::SetUp();
        OpenProject();
        Provider().online = false;
    }

    SCCRTN Get() {
        const char* files[] = {"/work/a.c"};
        return SccGet(Context(), IdeWindow(), 1, files, 0, nullptr);
    }
    SCCRTN Checkin() {
        const char* files[] = {"/work/a.c"};
        return SccCheckin(Context(), IdeWindow(), 1, files, "", 0, nullptr);
    }
    // Long enough for the project's burst to end.
    static void PauseBetweenBursts() {
        // A little over a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    }
};

TEST_F(OfflineCheckTest, AskedOncePerBurstAndYesFailsTheBurst) {
    Host().AnswerBox("Offline mode", ui::IDYES);
    // Yes means the user accepts working offline, so the call fails without doing any work.
    EXPECT_EQ(Get(), SCC_E_NONSPECIFICERROR);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Requested operation not available offline.\nDo you offline from server?\n\n"
              "Press 'NO' to force server status check");
    EXPECT_EQ(boxes[0].flags, 0x34u);

    // Within the burst: no question, no reachability check, no work.
    EXPECT_EQ(Checkin(), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Provider().onlineQuestions, 1);
    EXPECT_EQ(Provider().Find("SccGetLatest"), nullptr);
    EXPECT_EQ(Provider().Find("CheckinFiles"), nullptr);

    // After the pause the burst is over and the user is asked again.
    PauseBetweenBursts();
    Host().AnswerBox("Offline mode", ui::IDYES);
    EXPECT_EQ(Checkin(), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(Boxes().size(), 2u);
    // Every scripted answer must have been used as expected.
    EXPECT_TRUE(Host().Failures().empty()) << ::testing::PrintToString(Host().Failures());
}

// No forces a real reachability check; with the repository found, the call goes on to the
// provider's work and no second box appears.
TEST_F(OfflineCheckTest, NoWithTheRepositoryBackProceeds) {
    Host().AnswerBox("Offline mode", ui::IDNO);
    Provider().onlineWhenForced = true;
    EXPECT_EQ(Get(), SCC_OK);
    EXPECT_EQ(Provider().forcedOnlineQuestions, 1);
    EXPECT_NE(Provider().Find("SccGetLatest"), nullptr);
    EXPECT_EQ(Boxes().size(), 1u);
}

// A forced check that still fails shows a second box and does no work.
TEST_F(OfflineCheckTest, NoWithTheRepositoryStillAwayFailsAndAsksAgainNextTime) {
    Provider().onlineWhenForced = false;
    Host().AnswerBox("Offline mode", ui::IDNO);
    Host().AnswerBox("still cannot be reached", ui::IDOK);
    EXPECT_EQ(Get(), SCC_E_NONSPECIFICERROR);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text,
              "Sorry, but SVN repository still cannot be reached.\nOperation unavailable.");
    EXPECT_EQ(boxes[1].flags, 0x40030u);
    EXPECT_EQ(Provider().Find("SccGetLatest"), nullptr);

    // The user did not settle for working offline: the next call asks again.
    Host().AnswerBox("Offline mode", ui::IDYES);
    EXPECT_EQ(Checkin(), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(Boxes().size(), 3u);
}

// In test mode no box is shown and no provider call is recorded, whether asked or not.
TEST_F(OfflineCheckTest, TestModeNeverAsksAndNeverProceedsOffline) {
    infra::SetTestMode();
    EXPECT_EQ(Get(), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(Checkin(), SCC_E_NONSPECIFICERROR);
    EXPECT_TRUE(Host().Transcript().empty());
    EXPECT_TRUE(Provider().calls.empty());
}

// Checkout does not ask the offline question and succeeds while the provider is offline.
TEST_F(OfflineCheckTest, ExportsWithoutTheCheckWorkOffline) {
    const char* files[] = {"/work/a.c"};
    EXPECT_EQ(SccCheckout(Context(), IdeWindow(), 1, files, "", 0, nullptr), SCC_OK);
    EXPECT_EQ(Provider().onlineQuestions, 0);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace harbrook::exports::testing
