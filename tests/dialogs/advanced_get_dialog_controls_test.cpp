// How the advanced get dialog's option controls follow the user: the tag or
// branch to create, the merge's end following its start, and the "..."
// buttons that pick revisions and paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "advanced_get_fixture.h"
#include "resources/history_dialog_template.h"
#include "resources/repository_browser_dialog_template.h"
#include "ui/tree_view.h"

namespace harbrook::dialogs::testing {
namespace {

using Names = std::vector<std::string>;

// With create chosen, the destination is built from the kind and the name; for example, tag "rel2"
// gives /proj/tags/rel2. Once the advanced copy is ticked, a hand-typed destination stays put.
// Unticking it resets the source to the project line at HEAD and recomputes the destination from
// the name.
TEST_F(AdvancedGetTest, TheDestinationFollowsTheNameUntilTheCopyIsEditedByHand) {
    OpenProject("/proj/trunk");
    // The name list is read once for branches and once for tags. This repository holds one branch,
    // b1, and one tag, rel1.
    Names branchNames, tagNames;
    std::string tagPicked, tagDestination, typedDestination, branchPicked, branchDestination,
        handDestination, resetSource, resetRevision, resetDestination;
    // Each flag starts at the opposite of its expected value, so a read step that never ran fails
    // its check.
    bool fieldsBefore = true, fieldsAdvanced = false, fieldsAfter = true;
    // All steps run in order in a single session of the dialog, with each read capturing the
    // control's state at that moment.
    Host().OnDialog(
        kAdvancedGetDialogId,
        {UserAction::Tick(kAdvActionCreate), ReadItems(kAdvName, branchNames),
         ReadEnabled(kAdvDestination, fieldsBefore),
         // "Tag" lists the tags and takes the first.
         UserAction::Tick(kAdvCreateTag), ReadItems(kAdvName, tagNames),
         ReadText(kAdvName, tagPicked), ReadText(kAdvDestination, tagDestination),
         UserAction::Type(kAdvName, "rel2"), ReadText(kAdvDestination, typedDestination),
         UserAction::Tick(kAdvCreateBranch), ReadText(kAdvName, branchPicked),
         ReadText(kAdvDestination, branchDestination),
         // By hand: the name no longer moves the destination.
         UserAction::Tick(kAdvAdvancedCopy), ReadEnabled(kAdvSource, fieldsAdvanced),
         UserAction::Type(kAdvSource, "/other"), UserAction::Type(kAdvSourceRevision, "1"),
         UserAction::Type(kAdvDestination, "/other/copy"), UserAction::Type(kAdvName, "feature"),
         ReadText(kAdvDestination, handDestination),
         // Unticked: the line at HEAD again, the destination from the name.
         UserAction::Tick(kAdvAdvancedCopy, false), ReadText(kAdvSource, resetSource),
         ReadText(kAdvSourceRevision, resetRevision), ReadText(kAdvDestination, resetDestination),
         ReadEnabled(kAdvSourceRevision, fieldsAfter), UserAction::Ok()});
    provider::AdvancedGetOptions record;
    // Run returns true because the final OK closed the dialog.
    EXPECT_TRUE(Run(record));
    // Checks that every scripted step was used.
    ExpectScriptUsed();
    EXPECT_EQ(branchNames, Names{"b1"});
    EXPECT_EQ(tagNames, Names{"rel1"});
    EXPECT_EQ(tagPicked, "rel1");
    // Choosing the tag kind picks the first tag, rel1, and moves the destination under /proj/tags.
    EXPECT_EQ(tagDestination, "/proj/tags/rel1");
    EXPECT_EQ(typedDestination, "/proj/tags/rel2");
    EXPECT_EQ(branchPicked, "b1");
    EXPECT_EQ(branchDestination, "/proj/branches/b1");
    // The destination is disabled until the advanced copy is ticked.
    EXPECT_FALSE(fieldsBefore);
    EXPECT_TRUE(fieldsAdvanced);
    // Typing the name "feature" after a hand edit leaves the typed destination alone.
    EXPECT_EQ(handDestination, "/other/copy");
    EXPECT_EQ(resetSource, "/proj/trunk");
    EXPECT_EQ(resetRevision, "HEAD");
    EXPECT_EQ(resetDestination, "/proj/branches/feature");
    // After unticking, the source revision is disabled again.
    EXPECT_FALSE(fieldsAfter);
    // The create action is recorded as 2 here, with the branch kind and the final name.
    EXPECT_EQ(record.action, 2);
    EXPECT_FALSE(record.createTag);
    EXPECT_EQ(record.name, "feature");
    EXPECT_FALSE(record.advancedCopy);
    EXPECT_EQ(record.destination, "/proj/branches/feature");
    EXPECT_TRUE(Boxes().empty());
}

// While the start-is-end box is ticked, the end copies the start's kind, name and path, and its
// kind controls are disabled. The end keeps its own revision, and that field stays enabled.
// Clearing the box enables the end's controls according to its kind.
TEST_F(AdvancedGetTest, TheEndTakesTheStartWhileTheBoxIsTickedButKeepsItsRevision) {
    OpenProject("/proj/trunk");
    bool endRadioAtStart = true, endTag = false, endRadio = true, endPath = true, endList = true,
         endRevisionOn = false, radioAfter = false, pathAfter = true, listAfter = false,
         pathForPath = false, listForPath = true;
    std::string startPath, endPathText, endName, endRevision;
    // The box is cleared first so an end revision of 7 can be typed before the start is set to the
    // tag at revision 3.
    Host().OnDialog(
        kAdvancedGetDialogId,
        {UserAction::Tick(kAdvActionMerge), ReadEnabled(kAdvEndBranch, endRadioAtStart),
         UserAction::Tick(kAdvStartIsEnd, false), UserAction::Type(kAdvEndRevision, "7"),
         UserAction::Tick(kAdvStartTag), ReadText(kAdvStartPath, startPath),
         UserAction::Type(kAdvStartRevision, "3"), UserAction::Tick(kAdvStartIsEnd),
         ReadChecked(kAdvEndTag, endTag), ReadText(kAdvEndName, endName),
         ReadText(kAdvEndPath, endPathText), ReadText(kAdvEndRevision, endRevision),
         ReadEnabled(kAdvEndPathKind, endRadio), ReadEnabled(kAdvEndPath, endPath),
         ReadEnabled(kAdvEndName, endList), ReadEnabled(kAdvEndRevision, endRevisionOn),
         // Cleared: the end's controls as its kind wants them.
         UserAction::Tick(kAdvStartIsEnd, false), ReadEnabled(kAdvEndPathKind, radioAfter),
         ReadEnabled(kAdvEndPath, pathAfter), ReadEnabled(kAdvEndName, listAfter),
         UserAction::Tick(kAdvEndPathKind), ReadEnabled(kAdvEndPath, pathForPath),
         ReadEnabled(kAdvEndName, listForPath), UserAction::Type(kAdvEndPath, "/other"),
         UserAction::Ok()});
    provider::AdvancedGetOptions record;
    EXPECT_TRUE(Run(record));
    ExpectScriptUsed();
    // Choosing merge leaves the box ticked, so the end's kind radio starts out disabled.
    EXPECT_FALSE(endRadioAtStart);
    EXPECT_EQ(startPath, "/proj/tags/rel1");
    EXPECT_TRUE(endTag);
    EXPECT_EQ(endName, "rel1");
    EXPECT_EQ(endPathText, "/proj/tags/rel1");
    // The end revision stays 7 rather than taking the start's 3.
    EXPECT_EQ(endRevision, "7");
    EXPECT_FALSE(endRadio);
    EXPECT_FALSE(endPath);
    EXPECT_FALSE(endList);
    EXPECT_TRUE(endRevisionOn);
    EXPECT_TRUE(radioAfter);
    EXPECT_FALSE(pathAfter);
    // With the tag or branch kind, only the name list is enabled.
    EXPECT_TRUE(listAfter);
    EXPECT_TRUE(pathForPath);
    // With the path kind, the path edit is enabled and the list is disabled.
    EXPECT_FALSE(listForPath);
    // The tag start is recorded as kind 1, and the path end as kind 2.
    EXPECT_EQ(record.startKind, 1);
    EXPECT_EQ(record.startName, "rel1");
    EXPECT_EQ(record.startRevision, "3");
    // The box was cleared before OK, so the start and end are stored separately.
    EXPECT_FALSE(record.startIsEnd);
    EXPECT_EQ(record.endKind, 2);
    EXPECT_EQ(record.endPath, "/other");
    EXPECT_EQ(record.endRevision, "7");
}

// For switch, the branch and tag kinds fill the name list and put the selected name's path in the
// read-only path edit. Only the path kind makes that edit editable.
TEST_F(AdvancedGetTest, SwitchKindsChooseBetweenTheNameListAndThePath) {
    OpenProject("/proj/trunk");
    Names branches, tags;
    std::string branchPath, tagPath;
    bool pathWithList = true, listWithList = false, pathWithPath = false, listWithPath = true;
    Host().OnDialog(
        kAdvancedGetDialogId,
        {UserAction::Tick(kAdvActionSwitch), ReadItems(kAdvSwitchName, branches),
         ReadEnabled(kAdvSwitchPath, pathWithList), ReadEnabled(kAdvSwitchName, listWithList),
         UserAction::Tick(kAdvSwitchTag), ReadItems(kAdvSwitchName, tags),
         ReadText(kAdvSwitchPath, tagPath), UserAction::Tick(kAdvSwitchBranch),
         ReadText(kAdvSwitchPath, branchPath), UserAction::Tick(kAdvSwitchPathKind),
         ReadEnabled(kAdvSwitchPath, pathWithPath), ReadEnabled(kAdvSwitchName, listWithPath),
         UserAction::Cancel()});
    provider::AdvancedGetOptions record;
    // The script ends with Cancel, so Run returns false.
    EXPECT_FALSE(Run(record));
    ExpectScriptUsed();
    EXPECT_EQ(branches, Names{"b1"});
    EXPECT_EQ(tags, Names{"rel1"});
    // Ticking the tag kind selects the first tag and shows its path.
    EXPECT_EQ(tagPath, "/proj/tags/rel1");
    EXPECT_EQ(branchPath, "/proj/branches/b1");
    EXPECT_FALSE(pathWithList);
    EXPECT_TRUE(listWithList);
    EXPECT_TRUE(pathWithPath);
    EXPECT_FALSE(listWithPath);
}

TEST_F(AdvancedGetTest, DotButtonsPickARevisionFromTheHistoryAndAPathFromTheRepository) {
    OpenProject("/proj/trunk");
    std::string historyOfLine, historyOfSwitch, browsedFrom, updateRevision, switchRevision,
        switchPath;
    // History dialogs are queued in the order they open: first for the update revision, then for
    // the switch revision.
    Host().OnDialog(kHistoryDialogId, {ReadText(kHistoryUrl, historyOfLine), UserAction::Ok()});
    Host().OnDialog(kHistoryDialogId, {ReadText(kHistoryUrl, historyOfSwitch), UserAction::Ok()});
    // The browser records the item selected when it opens, then selects proj/branches and confirms
    // with OK.
    Host().OnDialog(
        kRepositoryBrowserDialogId,
        {UserAction::Custom("look",
                            [&](ui::Dialog& browser) {
                                const auto& tree =
                                    browser.Item<ui::TreeView>(kRepositoryBrowserTree);
                                // PathOf gives the tree path without a leading slash.
                                browsedFrom = tree.PathOf(tree.GetSelectedItem());
                            }),
         UserAction::TreeSelect(kRepositoryBrowserTree, "proj/branches"), UserAction::Ok()});
    Host().OnDialog(
        kAdvancedGetDialogId,
        {UserAction::Click(kAdvRevisionPick), ReadText(kAdvRevision, updateRevision),
         UserAction::Tick(kAdvActionSwitch), UserAction::Tick(kAdvSwitchTag),
         UserAction::Click(kAdvSwitchRevisionPick), ReadText(kAdvSwitchRevision, switchRevision),
         UserAction::Tick(kAdvSwitchPathKind), UserAction::Click(kAdvSwitchPathBrowse),
         ReadText(kAdvSwitchPath, switchPath), UserAction::Cancel()});
    provider::AdvancedGetOptions record;
    // The result is not checked because the script cancels.
    Run(record);
    ExpectScriptUsed();
    // The newest change of each: the line's tag list at r5, the tag's copy at
    // r3; the browser opens beside the picked revision.
    EXPECT_EQ(historyOfLine, RootUrl() + "/proj/trunk");
    EXPECT_EQ(updateRevision, "5");
    EXPECT_EQ(historyOfSwitch, RootUrl() + "/proj/tags/rel1");
    EXPECT_EQ(switchRevision, "3");
    EXPECT_EQ(browsedFrom, "proj/tags/rel1");
    // The browsed tree path comes back with a leading slash.
    EXPECT_EQ(switchPath, "/proj/branches");
}

}  // namespace
}  // namespace harbrook::dialogs::testing
