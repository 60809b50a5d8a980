// The "SVN executables" page: what it shows for absent and stored tool
// settings and what OK stores, the merge program's entries, the states of
// the fields by tool kind, the conflict template, and the program pickers.

#include <gmock/gmock.h>

#include "options_sheet_fixture.h"
#include "resources/tools_prop_page_template.h"
#include "ui/notifications.h"

namespace harbrook::dialogs::testing {
namespace {

using namespace harbrook::resources;
using ::testing::ElementsAre;

// Expected entry texts of the tool lists; kMergeEntry is only listed once the merge program's
// registry values are set.
const char kBuiltIn[] = "SVN conflict editor ( built-in )";
const char kExternal[] = "External merge/compare tool";
const char kMergeEntry[] = "TortoiseSVN merge/compare tool";

// Each tool list with what its kind governs.
struct ToolRow {
    // Used in failure messages and to build each row's "/opt/" program path.
    const char* name;
    int list;
    // The stored setting that holds the kind, read back as "0" for built-in or "1" for an outside
    // tool.
    const char* kindSetting;
    int program;
    const char* programSetting;
    int browse;
    // Disabled (not only read-only) with the built-in kind.
    std::vector<int> disabledWithBuiltIn;
    // Edit controls that remain enabled but become read-only with the built-in kind; ExpectStates
    // reads them as ui::Edit.
    std::vector<int> readOnlyWithBuiltIn;
};
// Built once; the order compare, conflict, view is the index used by Case::selected and by
// Rows()[1] for the conflict row.
const std::vector<ToolRow>& Rows() {
    static const std::vector<ToolRow> rows = {
        {"compare",
         kToolsDiffTool,
         "/DIFF/DIFFTOOL",
         kToolsDiffProgram,
         "/DIFF/DIFFEXE",
         kToolsDiffBrowse,
         {kToolsDiffBrowse},
         {kToolsDiffProgram, kToolsTwoWay, kToolsThreeWay}},
        {"conflict",
         kToolsConflictTool,
         "/DIFF/CONFTOOL",
         kToolsConflictProgram,
         "/DIFF/CONFEXE",
         kToolsConflictBrowse,
         {kToolsConflictBrowse, kToolsConflictMarkers, kToolsConflictParam},
         {kToolsConflictProgram}},
        {"view",
         kToolsViewTool,
         "/DIFF/VIEWTOOL",
         kToolsViewProgram,
         "/DIFF/VIEWEXE",
         kToolsViewBrowse,
         {kToolsViewBrowse},
         {kToolsViewProgram}},
    };
    return rows;
}

// Whether the row's fields are as its kind wants: usable with an outside tool only.
void ExpectStates(const ui::Dialog& page, const ToolRow& row, bool external) {
    // With an outside tool every listed control is enabled, and with the built-in kind each is
    // disabled.
    for (const int id : row.disabledWithBuiltIn) {
        EXPECT_EQ(page.FindControl(id)->IsEnabled(), external) << row.name << " control " << id;
    }
    for (const int id : row.readOnlyWithBuiltIn) {
        // The read-only flag is the reverse: set only for the built-in kind.
        EXPECT_EQ(page.Item<ui::Edit>(id).IsReadOnly(), !external) << row.name << " control " << id;
    }
}

TEST_F(OptionsSheetTest, AbsentToolSettingsShowTheBuiltInToolsAndTheDefaultTemplates) {
    RunSheet(
        {Look("shown",
              [](ui::Dialog& d) {
                  ui::PropertyPage& page = ActivePage(d);
                  EXPECT_EQ(page.ResourceId(), kToolsPropPageId);
                  // Uses the tab caption, falling back to the template caption when the tab has
                  // none.
                  EXPECT_EQ(page.TabCaption().empty() ? page.Template().caption : page.TabCaption(),
                            "SVN executables");
                  // No merge program on this machine: two entries each.
                  EXPECT_THAT(ItemsOf(page, kToolsDiffTool), ElementsAre(kBuiltIn, kExternal));
                  EXPECT_THAT(ItemsOf(page, kToolsConflictTool), ElementsAre(kBuiltIn, kExternal));
                  EXPECT_THAT(ItemsOf(page, kToolsViewTool),
                              ElementsAre(kBuiltIn, "External viewer"));
                  for (const ToolRow& row : Rows()) {
                      // Entry 0 is the built-in tool, so with no stored kind every row starts on
                      // it and its fields are locked.
                      EXPECT_EQ(page.Item<ui::ComboBox>(row.list).GetCurSel(), 0) << row.name;
                      ExpectStates(page, row, false);
                  }
                  EXPECT_EQ(page.GetItemText(kToolsGuiProgram), "");
                  EXPECT_EQ(page.GetItemText(kToolsTwoWay), "%first %second");
                  EXPECT_EQ(page.GetItemText(kToolsThreeWay), "%first %second %ancestor");
                  EXPECT_EQ(page.GetItemText(kToolsConflictParam), "%merged %theirs");
                  // Apply starts disabled because nothing has been changed yet.
                  EXPECT_FALSE(d.FindControl(ui::ID_APPLY_NOW)->IsEnabled());
              }),
         UserAction::Ok()});
    // After OK, every setting reads its default: kinds "0", programs empty, templates as shown on
    // the page.
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"/LAUNCHEXE", ""},
             {"/DIFF/DIFFTOOL", "0"},
             {"/DIFF/DIFFEXE", ""},
             {"/DIFF/DIFF2PARAM", "%first %second"},
             {"/DIFF/DIFF3PARAM", "%first %second %ancestor"},
             {"/DIFF/CONFTOOL", "0"},
             {"/DIFF/CONFEXE", ""},
             {"/DIFF/CONFPARAM", "%merged %theirs"},
             {"/DIFF/CE_SUPPORTS_CM", "0"},
             {"/DIFF/VIEWTOOL", "0"},
             {"/DIFF/VIEWEXE", ""},
             {"/SVN/NONMODALVIEWCOMPARE", "0"}}) {
        EXPECT_EQ(Stored(name), value) << name;
    }
}

