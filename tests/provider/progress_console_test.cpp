// A terminal user sees the progress window while it is up: the console host
// prints its log lines and its transfer text as they come.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "infra/output_sink.h"
#include "platform/unique_fd.h"
#include "provider_fixture.h"
#include "ui/console_host.h"
#include "ui/message_loop.h"

namespace harbrook::provider::testing {
namespace {

class ProgressOnConsole : public ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        int input[2];
        int output[2];
        ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
        ASSERT_EQ(pipe2(output, O_CLOEXEC | O_NONBLOCK), 0);
        // Nothing is typed, and the input stays open: no end of input.
        typing_ = platform::UniqueFd(input[1]);
        keyboard_ = platform::UniqueFd(input[0]);
        screen_ = platform::UniqueFd(output[0]);
        terminal_ = platform::UniqueFd(output[1]);
        ui::SetHost(std::make_unique<ui::ConsoleHost>(keyboard_.Get(), terminal_.Get()));
        provider_ = MakeProvider();
        sink_ = OutputOf(*provider_);
        ASSERT_TRUE(sink_);
        provider_->SetSetting("/PROGRESS/SHOWDELAY", "100");
    }
    void TearDown() override {
        sink_.Reset();
        provider_.Reset();
        // The host goes before the descriptors it writes to.
        ProviderTest::TearDown();
    }

    // Waits until the terminal has shown `text` (a generous bound so that a
    // hang fails); answers what it has shown so far.
    std::string WaitForScreen(const std::string& text) {
        ui::WaitWhilePumping(
            [&] {
                char buffer[4096];
                ssize_t got;
                while ((got = read(screen_.Get(), buffer, sizeof buffer)) > 0) {
                    shown_.append(buffer, static_cast<size_t>(got));
                }
                return shown_.find(text) != std::string::npos;
            },
            30000);
        EXPECT_NE(shown_.find(text), std::string::npos) << shown_;
        return shown_;
    }

    platform::UniqueFd typing_;
    platform::UniqueFd keyboard_;
    platform::UniqueFd screen_;
    platform::UniqueFd terminal_;
    std::string shown_;
    ProviderPtr provider_;
    infra::RefPtr<infra::ISccOut> sink_;
};

TEST_F(ProgressOnConsole, LinesAndTransferTextArePrintedWhileTheWindowIsUp) {
    sink_->WriteStatus("before the operation");
    provider_->BeginModal();
    sink_->WriteStatus("Fetching file list for: /w");
    WaitForScreen("  Fetching file list for: /w\n");
    sink_->WriteStatus("Updated : a.c");
    sink_->UpdateProgress(1500, 3000);
    WaitForScreen("  1 / 1 kb / 0 bps\n");
    sink_->WriteStatus("Merged : b.c");
    provider_->EndModal();
    const std::string screen = WaitForScreen("[window hidden: 1004");

    const auto at = [&](const std::string& text) { return screen.find(text); };
    // The window's log holds what came before it appeared; each line shows once.
    EXPECT_LT(at("[window shown: 1004"), at("  before the operation\n"));
    EXPECT_LT(at("  before the operation\n"), at("  Fetching file list for: /w\n"));
    EXPECT_LT(at("  Fetching file list for: /w\n"), at("  Updated : a.c\n"));
    EXPECT_LT(at("  Updated : a.c\n"), at("  Merged : b.c\n"));
    EXPECT_LT(at("  Merged : b.c\n"), at("[window hidden: 1004"));
    const std::string fetching = "  Fetching file list for: /w\n";
    EXPECT_EQ(screen.find(fetching, at(fetching) + 1), std::string::npos);
}

}  // namespace
}  // namespace harbrook::provider::testing
