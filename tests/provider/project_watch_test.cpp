// The watch of a project folder over real inotify: what a change on disk
// leaves in the monitor's tables, and that the watch ends when told.
#include "monitor/project_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "infra/process_tables.h"
#include "infra/startup.h"
#include "monitor/monitor_tables.h"
#include "monitor/monitor_timing.h"
#include "provider/event_tables.h"
#include "provider/provider_lock.h"

namespace harbrook::monitor {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Watch = std::shared_ptr<provider::ProjectWatch>;

// Passed as the second monitor timing in SetUp; the stop test waits three times this value, so a
// watch that was still running would have had time to list the removal.
constexpr uint32_t kSettleMs = 300;

// Each test gets a fresh temporary project folder. The monitor timings are saved and later
// restored, and the process tables are emptied both before and after the test, so no test sees
// another's entries.
class ProjectWatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX of the buffer in place and returns null on failure,
        // which stops SetUp before any field is set.
        std::string pattern = (fs::temp_directory_path() / "pwXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        saved_ = CurrentMonitorTimings();
        SetMonitorTimings({1000, kSettleMs, 50});
        // Empties the monitor's tables, so that the watched set and the lists start empty.
        infra::ClearProcessTables();
    }
    void TearDown() override {
        // The watch stops before the tables are cleared and the folder is deleted, so the
        // remove_all below runs with no watch on the folder.
        if (watch_) {
            watch_->Stop();
        }
        infra::ClearProcessTables();
        SetMonitorTimings(saved_);
        fs::remove_all(folder_);
    }

    // Plain concatenation: "lib/one.c" gives folder_ + "/lib/one.c", with no normalising.
    std::string Path(const std::string& relative) const { return folder_ + "/" + relative; }

    // Makes the file (and its folders) and lists it, with its folders, as
    // watched, as reporting its status would.
    std::string MakeWatched(const std::string& relative) {
        const fs::path path = Path(relative);
        fs::create_directories(path.parent_path());
        // Writing text makes the file exist on disk before the watch starts, so later changes act
        // on a real file.
        std::ofstream(path) << "text";
        const std::lock_guard guard(provider::ProviderLock());
        // Walks up from the file and stops before the project folder itself. For "lib/deep/two.c"
        // it inserts .../lib/deep/two.c, then .../lib/deep, then .../lib; the loop ends when the
        // path string is no longer than folder_.
        for (fs::path at = path; at.string().size() > folder_.size(); at = at.parent_path()) {
            provider::WatchedSet().insert(at.string());
        }
        return path.string();
    }

    void StartWatch() {
        watch_ = StartProjectWatch(folder_);
        ASSERT_TRUE(watch_);
    }

