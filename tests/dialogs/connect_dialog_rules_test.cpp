// The connect dialog's text rules: tidying the URL and module, splitting a
// URL at a known root, and the local path following the module.

#include "dialogs/connect_dialog_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace harbrook::dialogs::connect {
namespace {

TEST(ConnectRules, UrlsAreTidied) {
    struct Case {
        const char* typed;
        const char* tidy;
    };
    for (const Case& c : {
             // Local folders, typed or picked, become file URLs.
             Case{"/srv/repo", "file:///srv/repo"},
             Case{"/srv/repo/", "file:///srv/repo"},
             Case{"\\srv\\repo\\", "file:///srv/repo"},
             Case{"//srv//repo", "file:///srv//repo"},
             // The drive form of other systems keeps its shape.
             Case{"C:\\x\\repo", "file:///C:/x/repo"},
             Case{"C://x", "C://x"},
             // URLs only lose outer slashes and backslashes.
             Case{"svn://host/repo/", "svn://host/repo"},
             Case{"file:///srv/repo//", "file:///srv/repo"},
             Case{"svn:\\\\host\\repo", "svn://host/repo"},
             Case{"/", ""},
             Case{"", ""},
         }) {
        // One loop checks every case, so the typed text labels any failure with the case it came
        // from.
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TidyUrl(c.typed), c.tidy);
    }
}

// Slashes and backslashes at either end go and inner backslashes become slashes. A module that is
// only a slash ends empty.
TEST(ConnectRules, ModulesLoseOuterSlashes) {
    EXPECT_EQ(TidyModule("\\trunk\\app\\"), "trunk/app");
    EXPECT_EQ(TidyModule("//trunk/app//"), "trunk/app");
    EXPECT_EQ(TidyModule("/"), "");
}

// The module keeps the letter case of the checked URL ("Project/Src"). A URL equal to the root
// gives an empty module.
TEST(ConnectRules, TheModuleIsWhatFollowsTheRootInTheCheckedUrl) {
    EXPECT_EQ(ModuleBelow("svn://h/repo/Project/Src", "svn://h/repo"), "Project/Src");
    EXPECT_EQ(ModuleBelow("svn://h/repo", "svn://h/repo"), "");
}

// SplitAtLongestRoot rewrites url in place to the root it picked and puts the remainder in rest.
// The return says whether any root matched; when none does, url stays as given and rest stays
// empty.
TEST(ConnectRules, AUrlSplitsAtTheLongestKnownRoot) {
    struct Case {
        std::vector<std::string> roots;
        std::string url;
        bool split;
        std::string root;
        std::string rest;
    };
    for (const Case& c : {
             Case{{"svn://h/repo", "svn://h/repo/sub"},
                  "svn://h/repo/sub/app/x",
                  true,
                  "svn://h/repo/sub",
                  "app/x"},
             Case{{"svn://h/repo/sub", "svn://h/repo"},
                  "svn://h/repo/app",
                  true,
                  "svn://h/repo",
                  "app"},
             Case{{"", "svn://h/repo"}, "svn://h/repo", true, "svn://h/repo", ""},
             // A root must end where a URL part ends.
             Case{{"svn://h/rep"}, "svn://h/repo/app", false, "svn://h/repo/app", ""},
             // ... and start where the URL starts.
             Case{{"svn://h/repo"},
                  "http://gate/svn://h/repo/app",
                  false,
                  "http://gate/svn://h/repo/app",
                  ""},
             // Escapes name the same place as the decoded letters.
             Case{{"svn://h/my repo"},
                  "svn://h/my%20repo/my%20app",
                  true,
                  "svn://h/my repo",
                  "my app"},
             Case{{}, "svn://h/repo", false, "svn://h/repo", ""},
         }) {
        SCOPED_TRACE(c.url);
        std::string url = c.url;
        std::string rest;
        EXPECT_EQ(SplitAtLongestRoot(c.roots, url, rest), c.split);
        EXPECT_EQ(url, c.root);
        EXPECT_EQ(rest, c.rest);
    }
}

