// The client's events: the sink that forwards them, and the lines the
// provider writes for working-copy notifications.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "infra/output_sink.h"
#include "platform/com_error.h"
#include "provider/client_event_handler.h"
#include "provider/client_event_sink.h"
#include "provider_fixture.h"
#include "resources/progress_dialog_template.h"
#include "ui/dialog.h"
#include "ui/message_loop.h"
#include "ui/progress_bar.h"

namespace harbrook::provider::testing {
namespace {

// A notification whose fields are fixed when it is built. Only Path can fail: with failPath set it
// throws a ComError carrying E_FAIL, so tests can see how a notification that cannot be read is
// reported. The other accessors return neutral constants: no error, revision -1 and empty texts.
class FakeNotification final : public platform::ComObject<client::ISvnNotify> {
  public:
    // Kind defaults to file and both states to inapplicable, so the action tests pass only a path
    // and an action.
    FakeNotification(std::string path, int32_t action, int32_t kind = client::kNodeFile,
                     int32_t content = client::kStateInapplicable,
                     int32_t props = client::kStateInapplicable)
        : path_(std::move(path)), action_(action), kind_(kind), content_(content), props_(props) {}

    // Set after construction; from then on, every Path call throws instead of returning the path.
    bool failPath = false;

    std::string Path() override {
        if (failPath) throw platform::ComError(platform::E_FAIL, "no path today");
        return path_;
    }
    int32_t Action() override { return action_; }
    int32_t NodeKind() override { return kind_; }
    int32_t ContentState() override { return content_; }
    int32_t PropState() override { return props_; }
    bool HasError() override { return false; }
    std::string ErrorText() override { return {}; }
    int32_t Revision() override { return -1; }
    std::string MimeType() override { return {}; }
    std::string LockOwner() override { return {}; }

  private:
    std::string path_;
    int32_t action_;
    int32_t kind_;
    int32_t content_;
    int32_t props_;
};

// Counts idle and notify calls and then throws from both, one a std::runtime_error and one a
// ComError, so the sink test covers both kinds of failure. Progress calls are kept in order as
// (done, total) pairs and never throw.
class RecordingHandler : public IClientEventHandler {
  public:
    void OnIdle(platform::IUnknown*) override {
        ++idles;
        throw std::runtime_error("handler failure");
    }
    void OnWcNotify(client::ISvnNotify*) override {
        ++notifications;
        throw platform::ComError(platform::E_FAIL);
    }
    void OnWcProgress(int32_t done, int32_t total) override { progress.emplace_back(done, total); }
    int idles = 0;
    int notifications = 0;
    std::vector<std::pair<int32_t, int32_t>> progress;
};

// The first half checks that each event reaches the handler exactly once, even though the handler
// throws. The second half checks that after Disconnect the sink stops calling the handler, so the
// counts stay at one idle and one progress pair.
TEST(ClientEventSink, ForwardsEventsSwallowsFailuresAndStopsWhenDisconnected) {
    RecordingHandler handler;
    const auto sink = platform::MakeComObject<CClientEventSink>(&handler);
    const auto notification = platform::MakeComObject<FakeNotification>("/x", 0);
    // The handler throws here, so a pass means the sink caught the exception rather than passing
    // it to its caller.
    EXPECT_NO_THROW(sink->Idle(nullptr));
    EXPECT_NO_THROW(sink->WcNotify(notification.Get()));
    sink->WcProgress(10, 20);
    EXPECT_EQ(handler.idles, 1);
    EXPECT_EQ(handler.notifications, 1);
    EXPECT_EQ(handler.progress, (std::vector<std::pair<int32_t, int32_t>>{{10, 20}}));

    // After this, Idle and WcProgress still return normally but no longer reach the handler.
    sink->Disconnect();
    sink->Idle(nullptr);
    sink->WcProgress(1, 2);
    EXPECT_EQ(handler.idles, 1);
    EXPECT_EQ(handler.progress.size(), 1u);
}

// Builds a provider with its text output connected and a modal operation begun. Tests reach its
// handler side through dynamic_cast, call OnWcNotify directly and read the single status line that
// each call writes.
class Notifications : public ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        // /wc and /wc/sub exist on disk so that paths below them count as local. /wcx shares its
        // leading letters with /wc, which lets a test check that prefix matching respects folder
        // boundaries.
        for (const char* folder : {"/wc", "/wc/sub", "/wcx"}) {
            ASSERT_EQ(mkdir((Folder() + folder).c_str(), 0700), 0);
        }
        provider_ = MakeProvider();
        // The cast yields null if the provider does not implement IClientEventHandler, and the
        // assertion then stops SetUp.
        handler_ = dynamic_cast<IClientEventHandler*>(provider_.Get());
        ASSERT_NE(handler_, nullptr);
        ConnectTextOut(*provider_);
        // Opened here and closed in TearDown, before the provider is released.
        provider_->BeginModal();
        // The process's banner goes out with the first line.
        infra::ISccOut* sink = nullptr;
        ASSERT_TRUE(provider_->GetOutput(&sink));
        // Writing once now puts the banner out before any test runs. LineFor can then expect each
        // notification to add exactly one line.
        sink->WriteStatus("start");
        // GetOutput hands back a reference that the caller must release.
        sink->Release();
    }
    void TearDown() override {
        provider_->EndModal();
        provider_.Reset();
        ProviderTest::TearDown();
    }

