// The history dialog's third tab on a repository made with `svn`: the tree
// read from the graph of the file's URL, read once until "Refresh", and the
// tab left out when the settings say so.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/graph_tree_reading.h"
#include "dialogs/history_actions_fixture.h"
#include "ui/tab_control.h"
#include "ui/tree_view.h"

namespace harbrook::dialogs::testing {
namespace {

using namespace harbrook::resources;
using ui::UserAction;

// Beyond the actions' history (c.c renamed from a.c after its second
// revision, a new a.c):
//   r5, r6  b.txt changed
//   r7      b.txt@5 copied to b-branch.txt
//   r8      b.txt changed
class HistoryDialogGraphTest : public HistoryActionsTest {
  protected:
    // Each Commit is expected to add one revision on top of the base history's r4, so the two
    // writes become r5 and r6, the revisions bGraph lists for b.txt.
    void SetUp() override {
        HistoryActionsTest::SetUp();
        for (const char* text : {"b5\n", "b6\n"}) {
            WriteFile(InProject("b.txt"), text);
            Commit("alice", "b changed");
        }
        // A copy between two URLs commits straight to the repository as r7 and does not change the
        // working copy, so the update after it is needed. The @5 peg takes b.txt as it was at r5,
        // so the graph hangs the copy under the r5 node.
        Svn({"copy", "-q", "-m", "branch", Url("Project/b.txt@5"), Url("Project/b-branch.txt")});
        Svn({"update", "-q", Wc()});
        WriteFile(InProject("b.txt"), "b8\n");
        Commit("alice", "b changed again");
        // Brings the working copy up to r8 as well.
        Svn({"update", "-q", Wc()});
    }

    // How often the whole log of the repository was read.
    size_t RepositoryLogReads() const {
        // Counts text-out lines equal to the message plus the repository root URL, one for each
        // whole-log read. A read of any other URL does not match.
        const auto texts = provider::testing::ProviderTest::TextOutTexts();
        return static_cast<size_t>(
            std::count(texts.begin(), texts.end(), "Getting history for file :" + RootUrl()));
    }

    // What the graph tab shows.
    struct GraphView {
        std::string title;
        std::string url;
        TreeReading tree;
        bool treeShown = false;
        bool listShown = true;
        size_t logReads = 0;
    };
    // Fills into by reference when the action runs, so into must live until the dialog closes.
    // logReads is the count at that moment, not at the end of the test.
    UserAction ReadGraph(GraphView& into) const {
        return Look([this, &into](ui::Dialog& d) {
            into.title = d.Text();
            into.url = d.GetItemText(kHistoryUrl);
            into.tree = ReadTree(d.Item<ui::TreeView>(kHistoryGraph));
            into.treeShown = d.FindControl(kHistoryGraph)->IsVisible();
            into.listShown = d.FindControl(kHistoryRevisions)->IsVisible();
            into.logReads = RepositoryLogReads();
        });
    }
};

// Tab 2 is the graph. Leaving it for tabs 0 and 1 and coming back must not read the log again.
// Each Refresh reads it once more, even for a URL that names nothing.
TEST_F(HistoryDialogGraphTest, TheGraphTabIsReadOnceUntilRefresh) {
    const std::string bGraph =
        "origin [1] /Project/b.txt\n"
        "  revision [5] /Project/b.txt\n"
        "    copy [7] /Project/b-branch.txt\n"
        "    latest [8] /Project/b.txt\n";
    // c.c's graph runs back through a.c: the r3 rename shows as a deletion of a.c and a copy to
    // c.c, both at r3.
    const std::string cGraph =
        "origin [1] /Project/a.c\n"
        "  revision [2] /Project/a.c\n"
        "    deleted [3] /Project/a.c\n"
        "    copy [3] /Project/c.c\n"
        "      latest [4] /Project/c.c\n";
    // Starts at 99 so the check below fails if the first look never runs. That look must see zero,
    // because opening the dialog on the file log reads no repository log.
    size_t readsBefore = 99;
    GraphView first;
    GraphView again;
    GraphView refreshed;
    GraphView none;
    RunHistoryDialog(
        InProject("b.txt"),
        {Look([&](ui::Dialog&) { readsBefore = RepositoryLogReads(); }),
         UserAction::Select(kHistoryTabs, 2), ReadGraph(first), UserAction::Select(kHistoryTabs, 0),
         UserAction::Select(kHistoryTabs, 1), UserAction::Select(kHistoryTabs, 2), ReadGraph(again),
         UserAction::Type(kHistoryUrl, Url("Project/c.c") + " /"),
         UserAction::Click(kHistoryRefresh), ReadGraph(refreshed),
         UserAction::Type(kHistoryUrl, Url("Project/never.c")), UserAction::Click(kHistoryRefresh),
         ReadGraph(none), UserAction::Close()});

    EXPECT_EQ(readsBefore, 0u);
    EXPECT_EQ(first.title, "Repository graph");
    EXPECT_EQ(first.url, Url("Project/b.txt"));
    EXPECT_EQ(first.tree.dump, bGraph);
    EXPECT_TRUE(first.tree.allExpanded);
    EXPECT_TRUE(first.treeShown);
    EXPECT_FALSE(first.listShown);
    EXPECT_EQ(first.logReads, 1u);

    EXPECT_EQ(again.tree.dump, bGraph);
    EXPECT_EQ(again.logReads, 1u);

    // The typed text ended in " /"; the shown URL is the one that was read, without it.
    EXPECT_EQ(refreshed.url, Url("Project/c.c"));
    EXPECT_EQ(refreshed.tree.dump, cGraph);
    EXPECT_TRUE(refreshed.tree.allExpanded);
    EXPECT_EQ(refreshed.logReads, 2u);

    // One item, whatever its image.
    EXPECT_EQ(none.tree.dump.substr(none.tree.dump.find(' ') + 1), "Not available\n");
    // The third read: a URL that names no file still costs one log read.
    EXPECT_EQ(none.logReads, 3u);
    // On failure the message shows the first box's line.
    EXPECT_TRUE(Boxes().empty()) << Boxes().front().Line();
}

// "0" keeps the graph tab third and "1" leaves it out; the other two tabs are there in both cases.
TEST_F(HistoryDialogGraphTest, TheSettingLeavesTheTabOut) {
    struct Case {
        const char* value;
        std::vector<std::string> tabs;
    };
    const std::vector<Case> cases = {
        {"0", {"File log", "Project history", "Repository graph"}},
        {"1", {"File log", "Project history"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // ASSERT stops the case if the setting is refused, since the dialog would then show the
        // tabs of the previous setting.
        ASSERT_TRUE(Provider().SetSetting("/SVN/NOTSHOWGRAF", c.value));
        std::vector<std::string> tabs;
        RunHistoryDialog(InProject("b.txt"), {Look([&](ui::Dialog& d) {
                                                  const auto& strip =
                                                      d.Item<ui::TabControl>(kHistoryTabs);
                                                  for (int i = 0; i < strip.GetItemCount(); ++i) {
                                                      tabs.push_back(strip.GetItemText(i));
                                                  }
                                              }),
                                              UserAction::Close()});
        EXPECT_EQ(tabs, c.tabs);
    }
    // Counted over both runs: opening the dialog and listing its tabs reads no repository log.
    EXPECT_EQ(RepositoryLogReads(), 0u);
}

}  // namespace
}  // namespace harbrook::dialogs::testing
