// The files of a project folder for the IDE: one level with sub-folders
// (fetched once per burst, never the IDE's binding files), or every file
// below the folder; nothing while the repository is away.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists_fixture.h"
#include "provider/last_error.h"

namespace harbrook::provider::testing {
namespace {

class FolderFiles : public ListsTest {
  protected:
    std::vector<std::string> InWcAll(const std::vector<std::string>& names) const {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(InWc(name));
        return paths;
    }

    static size_t Fetches(const std::string& folder) {
        return Written("Fetching file list for: " + folder);
    }
};

TEST_F(FolderFiles, OneLevelListsFilesAndSubFoldersButNoBindingFile) {
    // The repository's names, not the working copy's: it has not seen Later.txt.
    CommitNewFromOther({"Later.txt"});
    const Operation operation(Provider(), true);
    std::vector<std::string> files;
    ASSERT_TRUE(Provider().ListFolderFiles(WorkingCopy(), files, true, false));
    EXPECT_EQ(Sorted(files), Sorted(InWcAll({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "Docs/",
                                             "Later.txt", "ReadMe.txt", "sub/"})));
    EXPECT_EQ(Fetches(WorkingCopy()), 1u);

    // Sub-folders too, in any path form.
    std::vector<std::string> subFiles;
    ASSERT_TRUE(Provider().ListFolderFiles(InWc("sub") + "/", subFiles, true, false));
    EXPECT_EQ(Sorted(subFiles), Sorted(InWcAll({"sub/deeper/", "sub/x.txt"})));
}

TEST_F(FolderFiles, WithoutFetchOnlyWhatThisBurstLoadedIsListed) {
    const Operation operation(Provider(), true);
    std::vector<std::string> files{"kept"};
    ASSERT_TRUE(Provider().ListFolderFiles(WorkingCopy(), files, false, false));
    EXPECT_EQ(files, std::vector<std::string>{"kept"});

    std::vector<std::string> fetched;
    ASSERT_TRUE(Provider().ListFolderFiles(WorkingCopy(), fetched, true, false));
    ASSERT_TRUE(Provider().ListFolderFiles(WorkingCopy(), files, false, false));
    fetched.insert(fetched.begin(), "kept");
    EXPECT_EQ(files, fetched);
    // Fetching again in the same burst asks nothing.
    ASSERT_TRUE(Provider().ListFolderFiles(WorkingCopy(), files, true, false));
    EXPECT_EQ(Fetches(WorkingCopy()), 1u);
}

TEST_F(FolderFiles, RecursiveListsTheFilesOfAllDepthsAndNoFolders) {
    const Operation operation(Provider(), true);
    std::vector<std::string> files;
    ASSERT_TRUE(Provider().ListFolderFiles(WorkingCopy(), files, false, true));
    EXPECT_EQ(Sorted(files),
              Sorted(InWcAll({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "Project.vsscc",
                              "ReadMe.txt", "sub/x.txt", "sub/deeper/y.txt"})));
    EXPECT_EQ(Fetches(WorkingCopy()), 1u);

    // A local folder the repository does not have lists nothing.
    ASSERT_TRUE(infra::PathParts(InWc("local")).CreateFolders());
    std::vector<std::string> none;
    EXPECT_TRUE(Provider().ListFolderFiles(InWc("local"), none, true, true));
    EXPECT_TRUE(none.empty()) << ::testing::PrintToString(none);
}

TEST_F(FolderFiles, OfflineNothingIsListed) {
    Server().Stop();
    const Operation operation(Provider(), true);
    for (const bool recursive : {false, true}) {
        std::vector<std::string> files;
        EXPECT_FALSE(Provider().ListFolderFiles(WorkingCopy(), files, true, recursive));
        EXPECT_EQ(LastErrorText(), "Not available offline");
        EXPECT_TRUE(files.empty());
    }
    EXPECT_EQ(Fetches(WorkingCopy()), 0u);
}

}  // namespace
}  // namespace harbrook::provider::testing