TEST_F(OptionsSheetTest, StoredKindsSelectTheirEntryAndAreStoredAsZeroOrOne) {
    struct Case {
        std::string stored;
        // Per row: compare, conflict, view.
        std::vector<int> selected;
    };
    const std::vector<Case> cases = {
        {"0", {0, 0, 0}},
        {"1", {1, 1, 1}},
        // The merge program's entry of old was an outside tool.
        {"2", {1, 1, 1}},
        // Only the conflict kind takes higher numbers as an outside tool.
        {"3", {0, 1, 0}},
        {"x", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + c.stored);
        for (const ToolRow& row : Rows()) {
            // Both the kind and the program are stored, so the page must show the program text
            // whatever entry is selected.
            Store(row.kindSetting, c.stored);
            Store(row.programSetting, std::string("/opt/") + row.name);
        }
        RunSheet(
            {Look(
                 "selected",
                 [&](ui::Dialog& d) {
                     ui::PropertyPage& page = ActivePage(d);
                     for (size_t index = 0; index < Rows().size(); ++index) {
                         const ToolRow& row = Rows()[index];
                         EXPECT_EQ(page.Item<ui::ComboBox>(row.list).GetCurSel(), c.selected[index])
                             << row.name;
                         // Entry 1 is the outside tool, and the fields follow the selected entry.
                         ExpectStates(page, row, c.selected[index] == 1);
                         EXPECT_EQ(page.GetItemText(row.program), std::string("/opt/") + row.name);
                     }
                 }),
             UserAction::Ok()});
        for (size_t index = 0; index < Rows().size(); ++index) {
            // OK writes the kind back as the selected entry only, so a stored "2" becomes "1", and
            // a stored "3" becomes "0" for compare and view but "1" for conflict.
            EXPECT_EQ(Stored(Rows()[index].kindSetting), c.selected[index] == 1 ? "1" : "0")
                << Rows()[index].name;
        }
    }
}

