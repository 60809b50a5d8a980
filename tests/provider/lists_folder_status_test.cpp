// The folder status cache: which stored name answers a spelling, that a
// folder is read once and kept until the session cache forgets it, and what
// a client that cannot be made leaves.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <mutex>
#include <optional>
#include <string>

#include "lists_fixture.h"
#include "provider/folder_status_cache.h"

namespace harbrook::provider::testing {
namespace {

class FolderStatus : public ListsTest {
  protected:
    // The project's folder status cache (inside an operation).
    infra::RefPtr<CFolderStatusCache> Cache() {
        const std::lock_guard guard(ProviderLock());
        CSessionCache* cache = ActiveCache(ProjectUrl());
        EXPECT_NE(cache, nullptr);
        return cache != nullptr ? cache->FolderStatus() : infra::RefPtr<CFolderStatusCache>();
    }

    static std::optional<std::string> Stored(CFolderStatusCache& cache, const std::string& path) {
        std::string name;
        if (!cache.GetStoredName(path, name)) return std::nullopt;
        return name;
    }

    // The repository renames ReadMe.txt to README.txt and the working copy
    // follows, behind the provider's back.
    void RenameReadMeBehindItsBack() {
        Alice({"move", "-q", InOther("ReadMe.txt"), InOther("README.txt")});
        Alice({"commit", "-q", "-m", "renamed", OtherCopy()});
        Alice({"update", "-q", WorkingCopy()});
    }

    void ForgetFolder(const std::string& folder) {
        const std::lock_guard guard(ProviderLock());
        ActiveCache(ProjectUrl())->ForgetFolder(folder);
    }
};

TEST_F(FolderStatus, VersionedNamesComeFirstThenTheExactSpelling) {
    // a.txt is versioned; A.txt and Extra.log only lie on disk.
    WriteFile(InWc("A.txt"), "twin\n");
    WriteFile(InWc("Extra.log"), "log\n");
    const Operation operation(Provider());
    const auto cache = Cache();
    ASSERT_TRUE(cache);

    struct Case {
        const char* asked;
        std::optional<std::string> stored;
    };
    for (const Case& c : {Case{"a.txt", "a.txt"}, Case{"A.txt", "a.txt"}, Case{"A.TXT", "a.txt"},
                          Case{"extra.LOG", "Extra.log"}, Case{"SUB", "sub"},
                          Case{"readme.txt", "ReadMe.txt"}, Case{"none.txt", std::nullopt}}) {
        EXPECT_EQ(Stored(*cache, InWc(c.asked)), c.stored) << c.asked;
    }
    // A folder that is not a working-copy folder lists nothing.
    ASSERT_TRUE(infra::PathParts(InWc("loose")).CreateFolders());
    WriteFile(InWc("loose/File.txt"), "x\n");
    EXPECT_EQ(Stored(*cache, InWc("loose/file.txt")), std::nullopt);
}

TEST_F(FolderStatus, AFolderIsReadOnceAndAgainAfterItWasForgotten) {
    const Operation operation(Provider());
    const auto cache = Cache();
    ASSERT_TRUE(cache);
    EXPECT_EQ(Stored(*cache, InWc("readme.txt")), "ReadMe.txt");

    RenameReadMeBehindItsBack();
    EXPECT_EQ(Stored(*cache, InWc("readme.txt")), "ReadMe.txt");  // kept

    ForgetFolder(InWc("sub"));  // another folder
    EXPECT_EQ(Stored(*cache, InWc("readme.txt")), "ReadMe.txt");
    ForgetFolder(WorkingCopy() + "/");  // any form of the folder
    EXPECT_EQ(Stored(*cache, InWc("readme.txt")), "README.txt");
}

TEST_F(FolderStatus, ANewBurstReadsAgain) {
    {
        const Operation operation(Provider());
        const auto cache = Cache();
        ASSERT_TRUE(cache);
        EXPECT_EQ(Stored(*cache, InWc("readme.txt")), "ReadMe.txt");
    }
    RenameReadMeBehindItsBack();
    EndBurst();
    const Operation operation(Provider());
    const auto cache = Cache();
    ASSERT_TRUE(cache);
    EXPECT_EQ(Stored(*cache, InWc("readme.txt")), "README.txt");
}

TEST_F(FolderStatus, AClientThatCannotBeMadeLeavesTheFolderEmptyUntilItIsForgotten) {
    const Operation operation(Provider());
    const auto cache = Cache();
    ASSERT_TRUE(cache);
    ASSERT_NE(getenv("HARBROOK_COMPONENT"), nullptr);
    const std::string component = getenv("HARBROOK_COMPONENT");
    setenv("HARBROOK_COMPONENT", (Folder() + "/no-such-component.so").c_str(), 1);
    SetLastErrorText("");
    EXPECT_EQ(Stored(*cache, InWc("readme.txt")), std::nullopt);
    EXPECT_EQ(LastErrorText(), "Cannot create SVNClient");

    setenv("HARBROOK_COMPONENT", component.c_str(), 1);
    EXPECT_EQ(Stored(*cache, InWc("readme.txt")), std::nullopt);  // kept empty
    ForgetFolder(WorkingCopy());
    EXPECT_EQ(Stored(*cache, InWc("readme.txt")), "ReadMe.txt");
}

}  // namespace
}  // namespace harbrook::provider::testing
