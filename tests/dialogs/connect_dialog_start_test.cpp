// What the connect dialog shows when it opens: the known lists, a URL split
// at a known root, the local path and revision as the caller allows them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connect_dialog_fixture.h"
#include "ui/combo_box.h"
#include "ui/edit.h"

namespace harbrook::dialogs::testing {
namespace {

using StartTest = ConnectDialogTest;

// Collects each item's text in list order, so that whole lists can be compared in one check.
std::vector<std::string> Items(const ui::ComboBox& box) {
    std::vector<std::string> items;
    for (int i = 0; i < box.GetCount(); ++i) items.push_back(box.GetLBText(i));
    return items;
}

// With roots stored and no URL given, the URL box lists the roots in stored order, selects index 0
// and shows that root's text. selected starts at -2, a value no check expects, so the test fails
// if the look step never ran.
TEST_F(StartTest, KnownRootsFillTheListAndTheFirstIsTakenForAnEmptyUrl) {
    SetKnownLists({"svn://one/repo", "svn://two/repo"}, {"app", "lib"});
    CConnectDialog dialog(Provider());
    std::vector<std::string> roots;
    std::vector<std::string> modules;
    int selected = -2;
    std::string shownUrl;
    EXPECT_EQ(
        Run(dialog, {UserAction::Custom("look",
                                        [&](ui::Dialog& d) {
                                            const auto& urlBox = d.Item<ui::ComboBox>(kConnectUrl);
                                            roots = Items(urlBox);
                                            selected = urlBox.GetCurSel();
                                            modules = Items(d.Item<ui::ComboBox>(kConnectModule));
                                        }),
                     Read(kConnectUrl, shownUrl), UserAction::Cancel()}),
        ui::IDCANCEL);
    EXPECT_EQ(roots, (std::vector<std::string>{"svn://one/repo", "svn://two/repo"}));
    EXPECT_EQ(modules, (std::vector<std::string>{"app", "lib"}));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(shownUrl, "svn://one/repo");

    // A URL given keeps its place.
    CConnectDialog given(Provider());
    // A URL set before the dialog opens is shown in place of the first known root.
    given.url = "svn://three/repo";
    EXPECT_EQ(Run(given, {Read(kConnectUrl, shownUrl), UserAction::Cancel()}), ui::IDCANCEL);
    EXPECT_EQ(shownUrl, "svn://three/repo");
}

// The dialog splits the given URL at the longest known root only when the module is empty, and
// moves the rest into the module box. A URL under no known root stays whole with an empty module.
TEST_F(StartTest, AUrlWithoutModuleIsSplitAtTheLongestKnownRoot) {
    SetKnownLists({"svn://h/repo", "svn://h/repo/sub"}, {});
    struct Case {
        std::string url;
        std::string module;
        std::string shownUrl;
        std::string shownModule;
    };
    for (const Case& c : {
             Case{"svn://h/repo/sub/app/x", "", "svn://h/repo/sub", "app/x"},
             Case{"svn://h/repo/app", "", "svn://h/repo", "app"},
             // A module given leaves the URL alone.
             Case{"svn://h/repo/sub/app", "mine", "svn://h/repo/sub/app", "mine"},
             Case{"svn://elsewhere/x", "", "svn://elsewhere/x", ""},
         }) {
        SCOPED_TRACE(c.url);
        CConnectDialog dialog(Provider());
        dialog.url = c.url;
        dialog.module = c.module;
        std::string url;
        std::string module;
        EXPECT_EQ(Run(dialog,
                      {Read(kConnectUrl, url), Read(kConnectModule, module), UserAction::Cancel()}),
                  ui::IDCANCEL);
        EXPECT_EQ(url, c.shownUrl);
        EXPECT_EQ(module, c.shownModule);
    }
}

// The two cases cross the flags so that each control is tied to its own flag. allowChangeLocalPath
// alone decides whether the path edit is writable and Browse is enabled. revisionChoiceEnabled
// alone decides whether the revision field is enabled. The given revision "42" is shown either
// way.
TEST_F(StartTest, TheCallerDecidesWhetherLocalPathAndRevisionMayChange) {
    struct Case {
        bool allowChange;
        bool revisionChoice;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.allowChange);
        CConnectDialog dialog(Provider());
        dialog.url = RepositoryUrl();
        dialog.module = "Project";
        dialog.localPath = "/w";
        dialog.allowChangeLocalPath = c.allowChange;
        dialog.revisionChoiceEnabled = c.revisionChoice;
        dialog.options.revision = "42";
        // Each starting value is the opposite of what the first case expects, so a look step that
        // never ran fails the checks.
        bool readOnly = false;
        bool browseEnabled = true;
        bool revisionEnabled = false;
        std::string startPath;
        std::string localPath;
        std::string revision;
        EXPECT_EQ(
            Run(dialog, {UserAction::Custom(
                             "look",
                             [&](ui::Dialog& d) {
                                 readOnly = d.Item<ui::Edit>(kConnectLocalPath).IsReadOnly();
                                 browseEnabled = d.FindControl(kConnectLocalBrowse)->IsEnabled();
                                 revisionEnabled = d.FindControl(kConnectRevision)->IsEnabled();
                             }),
                         Read(kConnectLocalPath, startPath), Read(kConnectRevision, revision),
                         // Without the flag, a new module leaves the path alone.
                         UserAction::Type(kConnectModule, "Other"),
                         Read(kConnectLocalPath, localPath), UserAction::Cancel()}),
            ui::IDCANCEL);
        EXPECT_EQ(readOnly, !c.allowChange);
        EXPECT_EQ(browseEnabled, c.allowChange);
        EXPECT_EQ(revisionEnabled, c.revisionChoice);
        EXPECT_EQ(revision, "42");
        // With the flag the module is the last part of the path, and stays so.
        EXPECT_EQ(startPath, c.allowChange ? "/w/Project" : "/w");
        EXPECT_EQ(localPath, c.allowChange ? "/w/Other" : "/w");
    }
}

TEST_F(StartTest, CaptionHelpAndUserNameAreShown) {
    ASSERT_TRUE(Provider().SetUserName("alice"));
    CConnectDialog dialog(Provider());
    std::string user;
    EXPECT_EQ(Run(dialog, {Read(kConnectUserName, user), UserAction::Cancel()}), ui::IDCANCEL);
    EXPECT_EQ(user, "alice");
    const auto dialogs = Shown(ui::TranscriptEntry::Kind::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    // Each view line is joined with a newline, so text from neighbouring lines cannot run together
    // into a false match.
    const std::string view = [&] {
        std::string all;
        for (const auto& line : dialogs[0].view) all += line + "\n";
        return all;
    }();
    EXPECT_NE(view.find("\"Select SVNURL, module and local path\""), std::string::npos) << view;
    EXPECT_NE(view.find("svn://svn.example.org/"), std::string::npos) << view;
    EXPECT_NE(view.find("\"Status unknown\""), std::string::npos) << view;
}

}  // namespace
}  // namespace harbrook::dialogs::testing
