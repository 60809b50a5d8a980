// A project watched as the library watches it, with the product's own times:
// a working copy whose files the provider reported, changed on disk by
// another program, and what the monitor makes of it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "file_repository_fixture.h"
#include "infra/settings.h"
#include "monitor/monitor_tables.h"
#include "monitor/monitor_timing.h"
#include "monitor/monitoring_install.h"
#include "provider/event_tables.h"
#include "provider/monitoring_hooks.h"
#include "provider/provider_lock.h"
#include "provider_fixture.h"

namespace harbrook::provider::testing {
namespace {

using Clock = std::chrono::steady_clock;

class MonitorWatchingTest : public FileRepositoryTest {
  protected:
    void SetUp() override {
        FileRepositoryTest::SetUp();
        CreateRepository();
        component::testing::Svn({"mkdir", "-q", "-m", "trunk", RootUrl() + "/trunk"});
        component::testing::Svn({"checkout", "-q", RootUrl() + "/trunk", Local()});
        for (const char* name : {"a.c", "b.c"}) {
            component::testing::WriteFile(Local() + "/" + name, std::string(name) + "\n");
        }
        component::testing::Svn({"add", "-q", Local() + "/a.c", Local() + "/b.c"});
        component::testing::Svn({"commit", "-q", "-m", "files", Local()});
        monitor::SetMonitorTimings({});
        monitor::InstallMonitoring();
        StartProvider();
        const std::string local = Local();
        Provider().SetProject(&local, RootUrl() + "/trunk");
        // The IDE shows the files: what it was told about is watched.
        const OperationScope operation(Provider());
        for (const char* name : {"a.c", "b.c"}) {
            int32_t status = 0;
            ASSERT_TRUE(Provider().GetFileStatus(Local() + "/" + name, status));
        }
    }
    void TearDown() override {
        ReleaseProvider();
        SetMonitoringHooks({});
        FileRepositoryTest::TearDown();
    }

    std::string Local() const { return Folder() + "/wc"; }

    bool DialogShown(int resourceId) {
        for (const ui::TranscriptEntry& entry : Host().Transcript()) {
            if (entry.kind == ui::TranscriptEntry::Kind::Dialog && entry.resourceId == resourceId) {
                return true;
            }
        }
        return false;
    }
};

// Polls until `done` holds or the time is up; answers whether it held.
bool Within(std::chrono::milliseconds limit, const std::function<bool()>& done) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST_F(MonitorWatchingTest, ADeletionShowsTheRemoveDialogWithinAboutThreeSeconds) {
    ASSERT_TRUE(infra::SetSetting("/SVN/REMOVEMONITOR", "1"));
    Host().OnDialog(1035, {ui::UserAction::Cancel()});
    const auto start = Clock::now();
    ASSERT_EQ(std::remove((Local() + "/b.c").c_str()), 0);
    EXPECT_TRUE(Within(std::chrono::milliseconds(4000), [&] { return DialogShown(1035); }));
    EXPECT_LE(Clock::now() - start, std::chrono::milliseconds(3500));
    // Cancel forgets what it offered.
    EXPECT_TRUE(
        Within(std::chrono::milliseconds(1000), [] { return monitor::RemovalsNow().empty(); }));
}

// An editor that replaces a file, or a file put back at once, is no removal;
// with the switch off a real one is dropped without a word.
TEST_F(MonitorWatchingTest, ARemovalUndoneWithinASecondOrSwitchedOffShowsNothing) {
    ASSERT_TRUE(infra::SetSetting("/SVN/REMOVEMONITOR", "1"));
    ASSERT_EQ(std::remove((Local() + "/a.c").c_str()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    component::testing::WriteFile(Local() + "/a.c", "back\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    EXPECT_FALSE(DialogShown(1035));
    EXPECT_TRUE(monitor::RemovalsNow().empty());

    ASSERT_TRUE(infra::SetSetting("/SVN/REMOVEMONITOR", "0"));
    ASSERT_EQ(std::remove((Local() + "/b.c").c_str()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    EXPECT_FALSE(DialogShown(1035));
    EXPECT_TRUE(monitor::RemovalsNow().empty());
    EXPECT_TRUE(Host().Failures().empty());
}

// vim's write: the original renamed to a backup, a new file written under
// its name, the backup deleted. A save is never offered as a rename.
TEST_F(MonitorWatchingTest, AnEditorsSaveOffersNothing) {
    ASSERT_TRUE(infra::SetSetting("/SVN/RENAMEMONITOR", "1"));
    ASSERT_TRUE(infra::SetSetting("/SVN/REMOVEMONITOR", "1"));
    const std::string file = Local() + "/a.c";
    ASSERT_EQ(std::rename(file.c_str(), (file + "~").c_str()), 0);
    component::testing::WriteFile(file, "saved\n");
    ASSERT_EQ(std::remove((file + "~").c_str()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    EXPECT_TRUE(Host().Transcript().empty());
    EXPECT_TRUE(monitor::RenamesNow().empty());
    EXPECT_TRUE(monitor::RemovalsNow().empty());
}

// Several writes before the IDE asks are one event for the file.
TEST_F(MonitorWatchingTest, AModifiedWatchedFileGivesOneEvent) {
    for (int write = 0; write < 3; ++write) {
        std::ofstream(Local() + "/a.c", std::ios::app) << "more\n";
    }
    EXPECT_TRUE(Within(std::chrono::milliseconds(2000), [] {
        const std::lock_guard guard(ProviderLock());
        return !PendingEvents().empty();
    }));
    // Whatever of the writes arrives late joins the waiting event.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<std::string> events;
    std::string path;
    int32_t status = 0;
    int32_t remaining = 0;
    while (Provider().GetNextEvent(path, status, remaining)) {
        events.push_back(path);
    }
    EXPECT_EQ(events, std::vector<std::string>{Local() + "/a.c"});
}

TEST_F(MonitorWatchingTest, ClosingTheProjectEndsItsWatchWithinASecond) {
    const auto start = Clock::now();
    Provider().SetProject(nullptr, "");
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    // Nothing watches the folder any more.
    ASSERT_EQ(std::remove((Local() + "/b.c").c_str()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(monitor::RemovalsNow().empty());
}

}  // namespace
}  // namespace harbrook::provider::testing