TEST_F(OptionsSheetTest, ChoosingAToolSetsTheStatesOfItsFields) {
    for (const ToolRow& row : Rows()) {
        SCOPED_TRACE(row.name);
        // Switching to the outside tool enables the fields and Apply; switching back locks them
        // again, and the final switch to entry 1 is what OK stores.
        RunSheet({UserAction::Select(row.list, 1),
                  Look("outside",
                       [&](ui::Dialog& d) {
                           ExpectStates(ActivePage(d), row, true);
                           EXPECT_TRUE(d.FindControl(ui::ID_APPLY_NOW)->IsEnabled());
                       }),
                  UserAction::Select(row.list, 0),
                  Look("built-in", [&](ui::Dialog& d) { ExpectStates(ActivePage(d), row, false); }),
                  UserAction::Select(row.list, 1), UserAction::Ok()});
        EXPECT_EQ(Stored(row.kindSetting), "1");
    }
}

TEST_F(OptionsSheetTest, TheOutsideConflictToolGetsATemplateWhenItHasNone) {
    Store("/DIFF/CONFTOOL", "1");
    std::string filled;
    // The template is cleared while the outside tool is selected, then the kind goes to built-in
    // and back; the look step sees the template that this round trip puts back.
    RunSheet({UserAction::Type(kToolsConflictParam, ""), UserAction::Select(kToolsConflictTool, 0),
              UserAction::Select(kToolsConflictTool, 1),
              Look("filled",
                   [&](ui::Dialog& d) { filled = ActivePage(d).GetItemText(kToolsConflictParam); }),
              UserAction::Type(kToolsConflictParam, "%theirs"),
              UserAction::Select(kToolsConflictTool, 0), UserAction::Select(kToolsConflictTool, 1),
              UserAction::Tick(kToolsConflictMarkers, true), UserAction::Ok()});
    // The empty template was refilled with the default "%merged %theirs".
    EXPECT_EQ(filled, "%merged %theirs");
    // A template of the user's own is kept.
    EXPECT_EQ(Stored("/DIFF/CONFPARAM"), "%theirs");
    // Ticking the markers box stores "1", where the default in the first test is "0".
    EXPECT_EQ(Stored("/DIFF/CE_SUPPORTS_CM"), "1");
}

TEST_F(OptionsSheetTest, TheConflictTemplateIsStoredUpTo255Bytes) {
    Store("/DIFF/CONFTOOL", "1");
    // 308 bytes of ASCII, cut to the first 255.
    const std::string ascii = "%merged " + std::string(300, 'a');
    // A two-byte letter across the limit goes whole.
    const std::string accented = std::string(254, 'b') + "\xC3\xA9" + "c";
    for (const auto& [typed, stored] : std::vector<std::pair<std::string, std::string>>{
             {ascii, ascii.substr(0, 255)},
             {accented, std::string(254, 'b')},
             {std::string(255, 'd'), std::string(255, 'd')}}) {
        // Typing exactly 255 bytes keeps them all, so the limit includes the 255th byte.
        RunSheet({UserAction::Type(kToolsConflictParam, typed), UserAction::Ok()});
        EXPECT_EQ(Stored("/DIFF/CONFPARAM"), stored);
    }
}

