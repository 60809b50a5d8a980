// The status containers of the session cache and the process's event
// tables: what forgetting a folder drops, and who empties them.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "infra/process_tables.h"
#include "provider/event_tables.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider::testing {
namespace {

// Fills one folder in all four per-folder tables that forgetting drops together. The entry-name
// table maps the key "a.c" to the spelling "A.c".
void FillFolder(CSessionCache& cache, const std::string& folder) {
    cache.StoreFolderItems(folder, {{"a.c", "M        ", " 1 1 alice"}});
    cache.serverCheckedFolders.insert(folder);
    cache.markerSets[folder].insert("a.c");
    cache.folderEntryNames[folder]["a.c"] = "A.c";
}

TEST(StatusTables, ForgettingAFolderDropsItEverywhereAndNothingElse) {
    CSessionCache cache;
    FillFolder(cache, "/w/src");
    // "/w/srcx" starts with the characters of "/w/src" and must survive, since ForgetFolder drops
    // only the named folder.
    FillFolder(cache, "/w/srcx");
    cache.values["SCC/LASTMESSAGE"] = {"kept"};
    // Path flags and the cache's values sit outside the folder tables, so the checks below show
    // that forgetting a folder leaves them alone.
    cache.SetPathFlags("/w/src", kPathControlled, 0);

    // Any spelling of the folder names the same entry.
    cache.ForgetFolder("/W/Src/");

    EXPECT_FALSE(cache.FolderLoaded("/w/src"));
    EXPECT_FALSE(cache.serverCheckedFolders.contains("/w/src"));
    EXPECT_FALSE(cache.markerSets.contains("/w/src"));
    EXPECT_FALSE(cache.folderEntryNames.contains("/w/src"));
    EXPECT_TRUE(cache.FolderLoaded("/w/srcx"));
    EXPECT_TRUE(cache.serverCheckedFolders.contains("/w/srcx"));
    EXPECT_TRUE(cache.HasPathFlags("/w/src", kPathControlled));
    EXPECT_EQ(cache.values.size(), 1u);

    // Clear, unlike ForgetFolder, empties all four folder tables at once.
    cache.Clear();
    EXPECT_TRUE(cache.loadedFolders.empty());
    EXPECT_TRUE(cache.serverCheckedFolders.empty());
    EXPECT_TRUE(cache.markerSets.empty());
    EXPECT_TRUE(cache.folderEntryNames.empty());
}

TEST(StatusTables, NamesIgnoreLetterCase) {
    CSessionCache cache;
    FillFolder(cache, "/w/src");
    // The item is stored under "/w/src" and "a.c" but is found with both the folder and the name
    // in upper case.
    const auto item = cache.FindItem("/W/SRC", "A.C");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->code, "M        ");
    EXPECT_EQ(item->extra, " 1 1 alice");
    // Indexing with another spelling of the folder reaches the existing set. A new empty set would
    // fail the contains check.
    EXPECT_TRUE(cache.markerSets["/w/Src"].contains("A.c"));
}

// A folder's items are kept in one block with a sorted index: what a load
// gave must come back whole for every spelling of a name.
TEST(StatusTables, AFolderAnswersWhatItsLoadGave) {
    // Six items are given, and two are spellings of one name. Size then counts 5 because the
    // duplicate keeps only the last one given, and the empty name is an ordinary key.
    const FolderItems items({{"b.c", "M        ", ""},
                             {"A.c", "         ", " 7 3 bob locked here"},
                             {"dup.TXT", "?        ", "first"},
                             {"zz", "D        ", ""},
                             {"DUP.txt", "A        ", "second"},
                             {"", "", ""}});
    struct Case {
        const char* name;
        bool found;
        const char* code;
        const char* extra;
    };
    const Case cases[] = {
        {"b.c", true, "M        ", ""},
        {"B.C", true, "M        ", ""},
        {"a.c", true, "         ", " 7 3 bob locked here"},
        // Of two spellings of one name the last given stays.
        {"dup.txt", true, "A        ", "second"},
        {"zz", true, "D        ", ""},
        {"", true, "", ""},
        {"a", false, "", ""},
        {"b.c ", false, "", ""},
        {"zzz", false, "", ""},
    };
    EXPECT_EQ(items.Size(), 5u);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto found = items.Find(test.name);
        ASSERT_EQ(found.has_value(), test.found);
        if (found) {
            EXPECT_EQ(found->code, test.code);
            EXPECT_EQ(found->extra, test.extra);
        }
    }
    // An empty block finds nothing, with no sorted index to search.
    EXPECT_FALSE(FolderItems(std::vector<FolderItems::Item>{}).Find("a"));
}

TEST(StatusTables, WatchedPathsAreOneSetOfWholePaths) {
    WatchedPaths watched;
    EXPECT_TRUE(watched.insert("/w/src/a.c"));
    // insert returns false for another spelling of a path already in the set.
    EXPECT_FALSE(watched.insert("/W/SRC/A.C"));
    EXPECT_TRUE(watched.insert("/w/src"));
    EXPECT_TRUE(watched.insert("/w/srcx/b.c"));
    EXPECT_TRUE(watched.insert("/w/src/deep/c.c"));
    EXPECT_TRUE(watched.insert("/top"));

    EXPECT_TRUE(watched.contains("/w/Src/a.c"));
    EXPECT_TRUE(watched.contains("/w/src"));
    EXPECT_TRUE(watched.contains("/top"));
    // A folder is watched only when it was put in itself.
    EXPECT_FALSE(watched.contains("/w"));
    EXPECT_FALSE(watched.contains("/w/src/deep"));
    EXPECT_FALSE(watched.contains("/w/src/a"));

    // AtOrBelow returns the folder itself and every path under it by whole component, so
    // "/w/srcx/b.c" is left out. Its order is not fixed, hence the sort before comparing.
    std::vector<std::string> below = watched.AtOrBelow("/w/src");
    std::sort(below.begin(), below.end());
    EXPECT_EQ(below, (std::vector<std::string>{"/w/src", "/w/src/a.c", "/w/src/deep/c.c"}));

    // erase accepts any spelling and reports whether something was removed, so the second call
    // returns false.
    EXPECT_TRUE(watched.erase("/w/src/A.c"));
    EXPECT_FALSE(watched.erase("/w/src/a.c"));
    EXPECT_FALSE(watched.contains("/w/src/a.c"));
    EXPECT_TRUE(watched.contains("/w/src"));
    for (const char* path : {"/w/src", "/w/srcx/b.c", "/w/src/deep/c.c", "/top"}) {
        EXPECT_TRUE(watched.erase(path)) << path;
    }
    EXPECT_TRUE(watched.empty());
}

TEST(StatusTables, EventTablesAreEmptiedWithTheProcessTables) {
    // The queued path has a doubled slash, a backslash and a trailing slash. Both lookups below
    // find it as "/w/src/b.c" in either letter case.
    QueuePendingEvent("/w//src\\b.c/");
    // The event tables are read and changed with the provider lock held.
    const std::lock_guard guard(ProviderLock());
    EXPECT_TRUE(PendingEvents().contains("/w/src/b.c"));
    EXPECT_TRUE(PendingEvents().contains("/W/SRC/B.C"));
    WatchedSet().insert("/w/src/b.c");

    // Clearing the process tables also empties the provider's pending events and watched set.
    infra::ClearProcessTables();
    EXPECT_TRUE(PendingEvents().empty());
    EXPECT_TRUE(WatchedSet().empty());
}

}  // namespace
}  // namespace harbrook::provider::testing