    // The line written for one notification, "" for none.
    std::string LineFor(const platform::ComPtr<FakeNotification>& notification) {
        // A notification that writes nothing leaves the count unchanged and yields "". Any output
        // must be exactly one status line.
        const size_t before = TextOut().size();
        handler_->OnWcNotify(notification.Get());
        if (TextOut().size() == before) return "";
        EXPECT_EQ(TextOut().size(), before + 1);
        EXPECT_EQ(TextOut().back().kind, static_cast<uint32_t>(SCC_MSG_STATUS));
        return TextOut().back().text;
    }

    ProviderPtr provider_;
    IClientEventHandler* handler_ = nullptr;
};

// Each action maps to its verb: a commit-added notification and a plain add both give "Added",
// while skip and update-completed write nothing. Paths are shown relative to the folder of the
// first path: wc/sub/c.c becomes "sub/c.c". A URL that is not on disk is shown whole.
TEST_F(Notifications, PathsAreShownBelowTheFolderOfTheFirstOne) {
    using platform::MakeComObject;
    const std::string wc = Folder() + "/wc";
    struct Case {
        std::string path;
        int32_t action;
        std::string line;
    };
    const std::vector<Case> cases = {
        {wc + "/a.c", client::kNotifyAdd, "Added : a.c"},
        {wc + "/b.c", client::kNotifyCommitModified, "Checked in : b.c"},
        {wc + "/sub/c.c", client::kNotifyDelete, "Deleted : sub/c.c"},
        // A folder whose name only begins like the base is not below it.
        {Folder() + "/wcx/d.c", client::kNotifyRevert, "Reverted : d.c"},
        {Folder() + "/wcx/e.c", client::kNotifyCommitReplaced, "Replaced : e.c"},
        {wc + "/f.c", client::kNotifyLocked, "Locked : f.c"},
        // Not on disk (a repository item): the whole path.
        {"svn://server/repo/g.c", client::kNotifyUnlocked, "Unlocked : svn://server/repo/g.c"},
        {wc + "/h.c", client::kNotifyUpdateAdd, "Received : h.c"},
        {wc + "/i.c", client::kNotifyUpdateDelete, "Erased : i.c"},
        {wc + "/j.c", client::kNotifyRestore, "Restored : j.c"},
        {wc + "/k.c", client::kNotifyResolved, "Resolved : k.c"},
        {wc + "/l.c", client::kNotifyCommitAdded, "Added : l.c"},
        {wc + "/m.c", client::kNotifyCommitDeleted, "Deleted : m.c"},
        {wc + "/n.c", client::kNotifySkip, ""},
        {wc + "/o.c", client::kNotifyUpdateCompleted, ""},
    };
    // All cases run in order on one provider, and the first path sets the base folder. Reordering
    // the cases would change the expected lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LineFor(MakeComObject<FakeNotification>(c.path, c.action)), c.line);
    }
}

