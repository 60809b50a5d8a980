// What the IDE's change query and folder query learn about real files and
// folders.

#include <gtest/gtest.h>

#include <string>

#include "harbrook/scc.h"
#include "status_fixture.h"

namespace harbrook::provider::testing {
namespace {

class StatusKinds : public StatusTest {};

TEST_F(StatusKinds, ChangeKindsOfLocalAndRepositoryChanges) {
    // Behind the provider's back: c.txt deleted, d.txt changed, fresh.txt added.
    Alice({"delete", "-q", InOther("c.txt")});
    WriteFile(InOther("d.txt"), "d changed\n");
    WriteFile(InOther("fresh.txt"), "fresh\n");
    Alice({"add", "-q", InOther("fresh.txt")});
    Alice({"commit", "-q", "-m", "changes", OtherCopy()});
    // Here: mine.txt added, b.txt deleted, loose.txt not versioned.
    WriteFile(InWc("mine.txt"), "mine\n");
    Alice({"add", "-q", InWc("mine.txt")});
    Alice({"delete", "-q", InWc("b.txt")});
    WriteFile(InWc("loose.txt"), "loose\n");

    struct Case {
        const char* file;
        int32_t kind;
    };
    const Case cases[] = {
        {"mine.txt", SCC_CHANGE_LOCAL_ADDED},     {"loose.txt", SCC_CHANGE_LOCAL_ADDED},
        {"b.txt", SCC_CHANGE_LOCAL_DELETED},      {"c.txt", SCC_CHANGE_DATABASE_DELETED},
        {"fresh.txt", SCC_CHANGE_DATABASE_ADDED}, {"d.txt", SCC_CHANGE_DIFFERENT},
        {"nothing.txt", SCC_CHANGE_NONEXISTENT},  {"a.txt", SCC_CHANGE_UNKNOWN},
    };
    const Operation operation(Provider());
    for (const Case& c : cases) {
        int32_t kind = -1;
        EXPECT_TRUE(Provider().GetChangeStatus(InWc(c.file), kind));
        EXPECT_EQ(kind, c.kind) << c.file;
    }
}

TEST_F(StatusKinds, AFolderIsCheckedBelowItsWorkingCopyAncestor) {
    Alice({"mkdir", "-q", "--parents", "-m", "levels", ProjectUrl() + "/level1/level2"});
    // level1 is not in the working copy yet; level2 exists on disk, unversioned.
    ASSERT_TRUE(infra::PathParts(InWc("level1/level2")).CreateFolders());

    const Operation operation(Provider(), true);
    int32_t state = -7;
    EXPECT_TRUE(Provider().GetDirStatus(InWc("level1/level2"), state));
    EXPECT_EQ(state, 1);
    EXPECT_EQ(Written("Checking connection to SVNURL :" + ProjectUrl() + "/level1/level2"), 1u);

    EXPECT_TRUE(Provider().GetDirStatus(InWc("level1/elsewhere"), state));
    EXPECT_EQ(state, 0);
    // A versioned folder is checked below the folder above it.
    EXPECT_TRUE(Provider().GetDirStatus(InWc("sub"), state));
    EXPECT_EQ(state, 1);

    state = -7;
    EXPECT_FALSE(Provider().GetDirStatus(Folder() + "/outside/deeper", state));
    EXPECT_EQ(state, -1);
}

}  // namespace
}  // namespace harbrook::provider::testing
