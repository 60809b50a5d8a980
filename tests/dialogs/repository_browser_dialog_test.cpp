// The repository browser over a real repository: the order of its entries,
// the initial path, the three forms of a choice, listings at a revision and
// the provider's default revision around them, and a folder that cannot be
// listed. `svn ls` is the witness of what the repository holds.

#include "dialogs/repository_browser_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "component/svn_sandbox.h"
#include "infra/path_parts.h"
#include "provider/provider_fixture.h"
#include "resources/repository_browser_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"
#include "ui/tree_view.h"
#include "ui/user_action.h"

namespace harbrook::dialogs {

// For the failure messages of the checks below.
void PrintTo(const BrowseResult& r, std::ostream* out) {
    *out << "{" << r.folderPath << ", " << r.fullPath << "}";
}

namespace {

using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::WriteFile;
using namespace harbrook::resources;
using ui::UserAction;

// The caption of the box a failed folder listing shows, also the text used to answer that box.
constexpr char kFolderError[] = "Error retrieving folder content";

// Revision 1 holds the tree below; revision 2 adds "later/" and removes
// "zoo.h".
class RepositoryBrowserTest : public provider::testing::ProviderTest {
  protected:
    // Each of the two remote commands commits on its own, so revision 1 still has zoo.h and lacks
    // later/, while HEAD has later/ and no zoo.h.
    void SetUp() override {
        ProviderTest::SetUp();
        ASSERT_EQ(RunProgram({"svnadmin", "create", Folder() + "/repo"}).exitCode, 0);
        const std::string import = Folder() + "/import";
        // The names mix case, a blank and non-ASCII bytes; CreateFolders also makes alpha for
        // alpha/b.
        for (const char* folder : {"alpha/b", "Zeta", "Beta dir", "\xC3\x84rger"}) {
            ASSERT_TRUE(infra::PathParts(import + "/" + folder).CreateFolders());
        }
        // Names such as Apple.c, a.txt and D.txt differ in case, so the order checks can tell
        // case-ignoring order from byte order.
        for (const char* file :
             {"Apple.c", "readme", "zoo.h", "alpha/b/c", "alpha/b/D.txt", "alpha/b/a.txt",
              "Beta dir/na\xC3\xAFve file.txt", "\xC3\x84rger/\xC3\x96lfa\xC3\x9F"}) {
            WriteFile(import + "/" + file, "x\n");
        }
        Svn({"import", "-q", "-m", "initial", import, Url()});
        Svn({"mkdir", "-q", "-m", "second", Url() + "/later"});
        Svn({"rm", "-q", "-m", "second", Url() + "/zoo.h"});
        provider_ = MakeProvider();
    }
    void TearDown() override {
        provider_.Reset();
        ProviderTest::TearDown();
    }

    std::string Url() const { return "file://" + Folder() + "/repo"; }
    provider::CSccProvider& Provider() { return *provider_; }

    // BrowseRepository returns nullopt when the dialog is cancelled; an empty initial path and
    // "HEAD" are the defaults for most tests.
    std::optional<BrowseResult> Browse(std::vector<UserAction> actions,
                                       const std::string& initialPath = {},
                                       const std::string& revision = "HEAD") {
        Host().OnDialog(kRepositoryBrowserDialogId, std::move(actions));
        auto result = BrowseRepository(Provider(), Url(), initialPath, revision, 0);
        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
        return result;
    }

    // GetDefaultRevision fills an out parameter; the tests use it to see whether the browser left
    // the provider's setting as it was.
    std::string DefaultRevision() {
        std::string revision;
        Provider().GetDefaultRevision(revision);
        return revision;
    }