// For an update, a conflict in either the content or the properties gives "Conflicted", even when
// the content was merged. Otherwise merged content gives "Merged" and changed content gives
// "Updated". For a folder only the property state counts: changed content with inapplicable
// properties writes nothing, while changed properties give "Updated".
TEST_F(Notifications, UpdateLinesFollowTheStatesOfContentAndProperties) {
    using client::kStateChanged;
    using client::kStateConflicted;
    using client::kStateInapplicable;
    using client::kStateMerged;
    using client::kStateUnchanged;
    using client::kStateUnknown;
    const std::string wc = Folder() + "/wc";
    struct Case {
        const char* name;
        int32_t kind;
        int32_t content;
        int32_t props;
        std::string line;
    };
    const Case cases[] = {
        {"changed file", client::kNodeFile, kStateChanged, kStateUnchanged, "Updated : a.c"},
        {"conflicted properties", client::kNodeFile, kStateUnchanged, kStateConflicted,
         "Conflicted : a.c"},
        {"conflict wins over merge", client::kNodeFile, kStateMerged, kStateConflicted,
         "Conflicted : a.c"},
        {"merged file", client::kNodeFile, kStateMerged, kStateUnchanged, "Merged : a.c"},
        {"nothing changed", client::kNodeFile, kStateUnchanged, kStateUnknown, ""},
        {"folder, properties untouched", client::kNodeFolder, kStateChanged, kStateInapplicable,
         ""},
        {"folder, properties changed", client::kNodeFolder, kStateUnchanged, kStateChanged,
         "Updated : a.c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same path and the kNotifyUpdateUpdate action, and varies only the
        // kind and the two states.
        EXPECT_EQ(LineFor(platform::MakeComObject<FakeNotification>(
                      wc + "/a.c", client::kNotifyUpdateUpdate, c.kind, c.content, c.props)),
                  c.line);
    }
}

// If the path cannot be read, no line is written. Instead the ComError's code and message become
// the last error text, in the client's format.
TEST_F(Notifications, ANotificationThatCannotBeReadWritesNothing) {
    auto notification = platform::MakeComObject<FakeNotification>(Folder() + "/wc/a.c", 0);
    notification->failPath = true;
    EXPECT_EQ(LineFor(notification), "");
    // The E_FAIL thrown by FakeNotification appears as 0x80004005, with its message after the
    // CRLF.
    EXPECT_EQ(LastErrorText(), "COM.SvnClient.Error, HRESULT=0x80004005\r\nno path today");
}

// Progress sent through the handler must show up in the progress dialog that belongs to the
// provider's output sink.
TEST_F(Notifications, TransferProgressReachesTheProgressWindow) {
    handler_->OnWcProgress(1500, 3000);
    infra::ISccOut* sink = nullptr;
    ASSERT_TRUE(provider_->GetOutput(&sink));
    const ui::Hwnd window = infra::ProgressWindowOf(sink);
    sink->Release();
    std::string text;
    int percent = -1;
    // The dialog is read inside the callback passed to SendCall. The call's result is asserted, so
    // a failed call stops the test before the expectations run.
    ASSERT_TRUE(ui::SendCall(window, [&](ui::Window& shown) {
        const auto& dialog = static_cast<ui::Dialog&>(shown);
        text = dialog.GetItemText(resources::kProgressTransferText);
        percent = dialog.Item<ui::ProgressBar>(resources::kProgressBar).GetPos();
    }));
    EXPECT_EQ(text, "1 / 1 kb / 0 bps");
    // 1500 done of 3000 puts the bar at 1500 * 100 / 3000 = 50.
    EXPECT_EQ(percent, 50);
}

}  // namespace
}  // namespace harbrook::provider::testing
