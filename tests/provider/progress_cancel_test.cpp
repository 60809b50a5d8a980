// Cancelling real client calls: the progress window's Cancel button and the
// IDE's cancel answer both stop the running call at its next idle event.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "component/svn_sandbox.h"
#include "platform/com_factory.h"
#include "provider/client_event_handler.h"
#include "provider_fixture.h"
#include "resources/progress_dialog_template.h"
#include "subscribed_client.h"
#include "ui/message_loop.h"
#include "ui/user_action.h"

namespace harbrook::provider::testing {
namespace {

using component::testing::RunProgram;

// One "K/V" block of a repository dump.
std::string DumpProperties(const std::vector<std::pair<std::string, std::string>>& properties) {
    // Each property becomes a "K" header with the name's byte length, then the name, then a "V"
    // header with the value's byte length, then the value; PROPS-END closes the block, so an empty
    // list yields only that marker.
    std::string block;
    for (const auto& [name, value] : properties) {
        block += "K " + std::to_string(name.size()) + "\n" + name + "\n";
        block += "V " + std::to_string(value.size()) + "\n" + value + "\n";
    }
    return block + "PROPS-END\n";
}

// A dump of `revisions` revisions: the first adds `files` files, each later
// one changes the first file. Loading it takes one process however long the
// history is.
std::string MakeDump(int revisions, int files) {
    std::string dump = "SVN-fs-dump-format-version: 2\n\n";
    // The empty property block is built once and reused for every added file, and its size goes
    // into each added node's Prop-content-length and Content-length.
    const std::string noProperties = DumpProperties({});
    for (int revision = 1; revision <= revisions; ++revision) {
        // The revision record carries properties only, so its Prop-content-length and
        // Content-length are the same number; the blank line written after the block is not
        // counted in either.
        const std::string properties =
            DumpProperties({{"svn:log", "change " + std::to_string(revision)},
                            {"svn:author", "tester"},
                            {"svn:date", "2020-01-01T00:00:00.000000Z"}});
        dump += "Revision-number: " + std::to_string(revision) + "\n";
        dump += "Prop-content-length: " + std::to_string(properties.size()) + "\n";
        dump += "Content-length: " + std::to_string(properties.size()) + "\n\n";
        dump += properties + "\n";
        // Revision 1 adds every file and each later revision changes only f0.txt; MakeDump(150, 1)
        // gives 150 revisions that all touch f0.txt, and MakeDump(1, 400) gives one revision
        // adding f0.txt to f399.txt.
        const int changed = revision == 1 ? files : 1;
        for (int file = 0; file < changed; ++file) {
            // The text names its revision, so each later revision really changes f0.txt's content.
            const std::string text = "revision " + std::to_string(revision) + "\n";
            dump += "Node-path: f" + std::to_string(file) + ".txt\nNode-kind: file\n";
            if (revision == 1) {
                dump += "Node-action: add\n";
                // An added node carries the empty property block plus its text, so its
                // Content-length is their sum: in revision 1 the text "revision 1\n" is 11 bytes
                // and "PROPS-END\n" is 10, giving 21.
                dump += "Prop-content-length: " + std::to_string(noProperties.size()) + "\n";
                dump += "Text-content-length: " + std::to_string(text.size()) + "\n";
                dump += "Content-length: " + std::to_string(noProperties.size() + text.size()) +
                        "\n\n" + noProperties + text + "\n";
            } else {
                // A changed node has no property section, so its Content-length is the text length
                // alone.
                dump += "Node-action: change\n";
                dump += "Text-content-length: " + std::to_string(text.size()) + "\n";
                dump += "Content-length: " + std::to_string(text.size()) + "\n\n" + text + "\n";
            }
        }
    }
    return dump;
}

// Passes the client's events to the provider; the first idle event of a call
// can be held until a condition holds, as if the call were busy until then.
class HeldEvents : public IClientEventHandler {
  public:
    // Only a reference is kept; TearDown resets the client that delivers events before it resets
    // the provider.
    explicit HeldEvents(IClientEventHandler& provider) : provider_(provider) {}

    // While this is empty, no idle is held.
    std::function<bool()> holdFirstIdleUntil;
    // Tests set this back to 0 before the call under test, so the held idle is the first idle of
    // that call and not of an earlier one.
    int idles = 0;
    // This stays false when the condition did not come true within the 60 seconds.
    bool held = false;  // the condition came true while the call was held

    void OnIdle(platform::IUnknown* client) override {
        // Because of the post-increment, only the idle that finds the count at 0 is held. It is
        // forwarded only after the wait, so the provider sees that idle after the cancel was asked
        // for.
        if (idles++ == 0 && holdFirstIdleUntil) {
            // WaitWhilePumping keeps the thread's messages flowing, so the progress window can
            // appear and the scripted click can run during the hold.
            held = ui::WaitWhilePumping(holdFirstIdleUntil, 60000) == ui::WaitOutcome::Ready;
        }
        provider_.OnIdle(client);
    }
    void OnWcNotify(client::ISvnNotify* notification) override {
        provider_.OnWcNotify(notification);
    }
    void OnWcProgress(int32_t done, int32_t total) override { provider_.OnWcProgress(done, total); }

