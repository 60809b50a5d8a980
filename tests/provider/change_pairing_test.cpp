// The rules that turn one project's change records into removals, renames
// and status events, driven with made-up records and times.
#include "monitor/change_pairing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "infra/process_tables.h"
#include "infra/startup.h"
#include "monitor/monitor_tables.h"
#include "monitor/monitor_timing.h"
#include "provider/event_tables.h"
#include "provider/provider_lock.h"

namespace harbrook::monitor {
namespace {

namespace fs = std::filesystem;
using platform::ChangeKind;

// A lone record waits this long for a partner. While any record is pending, the pairing asks to be
// called again after the shorter recheck time.
constexpr uint32_t kSettleMs = 300;
constexpr uint32_t kRecheckMs = 50;

// One change record: its kind, its path relative to the project, and its time in milliseconds.
struct Step {
    ChangeKind kind;
    std::string path;  // inside the project
    uint32_t at;
};

// Paths in a case are relative to the project. Watched paths fill the provider's watched set and
// ignored paths fill the monitor's ignore set; the expected tables and events are compared once
// made into full paths.
struct Case {
    const char* name;
    std::vector<std::string> watched;
    std::vector<std::string> ignored;  // MonitorIgnoreSet
    std::vector<Step> steps;
    std::set<std::string> removed;
    std::map<std::string, std::string> renamed;
    std::set<std::string> events;
};

class ChangePairingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cpXXXXXX").string();
        // mkdtemp replaces the Xs in place, so the folder's unique name ends up in pattern.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
        // The markers of temporary names are looked for inside the project
        // only: its own folder may well carry one.
        project_ = temp_ + "/project.tmp";
        fs::create_directories(project_);
        // The current timings are saved so that TearDown can restore them and other tests keep
        // their own settings.
        saved_ = CurrentMonitorTimings();
        SetMonitorTimings({1000, kSettleMs, kRecheckMs});
        // Clears the process tables, so no record, table or event from an earlier test is seen
        // here.
        infra::ClearProcessTables();
    }
    void TearDown() override {
        infra::ClearProcessTables();
        SetMonitorTimings(saved_);
        fs::remove_all(temp_);
    }

    std::string Full(const std::string& relative) const { return project_ + "/" + relative; }

    std::string temp_;
    std::string project_;
    MonitorTimings saved_;
};

