// The advanced get dialog's opening and its record: what it starts from, the
// binding read anew each time, the warning that may come first, and the
// project without a repository URL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "advanced_get_fixture.h"
#include "infra/setting_names.h"
#include "resources/module_dialog_templates.h"
#include "resources/save_binding_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/list_view.h"
#include "ui/message_box.h"

namespace harbrook::dialogs::testing {
namespace {

// Opens the dialog with a default record and no warning, reads every field, then cancels. The
// expected values come from the fixture's binding on /proj/trunk: harbrook:tags gives the tags
// field "/proj/tags" and the destination "/proj/tags/", and the project's module "/proj/trunk"
// gives the unified root, the copy source, and the switch, start and end paths.
TEST_F(AdvancedGetTest, TheDefaultsFillADialogWithoutRecordAndTheBindingIsShown) {
    OpenProject("/proj/trunk");
    // ReadText steps fill these while the dialog is up. They start empty, so a step that never ran
    // fails its expectation instead of passing by accident.
    std::string root, line, unified, tags, branches, revision, message, source, destination,
        switchPath, startPath, endPath;
    // Each flag starts at the opposite of the value expected below (advanced starts true, the
    // others false), so a ReadChecked step that never ran cannot pass.
    bool tracking = false, advanced = true, branch = false, switchFolders = false,
         startIsEnd = false, mergeFolders = false, update = false;
    // Steps run in order against the open dialog, and the final Cancel ends it. ExpectScriptUsed
    // then checks that every step was consumed and none failed.
    Host().OnDialog(kAdvancedGetDialogId, {ReadText(kAdvRootUrl, root),
                                           ReadText(kAdvCurrentLine, line),
                                           ReadText(kAdvUnifiedRoot, unified),
                                           ReadText(kAdvTags, tags),
                                           ReadText(kAdvBranches, branches),
                                           ReadText(kAdvRevision, revision),
                                           ReadChecked(kAdvActionUpdate, update),
                                           ReadText(kAdvLogMessage, message),
                                           ReadText(kAdvSource, source),
                                           ReadText(kAdvDestination, destination),
                                           ReadChecked(kAdvCreateBranch, branch),
                                           ReadChecked(kAdvUpdateTracking, tracking),
                                           ReadChecked(kAdvAdvancedCopy, advanced),
                                           ReadText(kAdvSwitchPath, switchPath),
                                           ReadChecked(kAdvSwitchFolders, switchFolders),
                                           ReadText(kAdvStartPath, startPath),
                                           ReadText(kAdvEndPath, endPath),
                                           ReadChecked(kAdvStartIsEnd, startIsEnd),
                                           ReadChecked(kAdvMergeFolders, mergeFolders),
                                           UserAction::Cancel()});
    // A fresh record. Every value read above must therefore come from the project and its
    // repository binding.
    provider::AdvancedGetOptions record;
    // Run wraps ShowAdvancedGetDialog in a modal OperationScope with warnFirst false. Cancel makes
    // it return false.
    EXPECT_FALSE(Run(record));
    ExpectScriptUsed();
    EXPECT_EQ(root, RootUrl());
    // "** Main **" is what the line field shows when the project's module is the bound main
    // module; test 237 shows "branch: b1" for a branch root.
    EXPECT_EQ(line, "** Main **");
    EXPECT_EQ(unified, "/proj/trunk");
    EXPECT_EQ(tags, "/proj/tags");
    EXPECT_EQ(branches, "/proj/branches");
    EXPECT_TRUE(update);
    EXPECT_EQ(revision, "HEAD");
    EXPECT_EQ(message, "Tag or branch created by Vestrel SVN plugin.");
    EXPECT_TRUE(branch);
    EXPECT_TRUE(tracking);
    EXPECT_FALSE(advanced);
    EXPECT_EQ(source, "/proj/trunk");
    // The destination is the tags module with a trailing slash, waiting for a name; test 261 shows
    // that typing "rel2" makes it "/other/rel2".
    EXPECT_EQ(destination, "/proj/tags/");
    EXPECT_EQ(switchPath, "/proj/trunk");
    EXPECT_TRUE(switchFolders);
    EXPECT_EQ(startPath, "/proj/trunk");
    EXPECT_EQ(endPath, "/proj/trunk");
    EXPECT_TRUE(startIsEnd);
    EXPECT_TRUE(mergeFolders);
    // A plain opening shows no message box.
    EXPECT_TRUE(Boxes().empty());
}

// Ticks each of the five action radios in turn and reads the visibility of one control per action.
// Only the control that belongs to the ticked action may be visible.
TEST_F(AdvancedGetTest, EachActionShowsOnlyItsOwnOptions) {
    OpenProject("/proj/trunk");
    // One control of each action's options, in action order.
    const int marks[] = {kAdvRevision, kAdvRemoveText, kAdvName, kAdvSwitchPath, kAdvStartPath};
    const int radios[] = {kAdvActionUpdate, kAdvActionRemove, kAdvActionCreate, kAdvActionSwitch,
                          kAdvActionMerge};
    // seen[action][mark] holds whether marks[mark] was visible after radios[action] was ticked.
    // Every cell starts false.
    bool seen[5][5] = {};
    std::vector<UserAction> steps;
    // Walks from merge down to update. Because the dialog opens with update chosen (test 21),
    // every tick here changes the chosen radio, the last one included.
    for (int action = 4; action >= 0; --action) {
        steps.push_back(UserAction::Tick(radios[action]));
        for (int mark = 0; mark < 5; ++mark) {
            steps.push_back(ReadVisible(marks[mark], seen[action][mark]));
        }
    }
    steps.push_back(UserAction::Cancel());
    Host().OnDialog(kAdvancedGetDialogId, steps);
    provider::AdvancedGetOptions record;
    // The result is ignored; only the visibility matrix matters here.
    Run(record);
    ExpectScriptUsed();
    for (int action = 0; action < 5; ++action) {
        for (int mark = 0; mark < 5; ++mark) {
            // marks and radios share action order, so the expected matrix is the diagonal. The
            // streamed indices name the failing cell.
            EXPECT_EQ(seen[action][mark], action == mark) << action << " " << mark;
        }
    }
}

// OK stores the values the user set, and a second opening starts from that record. The copy source
// and the tags binding are the exceptions: they are read anew from the project and the repository.
TEST_F(AdvancedGetTest, OkWritesTheRecordAndASecondOpeningStartsFromItWithTheBindingReadAgain) {
    OpenProject("/proj/trunk");
    provider::AdvancedGetOptions record;
    // Sets options under several actions, ticking each action first, and ends on switch. Switch is
    // index 3 in radios order, hence record.action 3. Values typed under the other actions
    // (revision "2", dry run, end revision "4") are still written.
    Host().OnDialog(
        kAdvancedGetDialogId,
        {UserAction::Tick(kAdvActionCreate), UserAction::Tick(kAdvAdvancedCopy),
         UserAction::Type(kAdvSource, "/other"), UserAction::Type(kAdvLogMessage, "my message"),
         UserAction::Tick(kAdvActionUpdate), UserAction::Type(kAdvRevision, "2"),
         UserAction::Tick(kAdvActionSwitch), UserAction::Tick(kAdvSwitchTag),
         UserAction::Type(kAdvSwitchRevision, "3"), UserAction::Tick(kAdvActionMerge),
         UserAction::Tick(kAdvDryRun), UserAction::Type(kAdvEndRevision, "4"),
         UserAction::Tick(kAdvActionSwitch), UserAction::Ok()});
    EXPECT_TRUE(Run(record));
    ExpectScriptUsed();
    EXPECT_TRUE(record.filled);
    EXPECT_EQ(record.action, 3);
    EXPECT_EQ(record.revision, "2");
    EXPECT_EQ(record.rootUrl, RootUrl());
    EXPECT_EQ(record.unifiedRootModule, "/proj/trunk");
    EXPECT_EQ(record.mainModule, "/proj/trunk");
    EXPECT_EQ(record.tagsModule, "/proj/tags");
    EXPECT_EQ(record.branchesModule, "/proj/branches");
    EXPECT_TRUE(record.advancedCopy);
    EXPECT_EQ(record.source, "/other");
    EXPECT_EQ(record.logMessage, "my message");
    // Kind 1 follows from ticking kAdvSwitchTag. The name "rel1" was never typed: it is the only
    // tag entry in the trunk's subclipse:tags property, and the path is the tags module plus that
    // name.
    EXPECT_EQ(record.switchKind, 1);
    EXPECT_EQ(record.switchName, "rel1");
    EXPECT_EQ(record.switchPath, "/proj/tags/rel1");
    EXPECT_EQ(record.switchRevision, "3");
    EXPECT_TRUE(record.dryRun);
    EXPECT_EQ(record.endRevision, "4");

    // Between the openings someone moves the tags.
    SetProperty("/proj/trunk", {{"harbrook:tags", "/proj/released"}});
    // A copy of the record as the first OK left it, to compare with after the Cancel below.
    const provider::AdvancedGetOptions first = record;
    bool switchChosen = false, tagKind = false, dryRun = false, advanced = false;
    std::string revision, switchName, switchPath, switchRevision, source, message, tags,
        endRevision;
    // Reads the fields of the second opening without changing any of them, then cancels.
    Host().OnDialog(
        kAdvancedGetDialogId,
        {ReadChecked(kAdvActionSwitch, switchChosen), ReadText(kAdvRevision, revision),
         ReadChecked(kAdvSwitchTag, tagKind), ReadText(kAdvSwitchName, switchName),
         ReadText(kAdvSwitchPath, switchPath), ReadText(kAdvSwitchRevision, switchRevision),
         ReadText(kAdvSource, source), ReadChecked(kAdvAdvancedCopy, advanced),
         ReadText(kAdvLogMessage, message), ReadChecked(kAdvDryRun, dryRun),
         ReadText(kAdvEndRevision, endRevision), ReadText(kAdvTags, tags), UserAction::Cancel()});
    EXPECT_FALSE(Run(record));
    ExpectScriptUsed();
    EXPECT_TRUE(switchChosen);
    // Revision, switch, copy, message and merge options all come back from the record.
    EXPECT_EQ(revision, "2");
    EXPECT_TRUE(tagKind);
    EXPECT_EQ(switchName, "rel1");
    EXPECT_EQ(switchPath, "/proj/tags/rel1");
    EXPECT_EQ(switchRevision, "3");
    EXPECT_TRUE(advanced);
    EXPECT_EQ(message, "my message");
    EXPECT_TRUE(dryRun);
    EXPECT_EQ(endRevision, "4");
    // The copy source starts from the line again; the binding is the repository's.
    EXPECT_EQ(source, "/proj/trunk");
    EXPECT_EQ(tags, "/proj/released");
    // Cancel left the record as the first OK made it.
    EXPECT_EQ(record.source, first.source);
    // The dialog showed "/proj/released", yet the record keeps "/proj/tags" because Cancel writes
    // nothing.
    EXPECT_EQ(record.tagsModule, "/proj/tags");
    EXPECT_EQ(record.switchRevision, first.switchRevision);
    EXPECT_TRUE(record.filled);
}

// The project folder is not a working copy and its URL is empty, so the dialog cannot find the
// repository root.
TEST_F(AdvancedGetTest, WithoutAProjectUrlTheWarningComesAndTheDialogCancels) {
    OpenUnversionedProject();
    provider::AdvancedGetOptions record;
    // A marker value: it must survive, which proves the record is untouched when the dialog never
    // opens.
    record.revision = "17";
    // Scripts the answer to the box whose text begins with this string.
    Host().AnswerBox("Can't get SVN ROOT", ui::IDOK);
    EXPECT_FALSE(Run(record));
    ExpectScriptUsed();
    EXPECT_EQ(record.revision, "17");
    EXPECT_FALSE(record.filled);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Warning");
    // The expected text starts with the project path in parentheses; the client's reason is
    // appended after it.
    const std::string start = "Can't get SVN ROOT for current local path (" + ProjectPath() + "). ";
    EXPECT_EQ(boxes[0].text.substr(0, start.size()), start);
    // The client's reason follows.
    EXPECT_GT(boxes[0].text.size(), start.size());
    // Only the warning box appears; the dialog itself never opens.
    EXPECT_EQ(TimesShown(kAdvancedGetDialogId), 0u);
}

// Covers warnFirst together with the stored kAdvancedGetWarn setting, which the warning's "don't
// show" tick sets to "1".
TEST_F(AdvancedGetTest, TheWarningComesFirstUntilTheUserSilencesIt) {
    OpenProject("/proj/trunk");
    std::string silenced;
    const std::string setting(infra::settings::kAdvancedGetWarn.name);
    provider::AdvancedGetOptions record;
    // The cases run in order and share one provider setting. The fourth case stores "1", so the
    // fifth, which asks for the warning first but scripts none, expects it not to show.
    const struct {
        bool warnFirst;
        std::vector<UserAction> warning;  // empty: the warning must not show
        const char* stored;               // the setting afterwards
    } cases[] = {
        {false, {}, ""},
        // Closed without the tick: shown again next time.
        {true, {UserAction::Ok()}, ""},
        {true, {UserAction::Close()}, ""},
        // The close box with the tick silences it too.
        {true, {UserAction::Tick(kAdvWarningDontShow), UserAction::Close()}, "1"},
        {true, {}, "1"},
    };
    for (const auto& c : cases) {
        // The count before this case lets the check below count only this case's showings.
        const size_t before = TimesShown(kAdvancedGetWarningDialogId);
        if (!c.warning.empty()) Host().OnDialog(kAdvancedGetWarningDialogId, c.warning);
        Host().OnDialog(kAdvancedGetDialogId, {UserAction::Cancel()});
        // Every case cancels the main dialog, so Run returns false whether or not the warning came
        // first.
        EXPECT_FALSE(Run(record, c.warnFirst));
        EXPECT_EQ(TimesShown(kAdvancedGetWarningDialogId) - before, c.warning.empty() ? 0u : 1u);
        // Cleared before each read, so the comparison sees only what this read produced.
        silenced.clear();
        Provider().GetSetting(setting, silenced);
        EXPECT_EQ(silenced, c.stored);
    }
    ExpectScriptUsed();

    // OK with the tick, from a fresh start.
    ASSERT_TRUE(Provider().SetSetting(setting, "0"));
    Host().OnDialog(kAdvancedGetWarningDialogId,
                    {UserAction::Tick(kAdvWarningDontShow), UserAction::Ok()});
    Host().OnDialog(kAdvancedGetDialogId, {UserAction::Cancel()});
    Run(record, true);
    ExpectScriptUsed();
    Provider().GetSetting(setting, silenced);
    EXPECT_EQ(silenced, "1");

    // Checks every showing of the warning in the whole test (three from the cases, one after the
    // reset) for its caption and both texts.
    const auto transcript = Host().Transcript();
    for (const auto& entry : transcript) {
        if (entry.resourceId != kAdvancedGetWarningDialogId) continue;
        EXPECT_EQ(entry.caption, "Warning");
        std::string view;
        // Joins the view's lines so find can match text across them.
        for (const auto& line : entry.view) view += line + "\n";
        EXPECT_NE(view.find("Don't show this warning anymore"), std::string::npos) << view;
        EXPECT_NE(view.find("It seems that you are using Visual Studio 2005"), std::string::npos)
            << view;
    }
}

// Picking a branch as the unified root makes the dialog read that branch's binding and the main
// line's tag list.
TEST_F(AdvancedGetTest, ChoosingAnotherUnifiedRootReadsItsMainLineAndModules) {
    OpenProject("/proj/trunk");
    std::string unified, line, source;
    std::vector<std::string> names;
    // The root module dialog, opened by the kAdvUnifiedRootSelect click, answers with the b1
    // branch.
    Host().OnDialog(kRootModuleDialogId,
                    {UserAction::Type(kModuleEdit, "/proj/branches/b1"), UserAction::Ok()});
    // Reads the fields after the new root is chosen, then switches to a tag switch to read the
    // names offered.
    Host().OnDialog(
        kAdvancedGetDialogId,
        {UserAction::Click(kAdvUnifiedRootSelect), ReadText(kAdvUnifiedRoot, unified),
         ReadText(kAdvCurrentLine, line), ReadText(kAdvSource, source),
         UserAction::Tick(kAdvActionSwitch), UserAction::Tick(kAdvSwitchTag),
         ReadItems(kAdvSwitchName, names), UserAction::Tick(kAdvActionUpdate), UserAction::Ok()});
    provider::AdvancedGetOptions record;
    EXPECT_TRUE(Run(record));
    ExpectScriptUsed();
    EXPECT_EQ(unified, "/proj/branches/b1");
    // The branch's copied property names the trunk, whose list knows the branch.
    EXPECT_EQ(line, "branch: b1");
    // b1 was copied from the trunk after the binding was set, so its harbrook:module still names
    // "/proj/trunk".
    EXPECT_EQ(record.mainModule, "/proj/trunk");
    // Only "rel1" is listed: b1 is recorded with the branch kind in subclipse:tags.
    EXPECT_EQ(names, (std::vector<std::string>{"rel1"}));
    // The copy source follows the new unified root.
    EXPECT_EQ(source, "/proj/branches/b1");
    EXPECT_EQ(record.unifiedRootModule, "/proj/branches/b1");
}

// A tags module chosen in the dialog is used for the create destination, and the save-binding
// dialog offers to store it.
TEST_F(AdvancedGetTest, AnotherTagsModuleIsUsedByTheCopyAndOfferedForSaving) {
    OpenProject("/proj/trunk");
    std::string tags, destination;
    std::vector<std::string> offered;
    // The default module dialog answers with "/other", a folder created in the first revision.
    Host().OnDialog(kDefaultModuleDialogId,
                    {UserAction::Type(kModuleEdit, "/other"), UserAction::Ok()});
    // The save-binding dialog collects column 1 of each of its rows, then "Don't save" is clicked.
    Host().OnDialog(kSaveBindingDialogId,
                    {UserAction::Custom("offered",
                                        [&](ui::Dialog& dialog) {
                                            const auto& rows =
                                                dialog.Item<ui::ListView>(kSaveBindingItems);
                                            for (int row = 0; row < rows.GetItemCount(); ++row)
                                                offered.push_back(rows.GetItemText(row, 1));
                                        }),
                     UserAction::Click(kSaveBindingDontSave)});
    Host().OnDialog(kAdvancedGetDialogId,
                    {UserAction::Click(kAdvTagsSelect), ReadText(kAdvTags, tags),
                     UserAction::Tick(kAdvActionCreate), UserAction::Tick(kAdvCreateTag),
                     UserAction::Type(kAdvName, "rel2"), ReadText(kAdvDestination, destination),
                     UserAction::Ok()});
    provider::AdvancedGetOptions record;
    EXPECT_TRUE(Run(record));
    ExpectScriptUsed();
    EXPECT_EQ(tags, "/other");
    // The destination is the chosen tags module plus "/" and the typed name.
    EXPECT_EQ(destination, "/other/rel2");
    EXPECT_EQ(record.tagsModule, "/other");
    EXPECT_EQ(record.destination, "/other/rel2");
    // Only the changed value is offered; "Don't save" leaves the stored one.
    EXPECT_EQ(offered, std::vector<std::string>{"/other"});
    // The trunk's stored property is still the fixture's value, with the newline that svn propget
    // prints.
    EXPECT_EQ(Svn({"propget", "harbrook:tags", RootUrl() + "/proj/trunk"}), "/proj/tags\n");
}

}  // namespace
}  // namespace harbrook::dialogs::testing