    // Polls every 20 ms for up to 10 s. A timeout returns false, so the caller's ASSERT_TRUE fails
    // instead of hanging.
    static bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (Clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // Reads RemoveTable under the provider lock, as every table read in these tests does.
    static bool Removed(const std::string& path) {
        const std::lock_guard guard(provider::ProviderLock());
        return RemoveTable().contains(path);
    }

    // A watched file deleted last: once its removal is listed, every change
    // made before it has settled too.
    void SettleWithMarker() {
        // Its name is "zz-marker", and each test's expected removal set includes it, since its own
        // removal stays listed.
        const std::string marker = MakeWatched("zz-marker");
        fs::remove(marker);
        // This relies on the watch handling changes in the order they happen, so earlier changes
        // settle before the marker's removal is listed.
        ASSERT_TRUE(WaitFor([&] { return Removed(marker); }));
    }

    std::string folder_;
    MonitorTimings saved_;
    Watch watch_;
};

TEST_F(ProjectWatchTest, ARemovalCountsOnlyWhenItStaysAlone) {
    const std::string saved = MakeWatched("saved.c");
    const std::string gone = MakeWatched("gone.c");
    StartWatch();

    // saved.c is deleted and at once written again, which is a save by replacement. The test
    // expects no removal for it, while gone.c stays deleted and is expected to be listed.
    fs::remove(saved);
    std::ofstream(saved) << "written back";
    fs::remove(gone);
    // Waits for gone.c itself first, then for the marker, so both lists are read after everything
    // has settled.
    ASSERT_TRUE(WaitFor([&] { return Removed(gone); }));
    SettleWithMarker();
    EXPECT_EQ(RemovalsNow(), (std::set<std::string>{gone, Path("zz-marker")}));
    EXPECT_TRUE(RenamesNow().empty());
}

// Covers three changes expected as renames: a rename in place, a change of case only, and a copy
// followed by a delete across folders. A delete whose name then reappears in an unrelated folder
// must leave neither a rename nor a removal.
TEST_F(ProjectWatchTest, RenamesInPlaceAndMovesBetweenFolders) {
    const std::string old = MakeWatched("old.c");
    const std::string upper = MakeWatched("Case.c");
    const std::string source = MakeWatched("from/moved.c");
    const std::string deleted = MakeWatched("first/deleted.c");
    fs::create_directories(Path("to"));
    fs::create_directories(Path("later"));
    StartWatch();

    fs::rename(old, Path("new.c"));
    fs::rename(upper, Path("case.c"));
    // Copying and then deleting makes the move two separate changes. The test expects them paired
    // as one rename of source to to/moved.c.
    fs::copy_file(source, Path("to/moved.c"));
    fs::remove(source);
    fs::remove(deleted);
    // later/deleted.c has the same file name as first/deleted.c but lies in another folder. The
    // expected lists contain first/deleted.c neither as a rename nor as a removal.
    std::ofstream(Path("later/deleted.c")) << "some other file";
    SettleWithMarker();

    EXPECT_EQ(RenamesNow(),
              (std::map<std::string, std::string>{
                  {old, Path("new.c")}, {upper, Path("case.c")}, {source, Path("to/moved.c")}}));
    EXPECT_EQ(RemovalsNow(), (std::set<std::string>{Path("zz-marker")}));
}

// vim saves by moving the file to a backup name, writing it anew and
// deleting the backup: the rename it leaves must not stand.
TEST_F(ProjectWatchTest, AnEditorsSaveLeavesNothing) {
    const std::string file = MakeWatched("a.c");
    StartWatch();

    fs::rename(file, Path("a.c~"));
    std::ofstream(file) << "saved";
    fs::remove(Path("a.c~"));
    SettleWithMarker();
    // The lists are checked only after DropStaleEntries runs. By then a.c exists again and a.c~
    // does not.
    DropStaleEntries();

    EXPECT_TRUE(RenamesNow().empty());
    EXPECT_EQ(RemovalsNow(), (std::set<std::string>{Path("zz-marker")}));
}

TEST_F(ProjectWatchTest, ARemovedFolderIsListedWithItsFiles) {
    const std::string one = MakeWatched("lib/one.c");
    const std::string two = MakeWatched("lib/deep/two.c");
    StartWatch();

    // remove_all deletes the nested files and folders before lib itself, and the wait targets lib,
    // the last to go.
    fs::remove_all(Path("lib"));
    ASSERT_TRUE(WaitFor([&] { return Removed(Path("lib")); }));
    SettleWithMarker();
    // The dialog keeps only the folder of nested entries.
    EXPECT_EQ(RemovalsNow(),
              (std::set<std::string>{Path("lib"), Path("lib/deep"), one, two, Path("zz-marker")}));
}

TEST_F(ProjectWatchTest, TemporaryAdministrativeAndIgnoredPathsNeverAppear) {
    // Every path in files is one that must never be listed: a .tmp file, the svn temporary suffix,
    // files in an administrative folder at the top and nested, and a path on the monitor's ignore
    // set.
    const std::string admin = infra::AdminFolderName();
    const std::vector<std::string> files = {
        MakeWatched("x.tmp"), MakeWatched("y_temp_removed_by_svn"), MakeWatched(admin + "/entries"),
        MakeWatched("sub/" + admin + "/wc.db"), MakeWatched("moving.c")};
    const std::string renamed = MakeWatched("r.c");
    // "notes" + admin ends with the administrative folder's name without being that folder, so its
    // removal is expected to be listed.
    const std::string near = MakeWatched("notes" + admin);
    {
        const std::lock_guard guard(provider::ProviderLock());
        // The ignore entry is added under the lock before the watch starts.
        MonitorIgnoreSet().insert(Path("moving.c"));
    }
    StartWatch();

    for (const std::string& file : files) {
        // Appending before removing gives each file a write as well as a delete. The check at the
        // end expects neither to leave a pending event.
        std::ofstream(file, std::ios::app) << "more";
        fs::remove(file);
    }
    // A rename to a .tmp name is expected to give no rename and no removal of r.c.
    fs::rename(renamed, Path("r.c.tmp"));
    fs::remove(near);
    SettleWithMarker();

    EXPECT_EQ(RemovalsNow(), (std::set<std::string>{near, Path("zz-marker")}));
    EXPECT_TRUE(RenamesNow().empty());
    const std::lock_guard guard(provider::ProviderLock());
    for (const std::string& file : files) {
        // moving.c is left out of the pending-event check; only its absence from the removal list
        // is asserted.
        if (file != Path("moving.c")) {
            EXPECT_FALSE(provider::PendingEvents().contains(file)) << file;
        }
    }
}

TEST_F(ProjectWatchTest, AWatchedFileWrittenGivesOneEvent) {
    const std::string watched = MakeWatched("w.c");
    // u.c exists before the watch starts but was never made watched, so writing it is expected to
    // give no event.
    std::ofstream(Path("u.c")) << "unwatched";
    StartWatch();

    std::ofstream(Path("u.c"), std::ios::app) << "more";
    for (int i = 0; i < 5; ++i) {
        std::ofstream(watched, std::ios::app) << i;
    }
    ASSERT_TRUE(WaitFor([&] {
        const std::lock_guard guard(provider::ProviderLock());
        return !provider::PendingEvents().empty();
    }));
    const std::lock_guard guard(provider::ProviderLock());
    // The pending events are compared as a set of distinct paths, which must be w.c alone.
    EXPECT_EQ(
        std::set<std::string>(provider::PendingEvents().begin(), provider::PendingEvents().end()),
        (std::set<std::string>{watched}));
}

TEST_F(ProjectWatchTest, StopEndsTheWatchAtOnceAndMayBeRepeated) {
    const std::string waiting = MakeWatched("waiting.c");
    StartWatch();
    // The first watch has a record waiting for its partner, the second
    // nothing: it is blocked in a read without a time limit.
    fs::remove(waiting);
    // Gives the watch time to read the removal before Stop is called.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = Clock::now();
    watch_->Stop();
    // Stop is expected to return within 500 ms even with a record pending. The second call must be
    // harmless.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    watch_->Stop();

    Watch idle = StartProjectWatch(folder_);
    ASSERT_TRUE(idle);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto idleStart = Clock::now();
    // Two threads stop the same idle watch at once. Both calls must return, and together within
    // 500 ms.
    std::thread other([&] { idle->Stop(); });
    idle->Stop();
    other.join();
    EXPECT_LT(Clock::now() - idleStart, std::chrono::milliseconds(500));
}

TEST_F(ProjectWatchTest, StopAllEndsEveryWatchAndLeavesTheirStopHarmless) {
    const std::string file = MakeWatched("f.c");
    StartWatch();
    Watch second = StartProjectWatch(folder_);
    ASSERT_TRUE(second);

    // Ends both watches of the same folder. The file is deleted afterwards, so any removal listed
    // would come from a watch that should have stopped.
    StopAllProjectWatches();
    fs::remove(file);
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * kSettleMs));
    EXPECT_TRUE(RemovalsNow().empty()) << "a stopped watch still listed a removal";
    // Stop on a watch already ended by StopAllProjectWatches must still return.
    second->Stop();
    watch_->Stop();
}

TEST_F(ProjectWatchTest, AFolderThatCannotBeWatchedGivesNoWatch) {
    // A folder that does not exist and an empty path each give a null watch rather than a failure
    // later.
    EXPECT_FALSE(StartProjectWatch(Path("missing")));
    EXPECT_FALSE(StartProjectWatch(""));
}

}  // namespace
}  // namespace harbrook::monitor
