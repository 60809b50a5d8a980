// The local walk of a folder: its files (and, recursively, those of its
// sub-folders), never the administrative folder's content, never a link
// followed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "infra/path_parts.h"
#include "platform/test_files.h"
#include "provider_fixture.h"

namespace harbrook::provider::testing {
namespace {

using platform::testing::WriteBytes;

class CollectFiles : public ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        root_ = Folder() + "/tree";
        for (const char* folder : {"/.svn/pristine", "/src/deep", "/empty", "/outside"}) {
            ASSERT_TRUE(infra::PathParts(root_ + folder).CreateFolders());
        }
        for (const char* file : {"/top.txt", "/.svn/wc.db", "/.svn/pristine/p.svn-base",
                                 "/src/main.cpp", "/src/deep/Deep.h", "/outside/o.txt"}) {
            WriteBytes(root_ + file, "x");
        }
        // A link to a folder is an entry; following it could loop for ever.
        ASSERT_EQ(symlink((root_ + "/outside").c_str(), (root_ + "/src/link").c_str()), 0);
    }

    std::set<std::string> Under(std::initializer_list<const char*> names) const {
        std::set<std::string> paths;
        for (const char* name : names) paths.insert(root_ + "/" + name);
        return paths;
    }

    std::string root_;
};

TEST_F(CollectFiles, OneLevelOrTheWholeTreeWithoutTheAdministrativeFolder) {
    const ProviderPtr provider = MakeProvider();
    std::set<std::string> files;
    provider->CollectFolderFiles(root_ + "/", files, false);
    EXPECT_EQ(files, Under({"top.txt"}));

    files.clear();
    provider->CollectFolderFiles(root_, files, true);
    EXPECT_EQ(files,
              Under({"top.txt", "src/main.cpp", "src/deep/Deep.h", "src/link", "outside/o.txt"}));
}

}  // namespace
}  // namespace harbrook::provider::testing
