/*
 * Describes the advanced Get Latest dialog and its warning box as dialog templates. The main
 * dialog has an Action group of five radio buttons, a read-only Repository Binding group, and one
 * Options group. The Options group holds the controls of every action at once, with several sets
 * placed on the same coordinates. Only styles, texts and rectangles are fixed here; nothing in the
 * template decides which set shows for an action. The warning box has an empty text, a check box
 * and OK.
 */
#include "resources/advanced_get_dialog_template.h"

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {
namespace {

// Shared by both templates: a modal popup with a caption and a system menu.
constexpr uint32_t kDialogStyle =
    ui::DS_MODALFRAME | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU;
constexpr uint32_t kTab = ui::WS_TABSTOP;
// Editable single-line fields: bordered, scrolling sideways as text grows, and reachable by Tab.
constexpr uint32_t kEdit = ui::ES_AUTOHSCROLL | ui::WS_BORDER | kTab;
// Read-only fields carry no tab stop, so Tab skips them.
constexpr uint32_t kReadOnly = ui::ES_AUTOHSCROLL | ui::ES_READONLY | ui::WS_BORDER;
// WS_GROUP on the first radio of a set starts a new group, and auto-radio buttons clear only their
// own group up to the next WS_GROUP control. That is why the static label after each radio set,
// and each group box, also carries WS_GROUP.
constexpr uint32_t kFirstRadio = ui::BS_AUTORADIOBUTTON | ui::WS_GROUP | kTab;
// Later radios of a set carry no tab stop, so the whole set is one Tab stop and the arrow keys
// move inside it.
constexpr uint32_t kRadio = ui::BS_AUTORADIOBUTTON;
constexpr uint32_t kCheck = ui::BS_AUTOCHECKBOX | kTab;
// A drop-down list lets the user only pick an existing name. The create name combo uses
// CBS_DROPDOWN instead and so accepts typed text. A combo's height of 100 covers its dropped list.
constexpr uint32_t kNameList = ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL | kTab;

}  // namespace

// 470 by 270 dialog units, with controls listed in tab order. The Action radios are one group from
// kAdvActionUpdate until kAdvBindingGroup, which carries WS_GROUP.
ui::DialogTemplate AdvancedGetDialogTemplate() {
    using ui::ControlKind;
    // The revision, remove, create, switch and merge start sets all begin near y 18 to 21 at x
    // 212, so they overlap. The merge end set spans y 126 to 206, above the dry run and folder
    // check boxes at 212 and 224. Cancel ends at 413+50 = 463, the Options group's right edge
    // (204+259). Each Select button at 158 ends at 190, which is 14+176, flush with the full-width
    // fields.
    return ui::DialogTemplate{
        kAdvancedGetDialogId,
        "Advanced \"Get Latest\" options",
        470,
        270,
        "MS Sans Serif",
        8,
        kDialogStyle,
        {
            {kAdvActionGroup, ControlKind::GroupBox, "Action", {7, 7, 190, 74}},
            {kAdvActionUpdate,
             ControlKind::RadioButton,
             "Update file(s) to specified revision",
             {14, 19, 176, 10},
             kFirstRadio},
            {kAdvActionRemove,
             ControlKind::RadioButton,
             "Remove file(s) from SVN repository",
             {14, 31, 176, 10},
             kRadio},
            {kAdvActionCreate,
             ControlKind::RadioButton,
             "Create tag or branch",
             {14, 43, 176, 10},
             kRadio},
            {kAdvActionSwitch,
             ControlKind::RadioButton,
             "Switch to branch",
             {14, 55, 176, 10},
             kRadio},
            {kAdvActionMerge, ControlKind::RadioButton, "Merge changes", {14, 67, 176, 10}, kRadio},

            {kAdvBindingGroup,
             ControlKind::GroupBox,
             "Repository Binding",
             {7, 86, 190, 150},
             ui::WS_GROUP},
            {kAdvRootUrlLabel, ControlKind::Static, "SVNURL (repository path)", {14, 98, 176, 8}},
            {kAdvRootUrl, ControlKind::Edit, "", {14, 108, 176, 13}, kReadOnly},
            {kAdvCurrentLineLabel, ControlKind::Static, "Current branch/tag", {14, 125, 176, 8}},
            {kAdvCurrentLine, ControlKind::Edit, "", {14, 135, 176, 13}, kReadOnly},
            {kAdvUnifiedRootLabel,
             ControlKind::Static,
             "Unified root MODULE in repository",
             {14, 152, 176, 8}},
            {kAdvUnifiedRoot, ControlKind::Edit, "", {14, 162, 140, 13}, kReadOnly},
            {kAdvUnifiedRootSelect, ControlKind::PushButton, "Select", {158, 162, 32, 13}, kTab},
            {kAdvTagsLabel, ControlKind::Static, "Default MODULE for tags", {14, 179, 176, 8}},
            {kAdvTags, ControlKind::Edit, "", {14, 189, 140, 13}, kReadOnly},
            {kAdvTagsSelect, ControlKind::PushButton, "Select", {158, 189, 32, 13}, kTab},
            {kAdvBranchesLabel,
             ControlKind::Static,
             "Default MODULE for branches",
             {14, 206, 176, 8}},
            {kAdvBranches, ControlKind::Edit, "", {14, 216, 140, 13}, kReadOnly},
            {kAdvBranchesSelect, ControlKind::PushButton, "Select", {158, 216, 32, 13}, kTab},

            {kAdvOptionsGroup, ControlKind::GroupBox, "Options", {204, 7, 259, 234}, ui::WS_GROUP},
            // Update to a revision.
            {kAdvRevisionLabel, ControlKind::Static, "Revision", {212, 21, 60, 8}},
            {kAdvRevision, ControlKind::Edit, "", {212, 31, 220, 13}, kEdit},
            {kAdvRevisionPick, ControlKind::PushButton, "...", {436, 31, 19, 13}, kTab},
            // Remove.
            {kAdvRemoveText,
             ControlKind::Static,
             "There's no additional options for this action",
             {212, 21, 243, 16}},
            // Create a tag or branch.
            {kAdvCreateGroup, ControlKind::GroupBox, "Create...", {212, 18, 243, 28}},
            {kAdvCreateBranch, ControlKind::RadioButton, "Branch", {220, 30, 60, 10}, kFirstRadio},
            {kAdvCreateTag, ControlKind::RadioButton, "Tag", {290, 30, 60, 10}, kRadio},
            {kAdvNameLabel, ControlKind::Static, "Name:", {212, 54, 40, 8}, ui::WS_GROUP},
            {kAdvName,
             ControlKind::ComboBox,
             "",
             {256, 52, 199, 100},
             ui::CBS_DROPDOWN | ui::WS_VSCROLL | kTab},
            {kAdvLogMessageLabel, ControlKind::Static, "Log message", {212, 70, 243, 8}},
            {kAdvLogMessage,
             ControlKind::Edit,
             "",
             {212, 80, 243, 40},
             ui::ES_MULTILINE | ui::ES_WANTRETURN | ui::ES_AUTOVSCROLL | ui::WS_VSCROLL |
                 ui::WS_BORDER | kTab},
            {kAdvUpdateTracking,
             ControlKind::CheckBox,
             "Update tags-tracking property",
             {212, 125, 243, 10},
             kCheck},
            {kAdvAdvancedCopy,
             ControlKind::CheckBox,
             "Advanced options",
             {212, 137, 243, 10},
             kCheck},
            {kAdvSourceLabel, ControlKind::Static, "Source", {212, 153, 42, 8}},
            {kAdvSource, ControlKind::Edit, "", {256, 151, 176, 13}, kEdit},
            {kAdvSourceBrowse, ControlKind::PushButton, "...", {436, 151, 19, 13}, kTab},
            {kAdvSourceRevisionLabel, ControlKind::Static, "Revision", {212, 172, 42, 8}},
            {kAdvSourceRevision, ControlKind::Edit, "", {256, 170, 176, 13}, kEdit},
            {kAdvSourceRevisionPick, ControlKind::PushButton, "...", {436, 170, 19, 13}, kTab},
            {kAdvDestinationLabel, ControlKind::Static, "Destination", {212, 191, 42, 8}},
            {kAdvDestination, ControlKind::Edit, "", {256, 189, 176, 13}, kEdit},
            {kAdvDestinationBrowse, ControlKind::PushButton, "...", {436, 189, 19, 13}, kTab},
            // Switch.
            {kAdvSwitchGroup, ControlKind::GroupBox, "Switch to...", {212, 18, 243, 28}},
            {kAdvSwitchBranch, ControlKind::RadioButton, "Branch", {220, 30, 60, 10}, kFirstRadio},
            {kAdvSwitchTag, ControlKind::RadioButton, "Tag", {290, 30, 60, 10}, kRadio},
            {kAdvSwitchPathKind, ControlKind::RadioButton, "Path", {360, 30, 60, 10}, kRadio},
            {kAdvSwitchPathLabel, ControlKind::Static, "Path", {212, 54, 42, 8}, ui::WS_GROUP},
            {kAdvSwitchPath, ControlKind::Edit, "", {256, 52, 176, 13}, kEdit},
            {kAdvSwitchPathBrowse, ControlKind::PushButton, "...", {436, 52, 19, 13}, kTab},
            {kAdvSwitchNameLabel, ControlKind::Static, "Tag", {212, 72, 42, 8}},
            {kAdvSwitchName, ControlKind::ComboBox, "", {256, 70, 199, 100}, kNameList},
            {kAdvSwitchRevisionLabel, ControlKind::Static, "Revision", {212, 90, 42, 8}},
            {kAdvSwitchRevision, ControlKind::Edit, "", {256, 88, 176, 13}, kEdit},
            {kAdvSwitchRevisionPick, ControlKind::PushButton, "...", {436, 88, 19, 13}, kTab},
            {kAdvSwitchFolders,
             ControlKind::CheckBox,
             "Apply operations to folders instead of separate files",
             {212, 108, 243, 10},
             kCheck},
            // Merge: the start.
            {kAdvStartGroup, ControlKind::GroupBox, "Start from", {212, 18, 243, 80}},
            {kAdvStartBranch, ControlKind::RadioButton, "Branch", {220, 30, 60, 10}, kFirstRadio},
            {kAdvStartTag, ControlKind::RadioButton, "Tag", {290, 30, 60, 10}, kRadio},
            {kAdvStartPathKind, ControlKind::RadioButton, "Path", {360, 30, 60, 10}, kRadio},
            {kAdvStartPathLabel, ControlKind::Static, "Path", {220, 46, 34, 8}, ui::WS_GROUP},
            {kAdvStartPath, ControlKind::Edit, "", {256, 44, 172, 13}, kEdit},
            {kAdvStartPathBrowse, ControlKind::PushButton, "...", {432, 44, 19, 13}, kTab},
            {kAdvStartNameLabel, ControlKind::Static, "Tag", {220, 62, 34, 8}},
            {kAdvStartName, ControlKind::ComboBox, "", {256, 60, 195, 100}, kNameList},
            {kAdvStartRevisionLabel, ControlKind::Static, "Revision", {220, 78, 34, 8}},
            {kAdvStartRevision, ControlKind::Edit, "", {256, 76, 172, 13}, kEdit},
            {kAdvStartRevisionPick, ControlKind::PushButton, "...", {432, 76, 19, 13}, kTab},
            {kAdvIgnoreAncestry,
             ControlKind::CheckBox,
             "Ignore ancestry",
             {212, 102, 243, 10},
             kCheck},
            {kAdvStartIsEnd,
             ControlKind::CheckBox,
             "Use \"Start:\" path as \"End:\" path",
             {212, 114, 243, 10},
             kCheck},
            // Merge: the end.
            {kAdvEndGroup, ControlKind::GroupBox, "End at", {212, 126, 243, 80}},
            {kAdvEndBranch, ControlKind::RadioButton, "Branch", {220, 138, 60, 10}, kFirstRadio},
            {kAdvEndTag, ControlKind::RadioButton, "Tag", {290, 138, 60, 10}, kRadio},
            {kAdvEndPathKind, ControlKind::RadioButton, "Path", {360, 138, 60, 10}, kRadio},
            {kAdvEndPathLabel, ControlKind::Static, "Path", {220, 154, 34, 8}, ui::WS_GROUP},
            {kAdvEndPath, ControlKind::Edit, "", {256, 152, 172, 13}, kEdit},
            {kAdvEndPathBrowse, ControlKind::PushButton, "...", {432, 152, 19, 13}, kTab},
            {kAdvEndNameLabel, ControlKind::Static, "Tag", {220, 170, 34, 8}},
            {kAdvEndName, ControlKind::ComboBox, "", {256, 168, 195, 100}, kNameList},
            {kAdvEndRevisionLabel, ControlKind::Static, "Revision", {220, 186, 34, 8}},
            {kAdvEndRevision, ControlKind::Edit, "", {256, 184, 172, 13}, kEdit},
            {kAdvEndRevisionPick, ControlKind::PushButton, "...", {432, 184, 19, 13}, kTab},
            {kAdvDryRun, ControlKind::CheckBox, "Dry run", {212, 212, 243, 10}, kCheck},
            {kAdvMergeFolders,
             ControlKind::CheckBox,
             "Apply operations to folders instead of separate files",
             {212, 224, 243, 10},
             kCheck},

            {ui::IDOK, ControlKind::DefaultButton, "OK", {359, 249, 50, 14}, kTab},
            {ui::IDCANCEL, ControlKind::PushButton, "Cancel", {413, 249, 50, 14}, kTab},
        }};
}

// 260 by 100 units: the text at x 7 is 246 wide and ends at 253, as OK does at 203+50, leaving a
// 7-unit margin on both sides.
ui::DialogTemplate AdvancedGetWarningDialogTemplate() {
    using ui::ControlKind;
    // kAdvWarningText starts empty, and OK is the only button, so the box offers no Cancel.
    return ui::DialogTemplate{
        kAdvancedGetWarningDialogId,
        "Warning",
        260,
        100,
        "MS Sans Serif",
        8,
        kDialogStyle,
        {
            {kAdvWarningText, ControlKind::Static, "", {7, 7, 246, 50}},
            {kAdvWarningDontShow,
             ControlKind::CheckBox,
             "Don't show this warning anymore",
             {7, 62, 246, 10},
             kCheck},
            {ui::IDOK, ControlKind::DefaultButton, "OK", {203, 79, 50, 14}, kTab},
        }};
}

}  // namespace harbrook::resources
