// Repository listings: the entry tree of the repository browser (at the
// project's default revision) and the plain listing of SccPopulateDirList
// (always the youngest revision), each checked against `svn list`.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists_fixture.h"
#include "provider/last_error.h"

namespace harbrook::provider::testing {
namespace {

// The tree back in the listing's form, depth first: "sub/", "sub/x.txt".
// Fails the test when a node's name holds a "/" or a file has children.
void Flatten(const UrlEntryTree& tree, const std::string& base, std::vector<std::string>& out) {
    for (const UrlEntryNode& node : tree) {
        EXPECT_EQ(node.name.find('/'), std::string::npos) << node.name;
        EXPECT_FALSE(node.name.empty());
        if (!node.isFolder) {
            EXPECT_TRUE(node.children.empty()) << node.name;
            out.push_back(base + node.name);
            continue;
        }
        out.push_back(base + node.name + "/");
        Flatten(node.children, base + node.name + "/", out);
    }
}

std::vector<std::string> Flattened(const UrlEntryTree& tree) {
    std::vector<std::string> out;
    Flatten(tree, "", out);
    return out;
}

class UrlEntries : public ListsTest {};

TEST_F(UrlEntries, TheTreeHoldsWhatTheRepositoryListsInItsOrder) {
    for (const bool recursive : {false, true}) {
        UrlEntryTree tree;
        ASSERT_TRUE(Provider().ListURLEntries(ProjectUrl(), tree, recursive));
        std::vector<std::string> arguments{ProjectUrl()};
        if (recursive) arguments.push_back("-R");
        EXPECT_EQ(Flattened(tree), SvnList(arguments)) << "recursive " << recursive;
    }
    // The nesting itself: sub holds deeper, which holds y.txt.
    UrlEntryTree tree;
    ASSERT_TRUE(Provider().ListURLEntries(ProjectUrl(), tree, true));
    const UrlEntryNode* sub = nullptr;
    for (const UrlEntryNode& node : tree) {
        if (node.name == "sub") sub = &node;
    }
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->isFolder);
    ASSERT_EQ(sub->children.size(), 2u);
    EXPECT_EQ(sub->children[0].name, "deeper");
    ASSERT_EQ(sub->children[0].children.size(), 1u);
    EXPECT_EQ(sub->children[0].children[0].name, "y.txt");
    EXPECT_FALSE(sub->children[0].children[0].isFolder);
}

TEST_F(UrlEntries, TheTreeIsOfTheDefaultRevision) {
    ASSERT_TRUE(Provider().SetDefaultRevision("1"));
    UrlEntryTree tree;
    ASSERT_TRUE(Provider().ListURLEntries(ProjectUrl(), tree, true));
    EXPECT_EQ(Flattened(tree), SvnList({"-R", "-r", "1", ProjectUrl() + "@1"}));
    EXPECT_NE(Flattened(tree), SvnList({"-R", ProjectUrl()}));  // HEAD has more
}

TEST_F(UrlEntries, PopulateDirListAppendsTheYoungestListingOfAUrlOrAWorkingCopyFolder) {
    CommitNewFromOther({"Later.txt"});   // the working copy stays behind
    Provider().SetDefaultRevision("1");  // not used here
    struct Case {
        std::string target;
        bool recursive;
    };
    for (const Case& c : {Case{ProjectUrl(), false}, Case{ProjectUrl(), true},
                          Case{WorkingCopy(), false}, Case{InWc("sub"), true}}) {
        std::vector<std::string> entries{"kept"};
        ASSERT_TRUE(Provider().PopulateDirList(c.target, entries, c.recursive)) << c.target;
        std::vector<std::string> expected{"kept"};
        std::vector<std::string> arguments{"-r", "HEAD", c.target};
        if (c.recursive) arguments.push_back("-R");
        for (const std::string& line : SvnList(arguments)) expected.push_back(line);
        EXPECT_EQ(entries, expected) << c.target << " recursive " << c.recursive;
    }
}

TEST_F(UrlEntries, AFailedListingIsReportedByTheErrorConvention) {
    UrlEntryTree tree{{false, "old", {}}};
    EXPECT_FALSE(Provider().ListURLEntries(ProjectUrl() + "/missing", tree, false));
    EXPECT_EQ(LastErrorText().rfind("COM.SvnClient.Error, HRESULT=0x", 0), 0u) << LastErrorText();
    EXPECT_EQ(tree.size(), 1u);  // left as it was

    std::vector<std::string> entries;
    SetLastErrorText("");
    EXPECT_FALSE(Provider().PopulateDirList(ProjectUrl() + "/missing", entries, true));
    EXPECT_EQ(LastErrorText().rfind("COM.SvnClient.Error, HRESULT=0x", 0), 0u) << LastErrorText();
    EXPECT_TRUE(entries.empty());
}

}  // namespace
}  // namespace harbrook::provider::testing
