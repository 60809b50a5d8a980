// How the diff dialog starts and refills its lists over a real repository:
// the versions offered for a working file and a URL, the choices made from
// the history dialog's revisions, history that cannot be read, the tool
// fields, and the lists read again for another file or once opened.

#include <gmock/gmock.h>

#include "diff_dialog_fixture.h"
#include "platform/registry_store.h"
#include "resources/repository_browser_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/edit.h"

namespace harbrook::dialogs::testing {
namespace {

using namespace harbrook::resources;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// These are the texts the version lists show for the three entries that need no history.
const char kLocal[] = "\"Local\" version (LOCAL)";
const char kHead[] = "Most recent repository version (HEAD)";
const char kBase[] = "\"Local pre checkout\" version (LOCALBASE)";

// Every field starts at -2, so a value never read differs from -1, which means no selection. The
// defaulted == lets EXPECT_EQ compare whole selections.
struct Selections {
    int first = -2;
    int second = -2;
    int ancestor = -2;
    bool operator==(const Selections&) const = default;
};

Selections SelectionsOf(const ui::Dialog& d) {
    return {d.Item<ui::ComboBox>(kDiffFirstVersion).GetCurSel(),
            d.Item<ui::ComboBox>(kDiffSecondVersion).GetCurSel(),
            d.Item<ui::ComboBox>(kDiffAncestorVersion).GetCurSel()};
}

// A dynamic_cast on a reference throws std::bad_cast if the dialog is not a CDiffDialog.
const CDiffDialog& AsDiff(const ui::Dialog& d) {
    return dynamic_cast<const CDiffDialog&>(d);
}

// A working file's three lists hold the same three entries, and all of them point at the file. The
// first row is LOCAL, the second is HEAD, the ancestor row has nothing chosen, and its file field
// is empty.
TEST_F(DiffDialogTest, AWorkingFileStartsAsItsLocalVersionAgainstTheNewest) {
    const std::string file = Wc() + "/a.c";
    std::string caption;
    std::vector<std::vector<std::string>> items;
    std::vector<DiffVersion> versions;
    Selections chosen;
    std::vector<std::string> fileTexts;
    Run(file, {},
        {Look([&](ui::Dialog& d) {
             caption = d.Text();
             for (const int id : {kDiffFirstVersion, kDiffSecondVersion, kDiffAncestorVersion}) {
                 items.push_back(ItemsOf(d, id));
             }
             versions = AsDiff(d).Versions(CDiffDialog::kSecondRow);
             chosen = SelectionsOf(d);
             for (const int id : {kDiffFirstFile, kDiffSecondFile, kDiffAncestorFile}) {
                 fileTexts.push_back(d.GetItemText(id));
             }
         }),
         UserAction::Cancel()});
    EXPECT_EQ(caption, "Diff local file with source control version");
    const std::vector<std::string> expected = {kLocal, kHead, kBase};
    EXPECT_THAT(items, ElementsAre(expected, expected, expected));
    EXPECT_EQ(versions,
              (std::vector<DiffVersion>{{"LOCAL", file}, {"HEAD", file}, {"LOCALBASE", file}}));
    EXPECT_EQ(chosen, (Selections{0, 1, -1}));
    EXPECT_EQ(fileTexts, (std::vector<std::string>{file, file, ""}));
    EXPECT_TRUE(ToolArguments().empty());
}

// History revisions come after the fixed entries, newest first. A URL has no local entries, so
// only HEAD precedes them. With two revisions, the first given goes to the first row and the last
// to the second row. With three revisions, the middle one becomes the ancestor.
TEST_F(DiffDialogTest, RevisionsFromTheHistoryChooseFileSecondFileAndAncestor) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> revisions;
        std::vector<std::string> labels;
        Selections chosen;
    };
    const std::string url = Url() + "/a.c";
    const std::vector<Case> cases = {
        {"a URL has no local versions", url, {"2", "3"}, {"HEAD", "3", "2", "1"}, {2, 1, -1}},
        {"three revisions",
         Wc() + "/a.c",
         {"3", "2", "1"},
         {"LOCAL", "HEAD", "LOCALBASE", "3", "2", "1"},
         {3, 5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DiffVersion> versions;
        std::vector<std::string> texts;
        Selections chosen;
        Run(c.file, c.revisions,
            {Look([&](ui::Dialog& d) {
                 versions = AsDiff(d).Versions(CDiffDialog::kFirstRow);
                 EXPECT_EQ(AsDiff(d).Versions(CDiffDialog::kAncestorRow), versions);
                 texts = ItemsOf(d, kDiffFirstVersion);
                 chosen = SelectionsOf(d);
             }),
             UserAction::Cancel()});
        // In the URL case, {2, 1, -1} selects "2" first and "3" second. In the other case, {3, 5,
        // 4} selects "3", "1" and "2".
        EXPECT_EQ(LabelsOf(versions), c.labels);
        EXPECT_EQ(chosen, c.chosen);
        ASSERT_EQ(texts.size(), c.labels.size());
        // The last three entries are history revisions in both cases. Each one names the file and
        // reads "V:", the revision, the author in parentheses, and a date.
        for (size_t index = texts.size() - 3; index < texts.size(); ++index) {
            EXPECT_EQ(versions[index].path, c.file);
            EXPECT_THAT(texts[index], MatchesRegex("V:" + c.labels[index] +
                                                   " \\( [^ ]+ \\) -= [0-9]{4}-[0-9]{2}-.* =- "));
        }
    }
}

// When the history cannot be read, the requested revisions 1 and 2 are not listed at all.
TEST_F(DiffDialogTest, HistoryThatCannotBeReadOffersWhatNeedsNoRepository) {
    WriteFile(Wc() + "/new.c", "new\n");
    struct Case {
        const char* name;
        std::string file;
        bool offline;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases = {
        {"a file the repository does not know", Wc() + "/new.c", false, {kLocal, kBase}},
        {"a URL of nothing", Url() + "/gone.c", false, {"Offline mode or error, diff unavailable"}},
        {"a controlled file, offline", Wc() + "/a.c", true, {kLocal, kBase}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This case comes last, so only it runs with the unreachable binding.
        if (c.offline) {
            // Nothing listens on port 1.
            const std::string project = Wc();
            Provider().SetProject(&project, "svn://127.0.0.1:1/repo");
        }
        std::vector<std::string> items;
        Run(c.file, {"1", "2"},
            {Look([&](ui::Dialog& d) { items = ItemsOf(d, kDiffSecondVersion); }),
             UserAction::Cancel()});
        EXPECT_EQ(items, c.items);
    }
}

TEST_F(DiffDialogTest, TheChosenToolDecidesWhatCanBeEdited) {
    struct Case {
        const char* stored;
        int selected;
    };
    // The merge program's entry (2) is stored as the outside tool it selects.
    const std::vector<Case> cases = {{"0", 0}, {"1", 1}, {"2", 1}, {"", 0}};
    const std::vector<int> outsideOnly = {kDiffProgramBrowse, kDiffAncestorFile,
                                          kDiffAncestorBrowse, kDiffAncestorVersion};
    // The parameter settings are cleared, yet the fields show the default lines, so an empty
    // stored line falls back to them.
    ASSERT_TRUE(Provider().SetSetting("/DIFF/DIFF2PARAM", ""));
    ASSERT_TRUE(Provider().SetSetting("/DIFF/DIFF3PARAM", ""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(Provider().SetSetting("/DIFF/DIFFTOOL", c.stored));
        // The browse buttons and the ancestor controls are enabled only for the outside tool
        // (entry 1). The program and parameter fields are editable only for it.
        const auto statesMatch = [&](ui::Dialog& d, bool outside) {
            for (const int id : outsideOnly) {
                EXPECT_EQ(d.FindControl(id)->IsEnabled(), outside) << id;
            }
            for (const int id : {kDiffProgram, kDiffTwoWay, kDiffThreeWay}) {
                EXPECT_EQ(d.Item<ui::Edit>(id).IsReadOnly(), !outside) << id;
            }
        };
        Run(Wc() + "/a.c", {},
            {Look([&](ui::Dialog& d) {
                 EXPECT_EQ(d.Item<ui::ComboBox>(kDiffTool).GetCurSel(), c.selected);
                 EXPECT_EQ(d.GetItemText(kDiffProgram), Tool());
                 EXPECT_EQ(d.GetItemText(kDiffTwoWay), "%first %second");
                 EXPECT_EQ(d.GetItemText(kDiffThreeWay), "%first %second %ancestor");
                 statesMatch(d, c.selected == 1);
             }),
             UserAction::Select(kDiffTool, 1 - c.selected),
             Look([&](ui::Dialog& d) { statesMatch(d, c.selected != 1); }), UserAction::Cancel()});
    }
}

// The merge program's path is read from the registry value set here. Choosing that third entry
// switches the tool to the outside entry (1) and fills in its path together with its /base, /mine
// and /theirs lines.
TEST_F(DiffDialogTest, TheMergeProgramsEntryFillsTheOutsideToolAndAProgramCanBePicked) {
    ASSERT_TRUE(Provider().SetSetting("/DIFF/DIFFTOOL", "0"));
    ASSERT_TRUE(platform::RegSetText(platform::Hive::LocalMachine, "SOFTWARE\\TortoiseSVN",
                                     "TMergePath", "/opt/merge/bin/merge"));
    Host().AnswerOpenFile("/usr/bin/meld");
    int offered = 0;
    int selected = -1;
    std::vector<std::string> filled;
    std::string picked;
    Run(Wc() + "/a.c", {},
        {Look([&](ui::Dialog& d) { offered = d.Item<ui::ComboBox>(kDiffTool).GetCount(); }),
         UserAction::Select(kDiffTool, 2), Look([&](ui::Dialog& d) {
             selected = d.Item<ui::ComboBox>(kDiffTool).GetCurSel();
             for (const int id : {kDiffProgram, kDiffTwoWay, kDiffThreeWay}) {
                 filled.push_back(d.GetItemText(id));
             }
             EXPECT_TRUE(d.FindControl(kDiffAncestorVersion)->IsEnabled());
         }),
         UserAction::Click(kDiffProgramBrowse),
         Look([&](ui::Dialog& d) { picked = d.GetItemText(kDiffProgram); }), UserAction::Cancel()});
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(filled,
              (std::vector<std::string>{"/opt/merge/bin/merge", "/base:%first /mine:%second",
                                        "/base:%first /mine:%second /theirs:%ancestor"}));
    EXPECT_EQ(picked, "/usr/bin/meld");
}

// Dropping down the second list reads the file's history, which appends 3, 2, 1 while the HEAD
// choice stays in place. Browsing for the first file picks the URL in the scripted repository
// browser. The first list is then rebuilt for that URL, with no local entries and HEAD selected.
TEST_F(DiffDialogTest, AListReadsItsFilesHistoryOnceOpenedAndAnotherFileAnew) {
    const std::string file = Wc() + "/a.c";
    const std::string url = Url() + "/a.c";
    std::vector<DiffVersion> opened;
    int keptChoice = -1;
    std::vector<DiffVersion> browsed;
    std::string browsedText;
    int browsedChoice = -1;
    Host().OnDialog(kRepositoryBrowserDialogId,
                    {UserAction::TreeSelect(kRepositoryBrowserTree, "a.c"), UserAction::Ok()});
    Run(file, {},
        {UserAction::DropDown(kDiffSecondVersion), Look([&](ui::Dialog& d) {
             opened = AsDiff(d).Versions(CDiffDialog::kSecondRow);
             keptChoice = d.Item<ui::ComboBox>(kDiffSecondVersion).GetCurSel();
         }),
         UserAction::Click(kDiffFirstBrowse), Look([&](ui::Dialog& d) {
             browsed = AsDiff(d).Versions(CDiffDialog::kFirstRow);
             browsedText = d.GetItemText(kDiffFirstFile);
             browsedChoice = d.Item<ui::ComboBox>(kDiffFirstVersion).GetCurSel();
         }),
         UserAction::Cancel()});
    EXPECT_EQ(LabelsOf(opened),
              (std::vector<std::string>{"LOCAL", "HEAD", "LOCALBASE", "3", "2", "1"}));
    EXPECT_EQ(keptChoice, 1);
    EXPECT_EQ(browsedText, url);
    EXPECT_EQ(LabelsOf(browsed), (std::vector<std::string>{"HEAD", "3", "2", "1"}));
    EXPECT_EQ(browsed.front().path, url);
    EXPECT_EQ(browsedChoice, 0);
}

}  // namespace
}  // namespace harbrook::dialogs::testing