  private:
    provider::testing::ProviderPtr provider_;
};

UserAction Look(std::function<void(ui::Dialog&)> look) {
    return UserAction::Custom("look", std::move(look));
}

const ui::TreeView& Tree(ui::Dialog& d) {
    return d.Item<ui::TreeView>(kRepositoryBrowserTree);
}

// The entries under `item` as `svn ls` writes them: folders end with "/".
std::vector<std::string> Entries(const ui::TreeView& tree, ui::TreeItem item) {
    std::vector<std::string> names;
    for (const ui::TreeItem child : tree.Children(item)) {
        const bool folder = tree.GetItemImage(child) == 0;
        names.push_back(tree.GetItemText(child) + (folder ? "/" : ""));
        EXPECT_EQ(tree.GetItemSelectedImage(child), folder ? 1 : 2) << names.back();
    }
    return names;
}

// getline drops each "\n", so "alpha/\nApple.c\n" gives two names and no empty trailing entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Byte order, used only so a comparison with `svn ls` does not depend on either side's order.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(RepositoryBrowserTest, FoldersComeBeforeFilesEachInNameOrderIgnoringCase) {
    std::vector<std::string> top;
    std::vector<std::string> inB;
    std::string caption;
    std::vector<int> icons;
    ui::TreeItem placeholder = 0;
    std::string placeholderText;
    EXPECT_EQ(
        Browse({Look([&](ui::Dialog& d) {
                    caption = d.Text();
                    icons = Tree(d).GetImageList().icons;
                    top = Entries(Tree(d), ui::TVI_ROOT);
                    const ui::TreeItem alpha = Tree(d).FindPath("alpha");
                    // Before alpha is expanded its only child is a placeholder; its text is
                    // checked below.
                    placeholder = Tree(d).GetChildItem(alpha);
                    placeholderText = Tree(d).GetItemText(placeholder);
                }),
                UserAction::TreeExpand(kRepositoryBrowserTree, "alpha"),
                UserAction::TreeExpand(kRepositoryBrowserTree, "alpha/b"), Look([&](ui::Dialog& d) {
                    inB = Entries(Tree(d), Tree(d).FindPath("alpha/b"));
                    // Expanding alpha replaced the placeholder with the real entries, so its
                    // handle no longer exists.
                    EXPECT_FALSE(Tree(d).Exists(placeholder));
                }),
                UserAction::Cancel()}),
        std::nullopt);
    EXPECT_EQ(caption, "Select desired module or project file");
    EXPECT_EQ(icons, (std::vector<int>{1016, 1017, 1018}));
    EXPECT_EQ(placeholderText, "fetching folder...");
    // Byte order would put "Beta dir/" and "Zeta/" before "alpha/"; ignoring case gives alpha,
    // Beta dir, later, Zeta, with the non-ASCII name after them and files only after all folders.
    EXPECT_EQ(top, (std::vector<std::string>{"alpha/", "Beta dir/", "later/", "Zeta/",
                                             "\xC3\x84rger/", "Apple.c", "readme"}));
    // Byte order would put "D.txt" first; ignoring case it sorts after "c".
    EXPECT_EQ(inB, (std::vector<std::string>{"a.txt", "c", "D.txt"}));
    // The same names as the repository's own listing.
    EXPECT_EQ(Sorted(top), Sorted(Lines(Svn({"ls", Url()}))));
}

// folderPath has no leading "/", fullPath does; a chosen file gives its parent folder, so
// alpha/b/c gives {"alpha/b", "/alpha/b/c"} and a top-level file gives an empty folder path.
TEST_F(RepositoryBrowserTest, AChoiceGivesItsFolderPathAndFullPath) {
    struct Case {
        const char* name;
        std::vector<UserAction> actions;
        std::string initialPath;
        BrowseResult expected;
    };
    const int tree = kRepositoryBrowserTree;
    const std::vector<Case> cases = {
        {"folder two levels down",
         {UserAction::TreeExpand(tree, "alpha"), UserAction::TreeSelect(tree, "alpha/b"),
          UserAction::Ok()},
         "",
         {"alpha/b", "/alpha/b"}},
        {"file in it",
         {UserAction::TreeExpand(tree, "alpha"), UserAction::TreeExpand(tree, "alpha/b"),
          UserAction::TreeSelect(tree, "alpha/b/c"), UserAction::Ok()},
         "",
         {"alpha/b", "/alpha/b/c"}},
        {"top-level file",
         {UserAction::TreeSelect(tree, "readme"), UserAction::Ok()},
         "",
         {"", "/readme"}},
        {"top-level folder",
         {UserAction::TreeSelect(tree, "Zeta"), UserAction::Ok()},
         "",
         {"Zeta", "/Zeta"}},
        // Spelt as a Windows user may type it: the repository's spelling comes back.
        {"initial folder path", {UserAction::Ok()}, "ALPHA\\B", {"alpha/b", "/alpha/b"}},
        {"initial file path", {UserAction::Ok()}, "\\Alpha\\b\\C", {"alpha/b", "/alpha/b/c"}},
        {"blank and non-ASCII names",
         {UserAction::TreeExpand(tree, "Beta dir"),
          UserAction::TreeSelect(tree, "Beta dir/na\xC3\xAFve file.txt"), UserAction::Ok()},
         "",
         {"Beta dir", "/Beta dir/na\xC3\xAFve file.txt"}},
        {"non-ASCII folder by initial path in other case",
         {UserAction::Ok()},
         "\xC3\xA4rger/\xC3\xB6LFA\xC3\x9F",
         {"\xC3\x84rger", "/\xC3\x84rger/\xC3\x96lfa\xC3\x9F"}},
    };
    // Each case opens a fresh browser on the same provider and repository.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Browse(c.actions, c.initialPath), c.expected);
    }
    // No choice in any case raised a message box.
    EXPECT_TRUE(Boxes().empty());
}

