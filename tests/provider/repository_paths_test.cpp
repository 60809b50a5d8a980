// Repository paths against URLs in both spellings, and the step back across
// one revision's copies.

#include "provider/repository_paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace harbrook::provider {
namespace {

TEST(RepositoryPathsTest, CoversWholeComponentsOnly) {
    struct Case {
        const char* base;
        const char* path;
        bool covers;
    };
    const Case cases[] = {
        {"/t/b.c", "/t/b.c", true}, {"/t/b.c", "/t/b.cpp", false}, {"/t", "/t/b.c", true},
        {"/t/", "/t/b.c", true},    {"/t", "/tx/b.c", false},      {"/", "/t/b.c", true},
        {"/t/b.c", "/t", false},    {"/T", "/t/b.c", false},       {"/t/b.c", "/t/b.c/x", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoversPath(c.base, c.path), c.covers) << c.base << " over " << c.path;
    }
}

TEST(RepositoryPathsTest, SplitsAtTheRootInEitherSpelling) {
    struct Case {
        const char* root;
        const char* url;
        std::optional<RootSplit> split;
    };
    const Case cases[] = {
        // The client's escaped root, the provider's decoded URL.
        {"file:///srv/my%20repo", "file:///srv/my repo/t/b c.txt",
         RootSplit{"file:///srv/my repo", "/t/b c.txt"}},
        // Both escaped; the host in other letter case.
        {"svn://host.example/repo", "svn://HOST.example/repo/t%C3%A4/a.c",
         RootSplit{"svn://HOST.example/repo", "/t\xC3\xA4/a.c"}},
        {"http://h/repo/", "http://h/repo", RootSplit{"http://h/repo", "/"}},
        {"http://h", "http://h/t/a.c", RootSplit{"http://h", "/t/a.c"}},
        // A root that is a prefix of the text but not of the components.
        {"file:///srv/repo", "file:///srv/repository/t/a.c", std::nullopt},
        {"file:///srv/repo", "svn://srv/repo/t/a.c", std::nullopt},
        {"file:///srv/repo", "/srv/repo/t/a.c", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto split = SplitAtRoot(c.root, c.url);
        ASSERT_EQ(split.has_value(), c.split.has_value()) << c.url;
        if (split) {
            EXPECT_EQ(split->rootPart, c.split->rootPart) << c.url;
            EXPECT_EQ(split->path, c.split->path) << c.url;
        }
    }
}

TEST(RepositoryPathsTest, UrlEndsWithWholeComponents) {
    struct Case {
        const char* url;
        const char* path;
        bool ends;
    };
    const Case cases[] = {
        {"file:///srv/repo/t/b.c", "/t/b.c", true},
        {"file:///srv/repo/t/b.c", "b.c", true},
        {"file:///srv/repo/t/ab.c", "b.c", false},
        {"file:///srv/repo/t/b%20c.txt", "/t/b c.txt", true},
        {"file:///srv/repo/t/b c.txt/", "t/b%20c.txt", true},
        {"file:///srv/repo/t/b.cpp", "/t/b.c", false},
        {"file:///srv/repo", "/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlEndsWithPath(c.url, c.path), c.ends) << c.url << " ends " << c.path;
    }
}

TEST(RepositoryPathsTest, StepsBackAcrossOneRevisionsCopies) {
    struct Case {
        const char* tracked;
        std::vector<CopiedItem> items;
        std::optional<std::string> before;
    };
    const Case cases[] = {
        // A rename: the added item names its source.
        {"/t/b.c", {{"/t/a.c", ""}, {"/t/b.c", "/t/a.c"}}, "/t/a.c"},
        // A copy to a name that is a text prefix of the tracked one.
        {"/t/b.cpp", {{"/t/b.c", "/t/z.c"}, {"/t/b.cpp", ""}}, std::nullopt},
        // Two renames in one revision do not chain: r.c came from q.c,
        // whatever q.c became from p.c in the same revision.
        {"/v/r.c", {{"/v/p.c", ""}, {"/v/q.c", "/v/p.c"}, {"/v/r.c", "/v/q.c"}}, "/v/q.c"},
        // The deepest covering copy wins over the folder copied around it.
        {"/w/b.c", {{"/w", "/old"}, {"/w/b.c", "/old/x.c"}}, "/old/x.c"},
        {"/w/d/b.c", {{"/w/d/b.c", "/old/x.c"}, {"/w", "/old"}}, "/old/x.c"},
        // A folder copy moves what lies below it.
        {"/branch/t/b.c", {{"/branch", "/trunk"}}, "/trunk/t/b.c"},
        {"/t/b.c", {{"/", "/"}}, "/t/b.c"},
        // Items without a source, or beside the path, move nothing.
        {"/t/b.c", {{"/t/b.c", ""}, {"/t/b.c.orig", "/t/x.c"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathBeforeCopies(c.tracked, c.items), c.before) << c.tracked;
    }
}

}  // namespace
}  // namespace harbrook::provider
