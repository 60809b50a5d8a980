// The progress window's transfer text for real transfers: libsvn tells how
// many bytes a session has moved so far, and no total (the component passes
// 0 for it), so the text shows the bytes and the rate from that count.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "component/svnserve_fixture.h"
#include "infra/output_sink.h"
#include "platform/com_factory.h"
#include "provider/client_event_handler.h"
#include "provider_fixture.h"
#include "resources/progress_dialog_template.h"
#include "subscribed_client.h"
#include "ui/dialog.h"
#include "ui/message_loop.h"
#include "ui/progress_bar.h"

namespace harbrook::provider::testing {
namespace {

using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::SvnServe;
using component::testing::WriteFile;

// Passes the client's events to the provider and keeps the progress reports.
class RecordedProgress : public IClientEventHandler {
  public:
    explicit RecordedProgress(IClientEventHandler& provider) : provider_(provider) {}

    std::vector<std::pair<int32_t, int32_t>> reports;

    void OnIdle(platform::IUnknown* client) override { provider_.OnIdle(client); }
    void OnWcNotify(client::ISvnNotify* notification) override {
        provider_.OnWcNotify(notification);
    }
    void OnWcProgress(int32_t done, int32_t total) override {
        reports.emplace_back(done, total);
        provider_.OnWcProgress(done, total);
    }

  private:
    IClientEventHandler& provider_;
};

struct Transfer {
    std::string text;
    int percent = 0;
    bool barEnabled = false;
};

// The window's transfer text once the calls posted to it so far have run.
std::optional<Transfer> ReadTransfer(ui::Hwnd window) {
    auto promise = std::make_shared<std::promise<Transfer>>();
    auto future = promise->get_future();
    const bool posted = ui::PostCall(window, [promise](ui::Window& shown) {
        const auto& dialog = static_cast<const ui::Dialog&>(shown);
        const auto& bar = dialog.Item<ui::ProgressBar>(resources::kProgressBar);
        promise->set_value(Transfer{dialog.GetItemText(resources::kProgressTransferText),
                                    bar.GetPos(), bar.IsEnabled()});
    });
    if (!posted || future.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        return std::nullopt;
    }
    return future.get();
}

// Bytes that do not compress, so that the wire carries about as many.
std::string Noise(size_t size, uint32_t seed) {
    std::string noise(size, '\0');
    for (char& c : noise) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    return noise;
}

class TransferText : public ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        repository_ = Folder() + "/repo";
        const auto made = RunProgram({"svnadmin", "create", repository_});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::string import = Folder() + "/import";
        std::filesystem::create_directories(import);
        WriteFile(import + "/a.bin", Noise(300000, 1));
        WriteFile(import + "/b.bin", Noise(200000, 2));
        Svn({"import", "-q", "-m", "initial", import, "file://" + repository_ + "/trunk"});
        server_ = std::make_unique<SvnServe>(Folder(), repository_);
        WriteFile(repository_ + "/conf/svnserve.conf", "[general]\nanon-access = read\n");
        ASSERT_TRUE(server_->Start());

        provider_ = MakeProvider();
        sink_ = OutputOf(*provider_);
        window_ = infra::ProgressWindowOf(sink_.Get());
        ASSERT_NE(window_, 0u);
        auto* handler = dynamic_cast<IClientEventHandler*>(provider_.Get());
        ASSERT_NE(handler, nullptr);
        events_ = std::make_unique<RecordedProgress>(*handler);
        client_ = std::make_unique<SubscribedClient>(*events_);
    }
    void TearDown() override {
        client_.reset();
        sink_.Reset();
        provider_.Reset();
        server_.reset();
        ProviderTest::TearDown();
    }

    void Checkout(const std::string& url, const std::string& folder) {
        auto paths = platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        paths->Add(url);
        paths->Add(folder);
        client_->Client().Checkout(paths.Get(), "HEAD", "", true, false);
    }

    std::string repository_;
    std::unique_ptr<SvnServe> server_;
    ProviderPtr provider_;
    infra::RefPtr<infra::ISccOut> sink_;
    ui::Hwnd window_ = 0;
    std::unique_ptr<RecordedProgress> events_;
    std::unique_ptr<SubscribedClient> client_;
};

// "<transfers> / <size> kb / <rate> <unit>", read back.
struct Figures {
    unsigned transfers = 0;
    unsigned kilobytes = 0;
    unsigned rate = 0;
};

std::optional<Figures> Parse(const std::string& text) {
    static const std::regex shape(R"(^(\d+) / (\d+) kb / (\d+) (bps|kbps|mbps)$)");
    std::smatch match;
    if (!std::regex_match(text, match, shape)) {
        return std::nullopt;
    }
    return Figures{static_cast<unsigned>(std::stoul(match[1])),
                   static_cast<unsigned>(std::stoul(match[2])),
                   static_cast<unsigned>(std::stoul(match[3]))};
}

TEST_F(TransferText, CallsOverSvnShowTheBytesMovedInThePhaseAndTheirRate) {
    // Time passes in each phase before its transfer, so the rate has a time
    // to divide by.
    const auto phase = [&](const std::function<void()>& transfer) {
        events_->reports.clear();
        provider_->BeginModal();
        ui::WaitWhilePumping([] { return false; }, 50);
        transfer();
        const auto shown = ReadTransfer(window_);
        provider_->EndModal();
        return shown;
    };

    const auto checkout = phase([&] { Checkout(server_->Url("repo/trunk"), Folder() + "/wc"); });
    // What libsvn reported: a count that only grows, no total.
    ASSERT_FALSE(events_->reports.empty());
    int32_t before = 0;
    for (const auto& [done, total] : events_->reports) {
        EXPECT_EQ(total, 0);
        EXPECT_GE(done, before);
        before = done;
    }
    const int32_t checkoutCount = events_->reports.back().first;
    EXPECT_GE(checkoutCount, 500000);
    ASSERT_TRUE(checkout);
    const auto figures = Parse(checkout->text);
    ASSERT_TRUE(figures) << checkout->text;
    EXPECT_EQ(figures->transfers, 1u);
    EXPECT_EQ(figures->kilobytes, static_cast<unsigned>(checkoutCount / 1000));
    EXPECT_GT(figures->rate, 0u) << checkout->text;
    // No total: no percent, and a bar at its end is greyed.
    EXPECT_EQ(checkout->percent, 0);
    EXPECT_FALSE(checkout->barEnabled);

    // The same client's next call counts on from there; the window shows
    // what this phase moved.
    std::filesystem::create_directories(Folder() + "/more");
    WriteFile(Folder() + "/more/c.bin", Noise(150000, 3));
    Svn({"import", "-q", "-m", "more", Folder() + "/more",
         "file://" + repository_ + "/trunk/more"});
    const auto update = phase([&] {
        auto paths = platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        paths->Add(Folder() + "/wc");
        client_->Client().Update(paths.Get(), "HEAD", true, false);
    });
    ASSERT_FALSE(events_->reports.empty());
    EXPECT_GT(events_->reports.front().first, checkoutCount);
    ASSERT_TRUE(update);
    const auto updated = Parse(update->text);
    ASSERT_TRUE(updated) << update->text;
    EXPECT_EQ(updated->transfers, 1u);
    EXPECT_EQ(updated->kilobytes,
              static_cast<unsigned>((events_->reports.back().first - checkoutCount) / 1000));
    EXPECT_GE(updated->kilobytes, 150u);
    EXPECT_GT(updated->rate, 0u) << update->text;
}

}  // namespace
}  // namespace harbrook::provider::testing
