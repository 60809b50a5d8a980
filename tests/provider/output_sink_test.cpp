// The output sink: what reaches the IDE's text-out callback, when, and how
// the IDE's cancel answer comes back to the provider.

#include "infra/output_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "infra/version_text.h"
#include "provider_fixture.h"

namespace harbrook::provider::testing {
namespace {

class OutputSink : public ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        provider_ = MakeProvider();
        ConnectTextOut(*provider_);
        infra::ISccOut* sink = nullptr;
        ASSERT_TRUE(provider_->GetOutput(&sink));
        sink_ = infra::RefPtr<infra::ISccOut>::Adopt(sink);
    }

    ProviderPtr provider_;
    infra::RefPtr<infra::ISccOut> sink_;
};

TEST_F(OutputSink, TheBannerComesOnceThenLinesWithTheirPrefixesAndKinds) {
    provider_->BeginModal();
    sink_->WriteStatus("Fetching file list for: /w");
    sink_->WriteError("it failed");
    sink_->WriteWarning("careful");
    sink_->WriteInfo("note");
    provider_->EndModal();

    const auto& lines = TextOut();
    ASSERT_EQ(lines.size(), 11u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(lines[i].kind, static_cast<uint32_t>(SCC_MSG_INFO)) << i;
    }
    std::string zigzag;
    for (int i = 0; i < 27; ++i) zigzag += "/\\";
    EXPECT_EQ(lines[0].text, zigzag);
    EXPECT_NE(lines[2].text.find(infra::VersionText()), std::string::npos);
    EXPECT_EQ(lines[6].text, " ");
    EXPECT_EQ(lines[7].text, "Fetching file list for: /w");
    EXPECT_EQ(lines[7].kind, static_cast<uint32_t>(SCC_MSG_STATUS));
    EXPECT_EQ(lines[8].text, ">>> SVN Error >>> it failed");
    EXPECT_EQ(lines[8].kind, static_cast<uint32_t>(SCC_MSG_ERROR));
    EXPECT_EQ(lines[9].text, ">>> SVN Warning >>> careful");
    EXPECT_EQ(lines[9].kind, static_cast<uint32_t>(SCC_MSG_WARNING));
    EXPECT_EQ(lines[10].text, "note");
    EXPECT_EQ(lines[10].kind, static_cast<uint32_t>(SCC_MSG_INFO));

    // Another sink of the process does not repeat the banner.
    TextOut().clear();
    const ProviderPtr other = MakeProvider();
    ConnectTextOut(*other);
    other->BeginModal();
    infra::ISccOut* otherSink = nullptr;
    other->GetOutput(&otherSink);
    otherSink->WriteStatus("second");
    otherSink->Release();
    other->EndModal();
    EXPECT_EQ(TextOutTexts(), std::vector<std::string>{"second"});
}

TEST_F(OutputSink, LinesReachTheIdeOnlyDuringAModalPhase) {
    sink_->WriteStatus("before");
    provider_->BeginModal();
    sink_->WriteStatus("during");
    provider_->EndModal();
    sink_->WriteStatus("after");
    const auto texts = TextOutTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "during");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "before"), 0);
}

TEST_F(OutputSink, WithProgressSwitchedOffNothingReachesTheIde) {
    provider_->SetSetting("/PROGRESS/SHOW", "0");
    provider_->BeginModal();
    sink_->WriteStatus("hidden");
    provider_->EndModal();
    EXPECT_TRUE(TextOut().empty());
}

TEST_F(OutputSink, TheIdesCancelAnswerCancelsTheOperation) {
    provider_->BeginModal();
    TextOutAnswer() = SCC_MSG_RTN_CANCEL;
    sink_->WriteStatus("first");
    bool cancel = false;
    provider_->PumpMessages(cancel);
    EXPECT_TRUE(cancel);
    TextOutAnswer() = SCC_MSG_RTN_OK;
    sink_->WriteStatus("dropped");
    sink_->WriteError("dropped too");
    provider_->EndModal();
    const auto texts = TextOutTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "first");
}

TEST_F(OutputSink, AnIdeInCancelModeGetsTheModalPhaseBracketed) {
    provider_->SetHasCancelMode();
    provider_->BeginModal();
    sink_->WriteStatus("working");
    provider_->EndModal();
    const auto& lines = TextOut();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front().text, "(null)");
    EXPECT_EQ(lines.front().kind, static_cast<uint32_t>(SCC_MSG_STARTCANCEL));
    EXPECT_EQ(lines.back().text, "(null)");
    EXPECT_EQ(lines.back().kind, static_cast<uint32_t>(SCC_MSG_STOPCANCEL));
}

TEST_F(OutputSink, BothInterfacesAreFoundByTheirFeatureCodes) {
    void* found = nullptr;
    ASSERT_TRUE(sink_->QueryFeature(infra::kSccOutFeature, &found));
    EXPECT_EQ(found, static_cast<void*>(sink_.Get()));
    static_cast<infra::ISccOut*>(found)->Release();
    ASSERT_TRUE(sink_->QueryFeature(infra::kTextOutTargetFeature, &found));
    auto* target = static_cast<infra::ITextOutTarget*>(found);
    EXPECT_TRUE(target->SetTextOutCallback(nullptr));  // a closed project
    target->Release();
    EXPECT_FALSE(sink_->QueryFeature(0x3000003, &found));
    EXPECT_FALSE(sink_->QueryFeature(infra::kSccOutFeature, nullptr));

    provider_->BeginModal();
    EXPECT_TRUE(sink_->WriteStatus("nobody listens"));
    provider_->EndModal();
    EXPECT_TRUE(TextOut().empty());

    infra::ISccOut* made = nullptr;
    EXPECT_FALSE(infra::CreateOutputSink(&made, nullptr));
    EXPECT_FALSE(infra::CreateOutputSink(nullptr, provider_.Get()));
}

}  // namespace
}  // namespace harbrook::provider::testing
