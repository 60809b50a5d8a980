// The offline question of the exports against a real repository server that
// is stopped and started again: the provider's own reachability answers, not
// scripted ones, decide what the user is asked and whether the work runs.

// The shared repository fixtures name the component by this macro.
#define COMPONENT_LIBRARY_PATH HARBROOK_COMPONENT_PATH

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "exports_test_support.h"
#include "harbrook/scc.h"
#include "infra/test_mode.h"
#include "provider/urls_repository_fixture.h"
#include "ui/command_ids.h"

namespace harbrook::exports::testing {
namespace {

// The recording provider of the exports tests, answering the reachability
// question for real.
class ServedProvider : public TestProvider {
  public:
    bool IsProjectsOnline(bool forceRealCheck, const std::string& root) override {
        return provider::CNodreyCvs::IsProjectsOnline(forceRealCheck, root);
    }
};

class OfflineServerTest : public provider::testing::RepositoryTest {
  protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        server_ = &StartServer();
        provider_ = infra::RefPtr<ServedProvider>(new infra::CRefCounted<ServedProvider>());
        infra::ISccOut* sink = nullptr;
        ASSERT_TRUE(infra::CreateOutputSink(&sink, provider_.Get()));
        provider_->SetOutput(infra::RefPtr<infra::ISccOut>::Adopt(sink));
        {
            const platform::ComInitScope com;
            ASSERT_TRUE(provider_->Initialise());
        }
        const std::string wc = WorkingCopy();
        provider_->SetProject(&wc, ServerUrl("Project"));
    }
    void TearDown() override {
        provider_.Reset();
        RepositoryTest::TearDown();
    }

    provider::testing::SvnServe& Server() { return *server_; }
    ServedProvider& Provider() { return *provider_; }
    LPVOID Context() { return static_cast<provider::CSccProvider*>(provider_.Get()); }

    SCCRTN Get() {
        const std::string file = WorkingCopy() + "/src/main.cpp";
        const char* files[] = {file.c_str()};
        return SccGet(Context(), IdeWindow(), 1, files, 0, nullptr);
    }
    SCCRTN Checkin() {
        const std::string file = WorkingCopy() + "/src/main.cpp";
        const char* files[] = {file.c_str()};
        return SccCheckin(Context(), IdeWindow(), 1, files, "", 0, nullptr);
    }
    // Long enough for the project's burst to end.
    static void PauseBetweenBursts() {
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    }

  private:
    provider::testing::SvnServe* server_ = nullptr;
    infra::RefPtr<ServedProvider> provider_;
};

TEST_F(OfflineServerTest, YesWithTheServerDownFailsTheBurstWithoutAskingAgain) {
    Server().Stop();
    Host().AnswerBox("Offline mode", ui::IDYES);
    EXPECT_EQ(Get(), SCC_E_NONSPECIFICERROR);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].flags, 0x34u);

    EXPECT_EQ(Checkin(), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Provider().Find("SccGetLatest"), nullptr);
    EXPECT_EQ(Provider().Find("CheckinFiles"), nullptr);
    EXPECT_TRUE(Host().Failures().empty()) << ::testing::PrintToString(Host().Failures());
}

TEST_F(OfflineServerTest, NoChecksTheServerForRealEachTime) {
    Server().Stop();
    Host().AnswerBox("Offline mode", ui::IDNO);
    Host().AnswerBox("still cannot be reached", ui::IDOK);
    EXPECT_EQ(Get(), SCC_E_NONSPECIFICERROR);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text,
              "Sorry, but SVN repository still cannot be reached.\nOperation unavailable.");
    EXPECT_EQ(Provider().Find("SccGetLatest"), nullptr);

    // Back again: the remembered answer still says offline, so the user is
    // asked, and the forced check lets the work run.
    ASSERT_TRUE(Server().Restart());
    Host().AnswerBox("Offline mode", ui::IDNO);
    EXPECT_EQ(Get(), SCC_OK);
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].caption, "Offline mode");
    EXPECT_NE(Provider().Find("SccGetLatest"), nullptr);

    // Found online: the next call goes ahead without a question.
    EXPECT_EQ(Checkin(), SCC_OK);
    EXPECT_EQ(Boxes().size(), 3u);
    EXPECT_TRUE(Host().Failures().empty()) << ::testing::PrintToString(Host().Failures());
}

TEST_F(OfflineServerTest, TestModeAsksNothingAndFollowsTheServer) {
    infra::SetTestMode();
    Server().Stop();
    EXPECT_EQ(Get(), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(Provider().Find("SccGetLatest"), nullptr);
    ASSERT_TRUE(Server().Restart());
    PauseBetweenBursts();
    EXPECT_EQ(Get(), SCC_OK);
    EXPECT_NE(Provider().Find("SccGetLatest"), nullptr);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace harbrook::exports::testing
