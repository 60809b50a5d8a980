// The status containers of the session cache and the process's event
// tables: what forgetting a folder drops, and who empties them.

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "infra/process_tables.h"
#include "provider/event_tables.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider::testing {
namespace {

void FillFolder(CSessionCache& cache, const std::string& folder) {
    cache.statusCodes[folder]["a.c"] = "M        ";
    cache.extraTexts[folder]["a.c"] = " 1 1 alice";
    cache.serverCheckedFolders.insert(folder);
    cache.markerSets[folder].insert("a.c");
    cache.folderEntryNames[folder]["a.c"] = "A.c";
}

TEST(StatusTables, ForgettingAFolderDropsItEverywhereAndNothingElse) {
    CSessionCache cache;
    FillFolder(cache, "/w/src");
    FillFolder(cache, "/w/srcx");
    cache.values["SCC/LASTMESSAGE"] = {"kept"};
    cache.SetPathFlags("/w/src", kPathControlled, 0);

    // Any spelling of the folder names the same entry.
    cache.ForgetFolder("/W/Src/");

    EXPECT_FALSE(cache.statusCodes.contains("/w/src"));
    EXPECT_FALSE(cache.extraTexts.contains("/w/src"));
    EXPECT_FALSE(cache.serverCheckedFolders.contains("/w/src"));
    EXPECT_FALSE(cache.markerSets.contains("/w/src"));
    EXPECT_FALSE(cache.folderEntryNames.contains("/w/src"));
    EXPECT_TRUE(cache.statusCodes.contains("/w/srcx"));
    EXPECT_TRUE(cache.serverCheckedFolders.contains("/w/srcx"));
    EXPECT_TRUE(cache.HasPathFlags("/w/src", kPathControlled));
    EXPECT_EQ(cache.values.size(), 1u);

    cache.Clear();
    EXPECT_TRUE(cache.statusCodes.empty());
    EXPECT_TRUE(cache.extraTexts.empty());
    EXPECT_TRUE(cache.serverCheckedFolders.empty());
    EXPECT_TRUE(cache.markerSets.empty());
    EXPECT_TRUE(cache.folderEntryNames.empty());
}

TEST(StatusTables, NamesIgnoreLetterCase) {
    CSessionCache cache;
    FillFolder(cache, "/w/src");
    EXPECT_EQ(cache.statusCodes["/W/SRC"]["A.C"], "M        ");
    EXPECT_TRUE(cache.markerSets["/w/Src"].contains("A.c"));
}

TEST(StatusTables, EventTablesAreEmptiedWithTheProcessTables) {
    QueuePendingEvent("/w//src\\b.c/");
    const std::lock_guard guard(ProviderLock());
    EXPECT_TRUE(PendingEvents().contains("/w/src/b.c"));
    EXPECT_TRUE(PendingEvents().contains("/W/SRC/B.C"));
    WatchedSet().insert("/w/src/b.c");

    infra::ClearProcessTables();
    EXPECT_TRUE(PendingEvents().empty());
    EXPECT_TRUE(WatchedSet().empty());
}

}  // namespace
}  // namespace harbrook::provider::testing