  private:
    IClientEventHandler& provider_;
};

class CancellingClientCalls : public ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        repository_ = Folder() + "/repo";
        const auto made = RunProgram({"svnadmin", "create", repository_});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        provider_ = MakeProvider();
        ConnectTextOut(*provider_);
        // SetUp stops here unless the provider implements the event interface that HeldEvents
        // forwards to.
        auto* handler = dynamic_cast<IClientEventHandler*>(provider_.Get());
        ASSERT_NE(handler, nullptr);
        events_ = std::make_unique<HeldEvents>(*handler);
        client_ = std::make_unique<SubscribedClient>(*events_);
    }
    void TearDown() override {
        // The client goes first, so no event reaches HeldEvents or the provider once they are
        // gone.
        client_.reset();
        provider_.Reset();
        ProviderTest::TearDown();
    }

    // The whole dump goes to a single svnadmin load run, which fails the test on a nonzero exit.
    void Load(int revisions, int files) {
        const auto loaded =
            RunProgram({"svnadmin", "load", "-q", "--no-flush-to-disk", repository_},
                       MakeDump(revisions, files));
        ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    }
    std::string Url() const { return "file://" + repository_; }
    // The client calls take their paths as a path-list component; Checkout takes the source URL
    // and then the target folder.
    platform::ComPtr<client::ISvnPathList> Paths(const std::vector<std::string>& items) {
        auto list = platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        for (const auto& item : items) list->Add(item);
        return list;
    }
    // The provider's pump reports through its out parameter whether cancel was asked for; this is
    // the hold condition for the first idle.
    bool Cancelled() {
        bool cancel = false;
        provider_->PumpMessages(cancel);
        return cancel;
    }

    std::string repository_;
    ProviderPtr provider_;
    std::unique_ptr<HeldEvents> events_;
    std::unique_ptr<SubscribedClient> client_;
};

TEST_F(CancellingClientCalls, CancelInTheProgressWindowStopsALongLog) {
    constexpr int kRevisions = 150;
    // Uncancelled, the call returns kRevisions + 1 entries, which shows the whole history is
    // reachable before the cancelled run.
    Load(kRevisions, 1);
    // Uncancelled, the whole history comes back.
    EXPECT_EQ(client_->Client().Log(Paths({Url()}).Get(), "", "", 0, false, false)->Count(),
              kRevisions + 1);

    // When the progress dialog appears, the host clicks its Cancel button.
    Host().OnModeless(ui::DialogMatch{resources::kProgressDialogId, ""},
                      {ui::UserAction::Click(ui::IDCANCEL)});
    // With a 100 ms delay, the window appears while the first idle is held.
    provider_->SetSetting("/PROGRESS/SHOWDELAY", "100");
    // The idles of the uncancelled Log are forgotten, so the next call's first idle is the one
    // held.
    events_->idles = 0;
    // The call is busy until the user has clicked Cancel in the window.
    events_->holdFirstIdleUntil = [this] { return Cancelled(); };
    provider_->BeginModal();
    platform::HResult failure = 0;
    // The cancel comes back as a ComError; failure stays 0 if the call completes.
    try {
        client_->Client().Log(Paths({Url()}).Get(), "", "", 0, false, false);
    } catch (const platform::ComError& error) {
        failure = error.Code();
    }
    provider_->EndModal();
    // The condition came true while the call was still running, not after it ended.
    EXPECT_TRUE(events_->held);
    EXPECT_EQ(failure, client::kCancelled);
    // Every scripted host action found its dialog.
    EXPECT_TRUE(Host().Failures().empty());
}

TEST_F(CancellingClientCalls, TheIdesCancelAnswerStopsACheckout) {
    constexpr int kFiles = 400;
    Load(1, kFiles);
    const std::string wc = Folder() + "/wc";
    // Each text-out line the provider sends to the IDE is answered with cancel, so the first one
    // asks to stop.
    TextOutAnswer() = SCC_MSG_RTN_CANCEL;
    provider_->BeginModal();
    platform::HResult failure = 0;
    try {
        client_->Client().Checkout(Paths({Url(), wc}).Get(), "HEAD", "", true, false);
    } catch (const platform::ComError& error) {
        failure = error.Code();
    }
    provider_->EndModal();
    EXPECT_EQ(failure, client::kCancelled);

    // The first line asked to cancel; nothing after it was written.
    const auto texts = TextOutTexts();
    // rfind from position 0 only matches at the start, so this counts lines that begin with
    // "Received : ".
    const auto received = std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
        return text.rfind("Received : ", 0) == 0;
    });
    EXPECT_EQ(received, 1);
    int fetched = 0;
    for (const auto& entry : std::filesystem::directory_iterator(wc)) {
        fetched += entry.is_regular_file() ? 1 : 0;
    }
    // Only regular files directly in the folder are counted and subfolders are skipped; fewer than
    // 400 shows the checkout stopped early.
    EXPECT_LT(fetched, kFiles);
}

}  // namespace
}  // namespace harbrook::provider::testing
