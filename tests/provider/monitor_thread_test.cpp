// The process's monitor as the providers start and stop it, over the real
// hooks the library installs at load.

#include "monitor/monitor_thread.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "infra/settings.h"
#include "monitor/monitor_tables.h"
#include "monitor/monitor_timing.h"
#include "monitor/monitoring_install.h"
#include "platform/tick.h"
#include "provider/checker_hooks.h"
#include "provider/monitoring_hooks.h"
#include "provider/pending_writable.h"
#include "provider/provider_factory.h"
#include "provider/provider_lock.h"
#include "provider_fixture.h"

namespace harbrook::provider::testing {
namespace {

// Polls until `done` holds or the time is up; answers whether it held.
bool Within(std::chrono::milliseconds limit, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class MonitorThreadTest : public ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        monitor::SetMonitorTimings({.passMs = 50, .settleMs = 200, .recheckMs = 50});
        monitor::InstallMonitoring();
    }
    void TearDown() override {
        SetMonitoringHooks({});
        monitor::SetMonitorTimings({});
        ProviderTest::TearDown();
    }

    // A provider as the IDE has it, with a project open on the test's folder.
    ProviderPtr OpenProvider() {
        ProviderPtr provider = MakeProvider();
        const std::string path = Folder();
        provider->SetProject(&path, "file:///nowhere/repository");
        return provider;
    }
};

TEST_F(MonitorThreadTest, RunsWhileACountedProviderLives) {
    EXPECT_FALSE(monitor::MonitorThreadRunning());
    ProviderPtr ide = OpenProvider();
    EXPECT_TRUE(monitor::MonitorThreadRunning());
    EXPECT_EQ(LiveProviderCount(), 1);

    // The dialogs' providers share a sink and are not counted: the monitor
    // stops with the IDE's last provider although one of them lives on.
    CSccProvider* raw = nullptr;
    ASSERT_TRUE(CreateProviderWithOutput(&raw, OutputOf(*ide).Get()));
    ProviderPtr dialogs = ProviderPtr::Adopt(raw);
    EXPECT_EQ(LiveProviderCount(), 1);
    ide.Reset();
    EXPECT_EQ(LiveProviderCount(), 0);
    EXPECT_FALSE(monitor::MonitorThreadRunning());

    // A monitoring provider opening a project starts nothing.
    const std::string path = Folder();
    dialogs->SetProject(&path, "file:///nowhere/repository");
    EXPECT_FALSE(monitor::MonitorThreadRunning());
    dialogs.Reset();

    ide = OpenProvider();
    EXPECT_TRUE(monitor::MonitorThreadRunning());
}

TEST_F(MonitorThreadTest, SwitchedOffTablesAreEmptiedWithoutADialog) {
    const std::string kept = Folder() + "/kept.c";
    platform::testing::WriteBytes(kept, "x");
    ASSERT_TRUE(infra::SetSetting("/SVN/REMOVEMONITOR", "0"));
    ASSERT_TRUE(infra::SetSetting("/SVN/RENAMEMONITOR", "0"));
    {
        const std::lock_guard guard(ProviderLock());
        monitor::RemoveTable() = {Folder() + "/gone.c"};
        monitor::RenameTable() = {{Folder() + "/old.c", kept}};
    }
    ProviderPtr ide = OpenProvider();
    EXPECT_TRUE(Within(std::chrono::seconds(3), [] {
        const std::lock_guard guard(ProviderLock());
        return monitor::RemoveTable().empty() && monitor::RenameTable().empty();
    }));
    EXPECT_TRUE(Host().Transcript().empty());
}

// A check-in leaves needs-lock files read-only; the monitor gives them back.
TEST_F(MonitorThreadTest, QueuedFilesBecomeWritable) {
    const std::string file = Folder() + "/locked.c";
    platform::testing::WriteBytes(file, "x");
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    QueuePendingWritable(file, platform::TickCount() - 1000);
    ProviderPtr ide = OpenProvider();
    EXPECT_TRUE(Within(std::chrono::seconds(3), [&] {
        struct stat info {};
        return stat(file.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
    }));
    EXPECT_TRUE(PendingWritablePaths().empty());
}

}  // namespace
}  // namespace harbrook::provider::testing
