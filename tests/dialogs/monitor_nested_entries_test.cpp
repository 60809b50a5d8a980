// Entries below a removed or renamed folder are dropped, by whole path
// components only.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "monitor/nested_entries.h"

namespace harbrook::monitor {
namespace {

TEST(MonitorNestedEntriesTest, RemovalsBelowARemovedFolderGo) {
    std::set<std::string> removals{"/p/a",   "/p/a/x.c", "/p/a/deep/y.c", "/p/ab.c",
                                   "/p/a.c", "/q/a/x.c", "/x/p/a/y.c"};
    DropNestedRemovals(removals);
    EXPECT_EQ(removals,
              (std::set<std::string>{"/p/a", "/p/ab.c", "/p/a.c", "/q/a/x.c", "/x/p/a/y.c"}));
}

TEST(MonitorNestedEntriesTest, RenamesGoOnlyWhenBothPathsAreBelowTheOuterRename) {
    std::map<std::string, std::string> renames{
        {"/p/a", "/p/b"},
        {"/p/a/x.c", "/p/b/x.c"},      // moved with its folder
        {"/p/a/y.c", "/r/y.c"},        // went elsewhere
        {"/p/ab.c", "/p/bc.c"},        // a neighbour, not inside
        {"/p/a/z.c", "/p/bz/z.c"},     // "/p/bz" is not inside "/p/b"
        {"/x/p/a/w.c", "/x/p/b/w.c"},  // the same names further down
    };
    DropNestedRenames(renames);
    EXPECT_EQ(renames, (std::map<std::string, std::string>{{"/p/a", "/p/b"},
                                                           {"/p/a/y.c", "/r/y.c"},
                                                           {"/p/ab.c", "/p/bc.c"},
                                                           {"/p/a/z.c", "/p/bz/z.c"},
                                                           {"/x/p/a/w.c", "/x/p/b/w.c"}}));
}

}  // namespace
}  // namespace harbrook::monitor