// PullRevision trims blanks, accepts HEAD in any letter case and takes an empty entry as HEAD. A
// number loses its leading zeros, so "0012" gives "12". The largest number accepted is 2147483647;
// one more is refused. Signs, inner blanks, trailing letters and other keywords such as BASE give
// nullopt.
TEST(ConnectRules, ARevisionToPullIsHeadOrANumber) {
    struct Case {
        const char* typed;
        std::optional<std::string> revision;
    };
    for (const Case& c : {
             Case{"HEAD", "HEAD"},
             Case{" head ", "HEAD"},
             Case{"", "HEAD"},
             Case{"12", "12"},
             Case{"0012", "12"},
             Case{"0", "0"},
             Case{"2147483647", "2147483647"},
             Case{"2147483648", std::nullopt},
             Case{"-3", std::nullopt},
             Case{"+3", std::nullopt},
             Case{"12a", std::nullopt},
             Case{"1 2", std::nullopt},
             Case{"HAED", std::nullopt},
             Case{"BASE", std::nullopt},
         }) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PullRevision(c.typed), c.revision);
    }
}

// The old module, passed as last, must end the path and is swapped for the new one. For example
// "/w/trunk/app" with last "trunk/app" and module "lib" gives "/w/lib". A path that does not end
// in last gives nullopt.
TEST(ConnectRules, TheLocalPathFollowsTheModule) {
    struct Case {
        const char* path;
        const char* last;
        const char* module;
        std::optional<std::string> result;
    };
    // An empty last puts the module below the path with a single separator, so both "/w" and "/w/"
    // give "/w/app". An empty new module leaves "/w/" with its slash.
    for (const Case& c : {
             Case{"/w/app", "app", "lib", "/w/lib"},
             Case{"/w/app", "app", "trunk/lib", "/w/trunk/lib"},
             Case{"/w/trunk/app", "trunk/app", "lib", "/w/lib"},
             // The module's last occurrence is the one replaced: the path
             // before it stays whole.
             Case{"/data/a", "a", "b", "/data/b"},
             Case{"/a/work/a", "a", "b", "/a/work/b"},
             // No module before: the new one goes below the path.
             Case{"/w", "", "app", "/w/app"},
             Case{"/w/", "", "app", "/w/app"},
             Case{"/w/app", "app", "", "/w/"},
             Case{"/w/app", "app", "lib/", "/w/lib//"},
             Case{"/w/other", "app", "lib", std::nullopt},
         }) {
        SCOPED_TRACE(std::string(c.path) + " " + c.last + " -> " + c.module);
        EXPECT_EQ(LocalPathForNewModule(c.path, c.last, c.module), c.result);
    }
}

// LocalPathHoldingModule appends the module unless the path already ends with it, and an empty
// module leaves the path alone. LocalPathInFolder carries the module's name into the picked folder
// only when the current path ends with that module. "/w/mine" does not end in "app", so the bare
// "/other" is used.
TEST(ConnectRules, LocalPathAtStartAndFromAPickedFolder) {
    EXPECT_EQ(LocalPathHoldingModule("/w", "app"), "/w/app");
    EXPECT_EQ(LocalPathHoldingModule("/w/", "trunk/app"), "/w/trunk/app");
    EXPECT_EQ(LocalPathHoldingModule("/w/app", "app"), "/w/app");
    EXPECT_EQ(LocalPathHoldingModule("/w", ""), "/w");

    EXPECT_EQ(LocalPathInFolder("/other", "/w/app", "app"), "/other/app");
    EXPECT_EQ(LocalPathInFolder("/other/", "/w/app", "app"), "/other/app");
    EXPECT_EQ(LocalPathInFolder("/other", "/w/mine", "app"), "/other");
    EXPECT_EQ(LocalPathInFolder("/other", "/w", ""), "/other");
}

// Only the first entry equal to the value goes, so the later "a" survives. A value not in the list
// changes nothing.
TEST(ConnectRules, RemoveFirstDropsOneEqualEntry) {
    std::vector<std::string> list{"a", "b", "a"};
    RemoveFirst(list, "a");
    EXPECT_EQ(list, (std::vector<std::string>{"b", "a"}));
    RemoveFirst(list, "c");
    EXPECT_EQ(list, (std::vector<std::string>{"b", "a"}));
}

}  // namespace
}  // namespace harbrook::dialogs::connect
