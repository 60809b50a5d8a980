// The output sink: what reaches the IDE's text-out callback, when, and how
// the IDE's cancel answer comes back to the provider.

#include "infra/output_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "infra/version_text.h"
#include "provider_fixture.h"
#include "resources/progress_dialog_template.h"
#include "ui/dialog.h"
#include "ui/message_loop.h"
#include "ui/scripted_host.h"
#include "ui/user_action.h"

namespace harbrook::provider::testing {
namespace {

class OutputSink : public ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        provider_ = MakeProvider();
        ConnectTextOut(*provider_);
        sink_ = OutputOf(*provider_);
        ASSERT_TRUE(sink_);
    }

    void TearDown() override {
        sink_.Reset();
        provider_.Reset();
        ProviderTest::TearDown();
    }

    // Every call posted to `window` so far has run on its thread.
    static bool Settled(ui::Hwnd window) {
        auto done = std::make_shared<std::promise<void>>();
        auto future = done->get_future();
        return ui::PostCall(window, [done](ui::Window&) { done->set_value(); }) &&
               future.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    }

    // The progress window's log. Lines reach it before the write returns.
    std::string ProgressLog() {
        std::string log;
        EXPECT_TRUE(ui::SendCall(infra::ProgressWindowOf(sink_.Get()), [&](ui::Window& window) {
            log = static_cast<ui::Dialog&>(window).GetItemText(resources::kProgressLog);
        }));
        return log;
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

TEST_F(OutputSink, EveryLineGoesToTheProgressLogUnlessTheOperationIsCancelled) {
    sink_->WriteStatus("outside a modal phase");
    provider_->BeginModal();
    sink_->WriteError("inside");
    sink_->WriteInfo("two\nlines\r\n");
    provider_->RequestCancel();
    sink_->WriteStatus("while cancelled");
    provider_->EndModal();

    EXPECT_EQ(ProgressLog(),
              "outside a modal phase\r\n>>> SVN Error >>> inside\r\ntwo\r\nlines\r\n\r\n");
    const auto texts = TextOutTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "two\nlines\r\n");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "while cancelled"), 0);
}

TEST_F(OutputSink, WithProgressOffAtCreationTheSinkHasNoWindowAndStaysSilent) {
    provider_->SetSetting("/PROGRESS/SHOW", "0");
    const ProviderPtr quiet = MakeProvider();
    ConnectTextOut(*quiet);
    infra::ISccOut* raw = nullptr;
    ASSERT_TRUE(quiet->GetOutput(&raw));
    const auto sink = infra::RefPtr<infra::ISccOut>::Adopt(raw);
    EXPECT_EQ(infra::ProgressWindowOf(sink.Get()), 0u);

    // Switching progress on later does not bring a window, nor the lines.
    for (const char* show : {"0", "1"}) {
        quiet->SetSetting("/PROGRESS/SHOW", show);
        quiet->BeginModal();
        EXPECT_TRUE(sink->WriteStatus("nowhere"));
        EXPECT_TRUE(sink->UpdateProgress(1, 2));
        quiet->EndModal();
    }
    EXPECT_TRUE(TextOut().empty());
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
    EXPECT_FALSE(
        infra::CreateOutputSink(nullptr, dynamic_cast<infra::IOutputOwner*>(provider_.Get())));
}

// The monitors' providers share the IDE provider's sink and may outlive it.
// Under AddressSanitizer a sink or window still calling the provider that
// made it reports the use of freed memory.
TEST_F(OutputSink, ASharedSinkServesOnAfterTheProviderThatMadeItHasGone) {
    CSccProvider* raw = nullptr;
    ASSERT_TRUE(CreateProviderWithOutput(&raw, sink_.Get()));
    const ProviderPtr sharer = ProviderPtr::Adopt(raw);
    const ui::Hwnd window = infra::ProgressWindowOf(sink_.Get());
    Host().OnModeless(ui::DialogMatch{resources::kProgressDialogId, ""},
                      {ui::UserAction::Click(ui::IDCANCEL)});
    sharer->SetSetting("/PROGRESS/SHOWDELAY", "50");
    provider_.Reset();

    sharer->BeginModal();
    sink_->WriteStatus("after the maker");
    // The window shows and the user clicks its Cancel: nobody is asked.
    ASSERT_EQ(ui::WaitWhilePumping(
                  [&] {
                      const auto transcript = Host().Transcript();
                      return !transcript.empty() &&
                             transcript.back().kind == ui::TranscriptEntry::Kind::ModelessShown;
                  },
                  30000),
              ui::WaitOutcome::Ready);
    ASSERT_TRUE(Settled(window));
    sink_->UpdateProgress(10, 20);
    TextOutAnswer() = SCC_MSG_RTN_CANCEL;
    sink_->WriteStatus("the IDE says cancel");
    sharer->EndModal();

    bool cancel = true;
    sharer->PumpMessages(cancel);
    EXPECT_FALSE(cancel);
    const auto texts = TextOutTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "after the maker"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "the IDE says cancel"), 1);
    EXPECT_EQ(ProgressLog(), "after the maker\r\nthe IDE says cancel\r\n");
    EXPECT_TRUE(Host().Failures().empty());
}