// "Alpha\B\nothing\c" opens alpha and alpha/b and selects alpha/b; "nothing" is not there, so the
// walk stops and c is never reached; Zeta stays closed.
TEST_F(RepositoryBrowserTest, TheInitialPathOpensEachFolderOnTheWayAndStopsAtAMissingPart) {
    std::vector<std::string> opened;
    std::string selected;
    std::vector<std::string> inB;
    EXPECT_EQ(Browse({Look([&](ui::Dialog& d) {
                          const auto& t = Tree(d);
                          selected = t.PathOf(t.GetSelectedItem());
                          for (const char* path : {"alpha", "alpha/b", "Zeta"}) {
                              if (t.IsExpanded(t.FindPath(path))) opened.push_back(path);
                          }
                          inB = Entries(t, t.FindPath("alpha/b"));
                      }),
                      UserAction::Cancel()},
                     "Alpha\\B\\nothing\\c"),
              std::nullopt);
    EXPECT_EQ(selected, "alpha/b");
    EXPECT_EQ(opened, (std::vector<std::string>{"alpha", "alpha/b"}));
    EXPECT_EQ(inB, (std::vector<std::string>{"a.txt", "c", "D.txt"}));
}

TEST_F(RepositoryBrowserTest, ARevisionListsWhatTheRepositoryHeldThen) {
    // BASE is set so the check can show the listing at revision 1 does not leave "1" behind as the
    // provider's revision.
    ASSERT_TRUE(Provider().SetDefaultRevision("BASE"));
    std::vector<std::string> top;
    std::vector<std::string> inAlpha;
    std::vector<std::string> revisionsSeen;
    const auto chosen =
        Browse({Look([&](ui::Dialog& d) {
                    top = Entries(Tree(d), ui::TVI_ROOT);
                    // Read from inside the dialog, after a listing has already run.
                    revisionsSeen.push_back(DefaultRevision());
                }),
                UserAction::TreeExpand(kRepositoryBrowserTree, "alpha"), Look([&](ui::Dialog& d) {
                    inAlpha = Entries(Tree(d), Tree(d).FindPath("alpha"));
                    revisionsSeen.push_back(DefaultRevision());
                }),
                UserAction::TreeSelect(kRepositoryBrowserTree, "zoo.h"), UserAction::Ok()},
               "", "1");
    // Matches what `svn ls -r 1` prints: no later/, zoo.h present.
    EXPECT_EQ(Sorted(top), Sorted(Lines(Svn({"ls", "-r", "1", Url()}))));
    EXPECT_EQ(Sorted(inAlpha), Sorted(Lines(Svn({"ls", "-r", "1", Url() + "/alpha"}))));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->fullPath, "/zoo.h");
    // The provider's own revision is back after each listing.
    EXPECT_EQ(revisionsSeen, (std::vector<std::string>{"BASE", "BASE"}));
    EXPECT_EQ(DefaultRevision(), "BASE");
}

