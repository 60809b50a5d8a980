/*
 * Checks the monitor's remove and rename tables in a fresh temporary folder. Each test fills the
 * tables under ProviderLock, then checks what DropStaleEntries keeps against the files on disk,
 * and that ClearProviderTables also empties MonitorIgnoreSet.
 */
#include "monitor/monitor_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "infra/process_tables.h"
#include "provider/provider_lock.h"

namespace harbrook::monitor {
namespace {

namespace fs = std::filesystem;

class MonitorTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mtbXXXXXX").string();
        // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's writable buffer;
        // afterwards pattern holds the created directory's name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // The tables are process-wide, so SetUp and TearDown both clear them and one test's
        // entries cannot reach the next.
        infra::ClearProcessTables();
    }
    void TearDown() override {
        infra::ClearProcessTables();
        fs::remove_all(folder_);
    }
    std::string Make(const std::string& name) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path) << "x";
        return path;
    }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }

    std::string folder_;
};

// An editor that saves by moving the original aside and writing it anew
// leaves a rename whose old name is back; a deleted file may come back too.
TEST_F(MonitorTablesTest, OnlyChangesTheDiskStillShowsStay) {
    Make("saved.c");
    Make("saved.c~");
    Make("renamed-new.c");
    Make("back.c");
    {
        // The inner block releases the lock before DropStaleEntries is called.
        const std::lock_guard guard(provider::ProviderLock());
        RemoveTable() = {Path("gone.c"), Path("back.c")};
        // saved.c exists again, so its pair goes; renamed-old.c is missing and renamed-new.c
        // exists, so that pair stays; neither moved name exists, so that pair goes.
        RenameTable() = {{Path("saved.c"), Path("saved.c~")},
                         {Path("renamed-old.c"), Path("renamed-new.c")},
                         {Path("moved-old.c"), Path("moved-new-also-gone.c")}};
    }
    DropStaleEntries();
    const std::lock_guard guard(provider::ProviderLock());
    EXPECT_EQ(RemoveTable(), (std::set<std::string>{Path("gone.c")}));
    EXPECT_EQ(RenameTable(),
              (std::map<std::string, std::string>{{Path("renamed-old.c"), Path("renamed-new.c")}}));
}

TEST_F(MonitorTablesTest, EmptiedWithTheProvidersTables) {
    {
        const std::lock_guard guard(provider::ProviderLock());
        RemoveTable().insert(Path("a"));
        RenameTable()[Path("b")] = Path("c");
        MonitorIgnoreSet().insert(Path("d"));
    }
    infra::ClearProviderTables();
    const std::lock_guard guard(provider::ProviderLock());
    EXPECT_TRUE(RemoveTable().empty());
    EXPECT_TRUE(RenameTable().empty());
    EXPECT_TRUE(MonitorIgnoreSet().empty());
}

}  // namespace
}  // namespace harbrook::monitor