TEST_F(OutputSink, TheShowDelayComesFromTheSettingsAndCancelModeDoublesIt) {
    struct Case {
        const char* setting;
        bool cancelMode;
        const char* line;
    };
    const Case cases[] = {
        {"250", false,
         "CProgressDlgThread::DelayedShow: show = 1, delay = 250, posting message..."},
        {"", false, "CProgressDlgThread::DelayedShow: show = 1, delay = 1500, posting message..."},
        {"250", true, "CProgressDlgThread::DelayedShow: show = 1, delay = 500, posting message..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        if (c.cancelMode) {
            provider_->SetHasCancelMode();
        }
        provider_->SetSetting("/PROGRESS/SHOWDELAY", c.setting);
        const DebugLogTail log;
        provider_->BeginModal();
        provider_->EndModal();
        const auto lines = log.Lines();
        const auto shown = std::find(lines.begin(), lines.end(), c.line);
        EXPECT_NE(shown, lines.end());
        // The window stays up for 2000 ms after a phase.
        EXPECT_NE(std::find(shown, lines.end(),
                            "CProgressDlgThread::DelayedShow: show = 0, delay = 2000, posting "
                            "message..."),
                  lines.end());
    }
}

// The transfer text and percent, with the ticks given.
TEST(TransferCounters, CountTransfersSizeRateAndPercent) {
    struct Step {
        uint32_t done;
        uint32_t total;
        uint32_t now;
        const char* text;
        int percent;
    };
    infra::TransferCounters counters;
    counters.Start(5000);
    const Step steps[] = {
        // One second into the first transfer: nothing finished, no rate yet.
        {1500, 3000, 6000, "1 / 1 kb / 0 bps", 50},
        {3000, 3000, 6500, "1 / 3 kb / 0 bps", 100},
        // Another total is another transfer: the first one counts as finished.
        {500, 2000, 7000, "2 / 3 kb / 1 kbps", 25},
        {2000, 2000, 8000, "2 / 5 kb / 1000 bps", 100},
        // No total known: percent 0 instead of a division by zero.
        {700, 0, 9000, "3 / 5 kb / 1 kbps", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        const auto shown = counters.Update(step.done, step.total, step.now);
        EXPECT_EQ(shown.text, step.text);
        EXPECT_EQ(shown.percent, step.percent);
    }
}

// Without a total, libsvn's count runs on over all the calls of a client
// (the figures are those of a checkout and then an update over svn://).
TEST(TransferCounters, WithoutATotalTheRunningCountGivesTheBytesAndTheRate) {
    struct Step {
        uint32_t done;
        uint32_t total;
        uint32_t now;
        const char* text;
    };
    infra::TransferCounters counters;
    const Step checkout[] = {
        {207, 0, 1010, "1 / 207 b / 20 kbps"},
        {503189, 0, 2000, "1 / 503 kb / 503 kbps"},
    };
    // The next phase counts only what the count grew by in it.
    const Step update[] = {
        {503396, 0, 5100, "1 / 207 b / 2 kbps"},
        {655739, 0, 6000, "1 / 152 kb / 152 kbps"},
        // Another client's count, from its start: another transfer.
        {4000, 0, 7000, "2 / 156 kb / 78 kbps"},
        // A transfer with a total after the counted ones.
        {500, 1000, 8000, "3 / 157 kb / 52 kbps"},
    };
    for (const auto& [steps, start] :
         {std::pair{std::vector<Step>(std::begin(checkout), std::end(checkout)), 1000u},
          std::pair{std::vector<Step>(std::begin(update), std::end(update)), 5000u}}) {
        counters.Start(start);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.text);
            const auto shown = counters.Update(step.done, step.total, step.now);
            EXPECT_EQ(shown.text, step.text);
            EXPECT_EQ(shown.percent, step.total == 0 ? 0 : 50);
        }
    }
}

TEST(TransferCounters, EdgesOfUnitsTimeAndCounts) {
    infra::TransferCounters counters;
    counters.Start(100);
    // No time gone since the start: rate 0, not a division by zero.
    counters.Update(1, 10, 100);
    EXPECT_EQ(counters.Update(5, 20, 100).text, "2 / 6 b / 0 bps");

    // Large numbers: units stop at mega, and the percent of a big transfer
    // does not overflow.
    counters.Start(0);
    counters.Update(3000000000u, 3000000001u, 500);
    const auto big = counters.Update(50000000u, 100000000u, 1000);
    EXPECT_EQ(big.text, "2 / 3050 mb / 3000 mbps");
    EXPECT_EQ(big.percent, 50);

    // The transfer count shows modulo 1000.
    counters.Start(0);
    infra::TransferCounters::Shown shown;
    for (uint32_t i = 0; i < 1001; ++i) {
        shown = counters.Update(0, 1 + i % 2, 10);
    }
    EXPECT_EQ(shown.text.substr(0, 4), "1 / ");

    // A new phase keeps the last total: a transfer of the same total is not
    // counted again.
    counters.Start(0);
    EXPECT_EQ(counters.Update(0, 1, 10).text, "0 / 0 b / 0 bps");
}

}  // namespace
}  // namespace harbrook::provider::testing
