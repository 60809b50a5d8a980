// The repository graph of a real repository, made with `svn`, read through the
// provider from URLs in several spellings and put into a tree view, the tree
// read back.

#include "dialogs/repository_graph_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/svn_sandbox.h"
#include "dialogs/graph_tree_reading.h"
#include "infra/path_parts.h"
#include "provider/provider_fixture.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {
namespace {

using component::testing::Svn;
using component::testing::WriteFile;
using testing::ReadTree;
using testing::TreeReading;

// Three projects, each with its own history:
//   r1     import of alpha/trunk/read me.txt, alpha/branches, beta/trunk/old.c,
//          gamma/trunk/x.c and gamma/branches
//   r2,r3  alpha/trunk/read me.txt changed
//   r4     alpha/trunk@2 copied to "alpha/branches/first try"
//   r5     the branch's read me.txt changed
//   r6     beta/trunk/old.c renamed to "new name.c"
//   r7     gamma/trunk copied to gamma/branches/tmp
//   r8     the branch's x.c changed
//   r9     gamma/branches deleted
class RepositoryGraphTreeTest : public provider::testing::ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        ASSERT_EQ(
            component::testing::RunProgram({"svnadmin", "create", Folder() + "/repo dir"}).exitCode,
            0);
        const std::string import = Folder() + "/import";
        for (const char* folder :
             {"alpha/trunk", "alpha/branches", "beta/trunk", "gamma/trunk", "gamma/branches"}) {
            ASSERT_TRUE(infra::PathParts(import + "/" + folder).CreateFolders());
        }
        WriteFile(import + "/alpha/trunk/read me.txt", "1\n");
        WriteFile(import + "/beta/trunk/old.c", "1\n");
        WriteFile(import + "/gamma/trunk/x.c", "1\n");
        Svn({"import", "-q", "-m", "r1", import, Escaped("")});
        Svn({"checkout", "-q", Escaped(""), Wc("")});

        Commit("alpha/trunk/read me.txt", "2\n");
        Commit("alpha/trunk/read me.txt", "3\n");
        Svn({"copy", "-q", "-m", "r4", Escaped("alpha/trunk@2"),
             Escaped("alpha/branches/first%20try")});
        Commit("alpha/branches/first try/read me.txt", "5\n");
        Svn({"move", "-q", "-m", "r6", Escaped("beta/trunk/old.c"),
             Escaped("beta/trunk/new%20name.c")});
        Svn({"copy", "-q", "-m", "r7", Escaped("gamma/trunk"), Escaped("gamma/branches/tmp")});
        Commit("gamma/branches/tmp/x.c", "8\n");
        Svn({"delete", "-q", "-m", "r9", Escaped("gamma/branches")});

        provider_ = MakeProvider();
    }
    void TearDown() override {
        provider_.Reset();
        ProviderTest::TearDown();
    }

    // The client's spelling.
    std::string Escaped(const std::string& below) const {
        return "file://" + Folder() + "/repo%20dir/" + below;
    }
    // The provider's spelling.
    std::string Decoded(const std::string& below) const {
        return "file://" + Folder() + "/repo dir/" + below;
    }
    std::string Wc(const std::string& below) const { return Folder() + "/wc/" + below; }

    provider::CSccProvider& Provider() { return *provider_; }

  private:
    void Commit(const std::string& file, const std::string& text) {
        Svn({"update", "-q", Wc("")});
        WriteFile(Wc(file), text);
        Svn({"commit", "-q", "-m", "change", Wc("")});
    }

    provider::testing::ProviderPtr provider_;
};

TEST_F(RepositoryGraphTreeTest, ShowsTheGraphOfUrlsInEachSpelling) {
    struct Case {
        std::string url;
        const char* dump;
    };
    const Case cases[] = {
        // Copied from an older revision, changed on both lines afterwards.
        {Decoded("alpha/trunk/read me.txt"),
         "origin [1] /alpha/trunk/read me.txt\n"
         "  revision [2] /alpha/trunk/read me.txt\n"
         "    copy [4] /alpha/branches/first try/read me.txt\n"
         "      latest [5] /alpha/branches/first try/read me.txt\n"
         "    latest [3] /alpha/trunk/read me.txt\n"},
        // Renamed: the new name copied from the old, the old deleted.
        {"file://LOCALHOST" + Folder() + "/repo%20dir/beta/trunk/new%20name.c",
         "origin [1] /beta/trunk/old.c\n"
         "  revision [5] /beta/trunk/old.c\n"
         "    copy [6] /beta/trunk/new name.c\n"
         "    deleted [6] /beta/trunk/old.c\n"},
        // The branch's parent folder deleted after a change on the branch.
        {Escaped("gamma/trunk/x.c"),
         "origin [1] /gamma/trunk/x.c\n"
         "  revision [6] /gamma/trunk/x.c\n"
         "    copy [7] /gamma/branches/tmp/x.c\n"
         "      revision [8] /gamma/branches/tmp/x.c\n"
         "        deleted [9] /gamma/branches/tmp/x.c\n"},
    };
    for (const Case& c : cases) {
        const auto root = LoadRepositoryGraph(Provider(), c.url);
        ASSERT_NE(root, nullptr) << c.url << ": " << provider::LastErrorText();
        EXPECT_EQ(FormatGraph(*root), c.dump) << c.url;

        ui::TreeView tree;
        tree.InsertItem("left from before");
        FillGraphTree(tree, root.get());
        const TreeReading reading = ReadTree(tree);
        EXPECT_EQ(reading.dump, c.dump) << c.url;
        EXPECT_TRUE(reading.allExpanded) << c.url;
    }
}

TEST_F(RepositoryGraphTreeTest, ShowsNotAvailableWithoutAGraph) {
    // Below the root but never in the log; and no repository at all.
    for (const std::string& url :
         {Decoded("alpha/trunk/nothing.txt"), "file://" + Folder() + "/no repo/a.c"}) {
        const auto root = LoadRepositoryGraph(Provider(), url);
        EXPECT_EQ(root, nullptr) << url;

        ui::TreeView tree;
        FillGraphTree(tree,
                      LoadRepositoryGraph(Provider(), Decoded("alpha/trunk/read me.txt")).get());
        FillGraphTree(tree, root.get());
        ASSERT_EQ(tree.GetCount(), 1) << url;
        EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "Not available");
    }
}

TEST(RepositoryGraphImagesTest, HoldTheIconOfEachKindInKindOrder) {
    EXPECT_EQ(GraphImages().icons, (std::vector<int>{1045, 1040, 1041, 1044, 1043, 1046}));
}

}  // namespace
}  // namespace harbrook::dialogs