// Zeta is removed after the root was listed, so expanding it fails; the box appears once, the node
// loses its expand button and the provider's revision "7" comes back.
TEST_F(RepositoryBrowserTest, AFolderThatCannotBeListedIsToldOnceAndStaysEmpty) {
    ASSERT_TRUE(Provider().SetDefaultRevision("7"));
    Host().AnswerBox(kFolderError, ui::IDOK);
    // Start values are the opposite of the expected ones, so a look that never ran fails the
    // checks.
    bool hasButtonAfter = true;
    size_t childrenAfter = 99;
    std::string revisionAfter;
    EXPECT_EQ(
        Browse({// Gone from the repository after the browser listed the root.
                Look([&](ui::Dialog&) {
                    // Commits the removal from inside the dialog, after the root listing already
                    // showed Zeta.
                    Svn({"rm", "-q", "-m", "gone", Url() + "/Zeta"});
                }),
                UserAction::TreeExpand(kRepositoryBrowserTree, "Zeta"), Look([&](ui::Dialog& d) {
                    EXPECT_FALSE(d.HasEnded());
                    const auto& t = Tree(d);
                    hasButtonAfter = t.ItemHasChildren(t.FindPath("Zeta"));
                    childrenAfter = t.Children(t.FindPath("Zeta")).size();
                    // Read after the failed listing, so it shows the default revision was restored
                    // even on failure.
                    revisionAfter = DefaultRevision();
                }),
                // Nothing left to open: no second box.
                UserAction::TreeExpand(kRepositoryBrowserTree, "Zeta", false),
                UserAction::TreeExpand(kRepositoryBrowserTree, "Zeta"), UserAction::Cancel()}),
        std::nullopt);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, kFolderError);
    EXPECT_NE(boxes[0].text.find("Zeta"), std::string::npos) << boxes[0].text;
    // The folder failure uses the error icon; a failed root uses the warning icon.
    EXPECT_EQ(boxes[0].flags, ui::MB_OK | ui::MB_ICONERROR);
    EXPECT_FALSE(hasButtonAfter);
    EXPECT_EQ(childrenAfter, 0u);
    EXPECT_EQ(revisionAfter, "7");
}

TEST_F(RepositoryBrowserTest, OkWithoutASelectionWarnsAndStaysOpen) {
    // Answers the warning OK without a selection raises; the dialog stays open for a second try.
    Host().AnswerBox("You must select a folder!", ui::IDOK);
    EXPECT_EQ(Browse({UserAction::Ok(), Look([](ui::Dialog& d) { EXPECT_FALSE(d.HasEnded()); }),
                      UserAction::TreeSelect(kRepositoryBrowserTree, "later"), UserAction::Ok()}),
              (BrowseResult{"later", "/later"}));
    ASSERT_EQ(Boxes().size(), 1u);
    // The warning's caption is "Error" while its text asks for a folder.
    EXPECT_EQ(Boxes()[0].caption, "Error");
}

// A missing root fails before any dialog is shown, so no script is registered and the host records
// no failure.
TEST_F(RepositoryBrowserTest, ARootThatCannotBeListedIsToldAndEndsTheBrowser) {
    ASSERT_TRUE(Provider().SetDefaultRevision("BASE"));
    Host().AnswerBox("Error", ui::IDOK);
    EXPECT_EQ(BrowseRepository(Provider(), Url() + "/missing", "", "HEAD", 0), std::nullopt);
    EXPECT_TRUE(Host().Failures().empty());
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].flags, ui::MB_OK | ui::MB_ICONWARNING);
    EXPECT_NE(boxes[0].text.find("missing"), std::string::npos) << boxes[0].text;
    // The provider's default revision is restored even when the first listing fails.
    EXPECT_EQ(DefaultRevision(), "BASE");
}

}  // namespace
}  // namespace harbrook::dialogs
