// Forgetting a folder's whole tree: the folders below it go, neighbours that
// only share the start of the name stay.

#include <gtest/gtest.h>

#include <string>

#include "provider/folder_status_cache.h"
#include "provider/session_table.h"

namespace harbrook::provider::testing {
namespace {

// The table shows that "below" is decided by whole path components with letter case ignored:
// "/WC/Sub/deep" is below "/wc/sub", but "/wc/subway" is not, because its component "subway"
// differs from "sub". A folder counts as below itself, and every path is below "/".
TEST(ForgetTree, SameOrBelowIsDecidedByWholeComponents) {
    struct Case {
        const char* path;
        const char* folder;
        bool below;
    };
    const Case cases[] = {
        {"/wc", "/wc", true},
        {"/wc/sub", "/wc", true},
        {"/WC/Sub/deep", "/wc/sub", true},
        {"/wc/subway", "/wc/sub", false},
        {"/wc", "/wc/sub", false},
        {"/other/wc", "/wc", false},
        {"/anything", "/", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.path) + " under " + test.folder);
        EXPECT_EQ(IsSameOrBelowFolder(test.path, test.folder), test.below);
    }
}

TEST(ForgetTree, DropsTheTreeFromEveryFolderTable) {
    CSessionCache cache;
    // Each folder gets an entry in all four per-folder tables, so a leftover after ForgetTree
    // points to the table that kept it.
    for (const char* folder : {"/wc", "/wc/sub", "/wc/sub/deep", "/wc/subway"}) {
        cache.StoreFolderItems(folder, {{"a.txt", "M", ""}});
        cache.serverCheckedFolders.insert(folder);
        cache.markerSets[folder].insert("a.txt");
        cache.folderEntryNames[folder]["a.txt"] = "a.txt";
    }
    // The start folder is given in upper case with a trailing slash, so both must be evened out
    // before matching. "/wc/sub" and "/wc/sub/deep" go; "/wc" above it and the prefix neighbour
    // "/wc/subway" stay.
    cache.ForgetTree("/WC/sub/");

    for (const char* gone : {"/wc/sub", "/wc/sub/deep"}) {
        SCOPED_TRACE(gone);
        EXPECT_FALSE(cache.FolderLoaded(gone));
        EXPECT_FALSE(cache.serverCheckedFolders.contains(gone));
        EXPECT_FALSE(cache.markerSets.contains(gone));
        EXPECT_FALSE(cache.folderEntryNames.contains(gone));
    }
    for (const char* kept : {"/wc", "/wc/subway"}) {
        SCOPED_TRACE(kept);
        EXPECT_TRUE(cache.FolderLoaded(kept));
        EXPECT_TRUE(cache.serverCheckedFolders.contains(kept));
        EXPECT_TRUE(cache.markerSets.contains(kept));
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
