// The files of a request grouped by folder: normalised, each file once, in
// request order within its folder, folders in byte order.

#include "provider/folder_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrook::provider::testing {
namespace {

// Each case pairs the paths of one request with the groups GroupByFolder must return.
TEST(FolderGroups, GroupsFilesByFolder) {
    struct Case {
        const char* what;
        std::vector<std::string> paths;
        FolderGroups groups;
    };
    // In byte order "B" (0x42) comes before "a" (0x61). Among the "a" folders, "/w/a" precedes its
    // longer namesakes, and then space (0x20) comes before "-" (0x2d), which comes before "/"
    // (0x2f). Backslashes and doubled slashes name the same file, which keeps its first position.
    // Letter case makes two files, and paths ending without a name give no group.
    const Case cases[] = {
        {"request order within a folder, folders sorted",
         {"/w/b/x.c", "/w/a/z.c", "/w/b/w.c", "/w/a/y.c"},
         {{"/w/a", {"z.c", "y.c"}}, {"/w/b", {"x.c", "w.c"}}}},
        {"folders in byte order: capitals first, a folder before its longer namesakes",
         {"/w/a b/1", "/w/a/2", "/w/B/3", "/w/a/b/4", "/w/a-b/5"},
         {{"/w/B", {"3"}},
          {"/w/a", {"2"}},
          {"/w/a b", {"1"}},
          {"/w/a-b", {"5"}},
          {"/w/a/b", {"4"}}}},
        {"one file written in several ways is taken once, where it first came",
         {"/w/a/y.c", "/w/a/z.c", "\\w\\a\\y.c", "/w//a/y.c", "/w/a/y.c"},
         {{"/w/a", {"y.c", "z.c"}}}},
        {"names differing in letter case are two files",
         {"/w/a/Y.c", "/w/a/y.c"},
         {{"/w/a", {"Y.c", "y.c"}}}},
        {"a file at the top of the file system has the empty folder",
         {"/top.c"},
         {{"", {"top.c"}}}},
        {"paths without a name name no file", {"", "/", "bare", "//"}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroupByFolder(c.paths), c.groups) << c.what;
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