TEST_F(OptionsSheetTest, TheMergeProgramFillsItsProgramAndTemplates) {
    // Registry values under the local machine hive that make the merge program's entries appear.
    ASSERT_TRUE(platform::RegSetText(platform::Hive::LocalMachine, "SOFTWARE\\TortoiseSVN",
                                     "TMergePath", "/opt/merge/bin/merge"));
    ASSERT_TRUE(platform::RegSetText(platform::Hive::LocalMachine, "SOFTWARE\\TortoiseSVN",
                                     "ProcPath", "/opt/merge/bin/gui"));
    std::string proposed;
    std::vector<std::string> conflictItems;
    RunSheet({Look("offered",
                   [&](ui::Dialog& d) {
                       proposed = ActivePage(d).GetItemText(kToolsGuiProgram);
                       conflictItems = ItemsOf(ActivePage(d), kToolsConflictTool);
                   }),
              UserAction::Select(kToolsDiffTool, 2), UserAction::Select(kToolsConflictTool, 2),
              Look("switched back to the outside tool",
                   [](ui::Dialog& d) {
                       EXPECT_EQ(ActivePage(d).Item<ui::ComboBox>(kToolsDiffTool).GetCurSel(), 1);
                       EXPECT_EQ(ActivePage(d).Item<ui::ComboBox>(kToolsConflictTool).GetCurSel(),
                                 1);
                       ExpectStates(ActivePage(d), Rows()[1], true);
                   }),
              UserAction::Ok()});
    // The GUI command proposed for an empty setting is the ProcPath value followed by "
    // /command:repobrowser /path:%URL".
    EXPECT_EQ(proposed, "/opt/merge/bin/gui /command:repobrowser /path:%URL");
    EXPECT_THAT(conflictItems, ElementsAre(kBuiltIn, kExternal, kMergeEntry));
    // Both tool programs come from TMergePath, and the compare and conflict templates use the
    // merge program's own argument forms.
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"/LAUNCHEXE", "/opt/merge/bin/gui /command:repobrowser /path:%URL"},
             {"/DIFF/DIFFTOOL", "1"},
             {"/DIFF/DIFFEXE", "/opt/merge/bin/merge"},
             {"/DIFF/DIFF2PARAM", "/base:%first /mine:%second"},
             {"/DIFF/DIFF3PARAM", "/base:%first /mine:%second /theirs:%ancestor"},
             {"/DIFF/CONFTOOL", "1"},
             {"/DIFF/CONFEXE", "/opt/merge/bin/merge"},
             {"/DIFF/CONFPARAM", "/theirs:%theirs /mine:%mine /base:%base /merged:%merged"}}) {
        EXPECT_EQ(Stored(name), value) << name;
    }

    // A stored GUI command is shown as it is.
    Store("/LAUNCHEXE", "/usr/bin/browse %URL");
    // Cancel, because this run only looks at the field.
    RunSheet({Look("stored",
                   [&](ui::Dialog& d) { proposed = ActivePage(d).GetItemText(kToolsGuiProgram); }),
              UserAction::Cancel()});
    EXPECT_EQ(proposed, "/usr/bin/browse %URL");
}

TEST_F(OptionsSheetTest, EachBrowseButtonPutsThePickedProgramBesideIt) {
    // Every kind is set to the outside tool, because the browse buttons are disabled with the
    // built-in kind.
    for (const ToolRow& row : Rows()) Store(row.kindSetting, "1");
    struct Pick {
        int browse;
        const char* setting;
        const char* path;
    };
    const std::vector<Pick> picks = {
        {kToolsGuiBrowse, "/LAUNCHEXE", "/opt/gui"},
        {kToolsDiffBrowse, "/DIFF/DIFFEXE", "/opt/compare"},
        {kToolsConflictBrowse, "/DIFF/CONFEXE", "/opt/conflict"},
        {kToolsViewBrowse, "/DIFF/VIEWEXE", "/opt/view"},
    };
    std::vector<UserAction> actions;
    // Each picker answer is queued in the same order as the clicks, so each button gets its own
    // path.
    for (const Pick& pick : picks) {
        Host().AnswerOpenFile(pick.path);
        actions.push_back(UserAction::Click(pick.browse));
    }
    // A cancelled picker changes nothing.
    Host().AnswerOpenFile(std::nullopt);
    actions.push_back(UserAction::Click(kToolsViewBrowse));
    actions.push_back(UserAction::Ok());
    RunSheet(std::move(actions));
    // The view program stays "/opt/view" even though the later pick was cancelled.
    for (const Pick& pick : picks) EXPECT_EQ(Stored(pick.setting), pick.path) << pick.setting;
    int pickers = 0;
    for (const ui::TranscriptEntry& entry : Host().Transcript()) {
        if (entry.kind != ui::TranscriptEntry::Kind::OpenFile) continue;
        ++pickers;
        EXPECT_EQ(entry.caption, "Programs|*||");
    }
    // Five pickers: one per button plus the cancelled one, each with the same filter caption.
    EXPECT_EQ(pickers, 5);
}

}  // namespace
}  // namespace harbrook::dialogs::testing