TEST_F(ChangePairingTest, RecordsBecomeRemovalsRenamesAndEvents) {
    const std::string admin = infra::AdminFolderName();
    // Within the settle time, an addition followed by the watched source's removal pairs into a
    // rename, but a removal followed by an addition elsewhere gives neither a rename nor a
    // removal. Temporary and administrative names, and ignored paths, give nothing. Modifications
    // of watched files give events matched without regard to letter case, and each event is under
    // the record's own spelling.
    const std::vector<Case> cases = {
        {"a lone removal of a watched file",
         {"a.c"},
         {},
         {{ChangeKind::Removed, "a.c", 0}},
         {"a.c"},
         {},
         {}},
        {"an unwatched file removed", {}, {}, {{ChangeKind::Removed, "a.c", 0}}, {}, {}, {}},
        {"removed and written back",
         {"a.c"},
         {},
         {{ChangeKind::Removed, "a.c", 0}, {ChangeKind::Added, "a.c", 200}},
         {},
         {},
         {}},
        {"copied to another folder, then the source deleted",
         {"d/f.c"},
         {},
         {{ChangeKind::Added, "e/f.c", 0}, {ChangeKind::Removed, "d/f.c", 100}},
         {},
         {{"d/f.c", "e/f.c"}},
         {}},
        {"deleted, then a file of that name copied elsewhere",
         {"d/f.c"},
         {},
         {{ChangeKind::Removed, "d/f.c", 0}, {ChangeKind::Added, "e/f.c", 100}},
         {},
         {},
         {}},
        {"a partner after the settle time comes too late",
         {"d/f.c"},
         {},
         {{ChangeKind::Added, "e/f.c", 0}, {ChangeKind::Removed, "d/f.c", kSettleMs + 100}},
         {"d/f.c"},
         {},
         {}},
        {"renamed in place",
         {"old.c"},
         {},
         {{ChangeKind::RenamedOldName, "old.c", 0}, {ChangeKind::RenamedNewName, "new.c", 0}},
         {},
         {{"old.c", "new.c"}},
         {}},
        {"a rename of letter case only",
         {"Main.c"},
         {},
         {{ChangeKind::RenamedOldName, "Main.c", 0}, {ChangeKind::RenamedNewName, "main.c", 0}},
         {},
         {{"Main.c", "main.c"}},
         {}},
        {"an unwatched file renamed",
         {},
         {},
         {{ChangeKind::RenamedOldName, "old.c", 0}, {ChangeKind::RenamedNewName, "new.c", 0}},
         {},
         {},
         {}},
        {"an old name whose new name is left out pairs with nothing later",
         {"a.c"},
         {},
         {{ChangeKind::RenamedOldName, "a.c", 0},
          {ChangeKind::RenamedNewName, "a.c.tmp", 0},
          {ChangeKind::RenamedNewName, "b.c", 0}},
         {},
         {},
         {}},
        {"temporary and administrative names",
         {"x.tmp", "y_temp_removed_by_svn", admin + "/entries", "sub/" + admin + "/wc.db", "r.c"},
         {},
         {{ChangeKind::Removed, "x.tmp", 0},
          {ChangeKind::Removed, "y_temp_removed_by_svn", 0},
          {ChangeKind::Removed, admin + "/entries", 0},
          {ChangeKind::Removed, "sub/" + admin + "/wc.db", 0},
          {ChangeKind::Modified, admin + "/entries", 0},
          {ChangeKind::RenamedOldName, "r.c", 0},
          {ChangeKind::RenamedNewName, "r.c.tmp", 0}},
         {},
         {},
         {}},
        {"a name that only contains the administrative name",
         {"notes" + admin, admin + ".c/f"},
         {},
         {{ChangeKind::Removed, "notes" + admin, 0}, {ChangeKind::Removed, admin + ".c/f", 0}},
         {"notes" + admin, admin + ".c/f"},
         {},
         {}},
        {"paths the library moves itself",
         {"m.c", "n.c", "d/f.c"},
         {"m.c", "n2.c", "d/f.c"},
         {{ChangeKind::Removed, "m.c", 0},
          {ChangeKind::RenamedOldName, "n.c", 0},
          {ChangeKind::RenamedNewName, "n2.c", 0},
          {ChangeKind::Added, "e/f.c", 0},
          {ChangeKind::Removed, "d/f.c", 0}},
         {},
         {},
         {}},
        {"watched files written",
         {"w.c", "W2.c"},
         {},
         {{ChangeKind::Modified, "w.c", 0},
          {ChangeKind::Modified, "u.c", 0},
          {ChangeKind::Modified, "w.c", 10},
          {ChangeKind::Modified, "w2.c", 20}},
         {},
         {},
         {"w.c", "w2.c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty tables, so its expectations do not include the previous
        // case's results.
        infra::ClearProcessTables();
        {
            // The provider lock guards the shared watched and ignore sets while they are filled.
            const std::lock_guard guard(provider::ProviderLock());
            for (const std::string& path : c.watched) {
                provider::WatchedSet().insert(Full(path));
            }
            for (const std::string& path : c.ignored) {
                MonitorIgnoreSet().insert(Full(path));
            }
        }
        // The project is given with a trailing slash, so the relative record paths join onto it
        // directly.
        ChangePairing pairing(project_ + "/", admin);
        uint32_t last = 0;
        for (const Step& step : c.steps) {
            // Settles whatever has outlived the settle time before the next record arrives, as
            // time passes in a live monitor.
            pairing.Expire(step.at);
            pairing.Take({step.kind, step.path}, step.at);
            last = step.at;
        }
        // One millisecond past the settle time after the last record settles everything still
        // pending.
        pairing.Expire(last + kSettleMs + 1);

        std::set<std::string> removed;
        std::map<std::string, std::string> renamed;
        std::set<std::string> events;
        for (const std::string& path : c.removed) {
            removed.insert(Full(path));
        }
        for (const auto& [from, to] : c.renamed) {
            renamed[Full(from)] = Full(to);
        }
        for (const std::string& path : c.events) {
            events.insert(Full(path));
        }
        const std::lock_guard guard(provider::ProviderLock());
        EXPECT_EQ(RemoveTable(), removed);
        EXPECT_EQ(RenameTable(), renamed);
        // Events are compared as a set, so their order and any repeats go unchecked.
        EXPECT_EQ(std::set<std::string>(provider::PendingEvents().begin(),
                                        provider::PendingEvents().end()),
                  events);
    }
}

TEST_F(ChangePairingTest, ALoneRecordWaitsTheSettleTimeAndCountsOnlyWhileTheFileIsGone) {
    {
        const std::lock_guard guard(provider::ProviderLock());
        provider::WatchedSet().clear();
        provider::WatchedSet().insert(Full("gone.c"));
        provider::WatchedSet().insert(Full("back.c"));
    }
    // The project is given without a trailing slash here, unlike in the table test.
    ChangePairing pairing(project_, infra::AdminFolderName());
    // With nothing pending, the pairing asks for no timed wake-up.
    EXPECT_EQ(pairing.WaitMs(), platform::TreeWatcher::kInfinite);

    // 0xFFFFFF00 plus 300 wraps to 44, so the elapsed time must come from an unsigned difference.
    // At exactly 300 ms elapsed, a record has not yet outlived the settle time.
    const uint32_t start = 0xFFFFFF00u;  // across the tick counter's wrap
    pairing.Take({ChangeKind::Removed, "gone.c"}, start);
    pairing.Take({ChangeKind::Removed, "back.c"}, start);
    EXPECT_EQ(pairing.WaitMs(), kRecheckMs);
    pairing.Expire(start + kSettleMs);
    {
        const std::lock_guard guard(provider::ProviderLock());
        EXPECT_TRUE(RemoveTable().empty()) << "still waiting for a partner";
    }

    // Written back under its name after the partner could have come.
    std::ofstream(Full("back.c")) << "x";
    // At 301 ms elapsed both records settle. back.c exists again on disk, so it is not counted,
    // while gone.c never existed, so its removal counts.
    pairing.Expire(start + kSettleMs + 1);
    EXPECT_EQ(pairing.WaitMs(), platform::TreeWatcher::kInfinite);
    const std::lock_guard guard(provider::ProviderLock());
    // Only the file still missing from disk is recorded as removed.
    EXPECT_EQ(RemoveTable(), (std::set<std::string>{Full("gone.c")}));
}

}  // namespace
}  // namespace harbrook::monitor
