// The advanced get dialog's start: its texts, the binding read for it and
// the values it starts from. The option controls follow the user in
// advanced_get_dialog_controls.cpp, the buttons are in
// advanced_get_dialog_buttons.cpp, OK in advanced_get_dialog_ok.cpp.
#include "dialogs/advanced_get_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "dialogs/advanced_get_lines.h"
#include "dialogs/advanced_get_warning_dialog.h"
#include "dialogs/busy_dialog.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "resources/advanced_get_dialog_template.h"
#include "ui/combo_box.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

// The action radios in the order of the record's action numbers.
constexpr std::array kActionRadios{kAdvActionUpdate, kAdvActionRemove, kAdvActionCreate,
                                   kAdvActionSwitch, kAdvActionMerge};

// The option controls of each action, shown only while it is chosen.
const std::vector<int>& ActionControls(size_t action) {
    // One list per action radio, indexed like kActionRadios: update shows its revision field,
    // remove only a notice, create its name, message and copy fields, switch one target line, and
    // merge both ends with their options. Adding an action means extending both arrays in the same
    // order.
    static const std::array<std::vector<int>, 5> controls{{
        {kAdvRevisionLabel, kAdvRevision, kAdvRevisionPick},
        {kAdvRemoveText},
        {kAdvCreateGroup, kAdvCreateBranch, kAdvCreateTag, kAdvNameLabel, kAdvName,
         kAdvLogMessageLabel, kAdvLogMessage, kAdvUpdateTracking, kAdvAdvancedCopy, kAdvSourceLabel,
         kAdvSource, kAdvSourceBrowse, kAdvSourceRevisionLabel, kAdvSourceRevision,
         kAdvSourceRevisionPick, kAdvDestinationLabel, kAdvDestination, kAdvDestinationBrowse},
        {kAdvSwitchGroup, kAdvSwitchBranch, kAdvSwitchTag, kAdvSwitchPathKind, kAdvSwitchPathLabel,
         kAdvSwitchPath, kAdvSwitchPathBrowse, kAdvSwitchNameLabel, kAdvSwitchName,
         kAdvSwitchRevisionLabel, kAdvSwitchRevision, kAdvSwitchRevisionPick, kAdvSwitchFolders},
        {kAdvStartGroup,     kAdvStartBranch,        kAdvStartTag,        kAdvStartPathKind,
         kAdvStartPathLabel, kAdvStartPath,          kAdvStartPathBrowse, kAdvStartNameLabel,
         kAdvStartName,      kAdvStartRevisionLabel, kAdvStartRevision,   kAdvStartRevisionPick,
         kAdvIgnoreAncestry, kAdvStartIsEnd,         kAdvEndGroup,        kAdvEndBranch,
         kAdvEndTag,         kAdvEndPathKind,        kAdvEndPathLabel,    kAdvEndPath,
         kAdvEndPathBrowse,  kAdvEndNameLabel,       kAdvEndName,         kAdvEndRevisionLabel,
         kAdvEndRevision,    kAdvEndRevisionPick,    kAdvDryRun,          kAdvMergeFolders},
    }};
    // Callers only pass indices below kActionRadios.size(), which matches the five lists here.
    return controls[action];
}

// Turns a bool into the button state that CheckDlgButton takes.
int Checked(bool on) {
    return on ? ui::BST_CHECKED : ui::BST_UNCHECKED;
}

}  // namespace

// Handlers are only registered here; the controls are filled later, in OnInitDialog.
CAdvancedGetDialog::CAdvancedGetDialog(provider::CSccProvider& provider,
                                       const provider::AdvancedGetOptions& start)
    : ui::Dialog(AdvancedGetDialogTemplate()), provider_(&provider), start_(start) {
    for (const int radio : kActionRadios) {
        // Every action radio reads again which radio is checked instead of using its own index, so
        // the shown controls always follow the radio state.
        OnCommand(radio, ui::BN_CLICKED, [this] { ShowAction(CheckedAction()); });
    }
    OnCommand(kAdvCreateBranch, ui::BN_CLICKED, [this] { OnCreateKind(); });
    OnCommand(kAdvCreateTag, ui::BN_CLICKED, [this] { OnCreateKind(); });
    // Typing in the name combo and picking from its list both go through FollowName.
    OnCommand(kAdvName, ui::CBN_EDITCHANGE, [this] { FollowName(); });
    OnCommand(kAdvName, ui::CBN_SELCHANGE, [this] { FollowName(); });
    OnCommand(kAdvAdvancedCopy, ui::BN_CLICKED, [this] { OnAdvancedCopy(); });
    // The switch target and both merge ends share one set of handlers. Each lambda copies a
    // pointer to its LineControls, so those objects must outlive the dialog.
    for (const LineControls* line : {&kSwitchLine, &kStartLine, &kEndLine}) {
        for (const int radio : {line->branch, line->tag, line->pathKind}) {
            OnCommand(radio, ui::BN_CLICKED, [this, line] { OnLineKind(*line); });
        }
        OnCommand(line->nameList, ui::CBN_SELCHANGE, [this, line] { OnLineName(*line); });
    }
    // Only edits to the start path are followed; the end path has no change handler.
    OnCommand(kAdvStartPath, ui::EN_CHANGE, [this] { OnStartChanged(); });
    OnCommand(kAdvStartIsEnd, ui::BN_CLICKED, [this] { OnStartIsEnd(); });

    // The unified root is read when the button is clicked, so a root chosen later through Select
    // is the one whose history is shown.
    OnCommand(kAdvRevisionPick, ui::BN_CLICKED,
              [this] { PickRevisionInto(kAdvRevision, binding_.unifiedRoot.path); });
    // The source's history uses the source text as typed at click time, and browsing for the
    // source opens at the revision typed beside it.
    OnCommand(kAdvSourceRevisionPick, ui::BN_CLICKED,
              [this] { PickRevisionInto(kAdvSourceRevision, GetItemText(kAdvSource)); });
    OnCommand(kAdvSourceBrowse, ui::BN_CLICKED,
              [this] { BrowseInto(kAdvSource, GetItemText(kAdvSourceRevision)); });
    // The destination is browsed with an empty revision, which BrowseInto turns into HEAD.
    OnCommand(kAdvDestinationBrowse, ui::BN_CLICKED, [this] { BrowseInto(kAdvDestination, ""); });
    for (const LineControls* line : {&kSwitchLine, &kStartLine, &kEndLine}) {
        OnCommand(line->pathBrowse, ui::BN_CLICKED,
                  [this, line] { BrowseInto(line->path, GetItemText(line->revision)); });
    }
    OnCommand(kAdvSwitchRevisionPick, ui::BN_CLICKED,
              [this] { PickRevisionInto(kAdvSwitchRevision, GetItemText(kAdvSwitchPath)); });
    OnCommand(kAdvStartRevisionPick, ui::BN_CLICKED,
              [this] { PickRevisionInto(kAdvStartRevision, GetItemText(kAdvStartPath)); });
    OnCommand(kAdvEndRevisionPick, ui::BN_CLICKED,
              [this] { PickRevisionInto(kAdvEndRevision, GetItemText(kAdvEndPath)); });
    // The Select buttons change binding_, which CollectValues later copies into the options.
    OnCommand(kAdvUnifiedRootSelect, ui::BN_CLICKED, [this] { OnSelectRootModule(); });
    OnCommand(kAdvTagsSelect, ui::BN_CLICKED, [this] { OnSelectDefaultModule(true); });
    OnCommand(kAdvBranchesSelect, ui::BN_CLICKED, [this] { OnSelectDefaultModule(false); });
}

bool CAdvancedGetDialog::OnInitDialog() {
    // The texts are set before the repository is read, so the labels are already in place if the
    // read fails and the dialog ends.
    SetTexts();
    bool read = false;
    std::string projectPath;
    {
        // The busy dialog lives only for this block, so it is closed before any message box below.
        const BusyDialog busy(*this);
        // The project path is read here only for the warning text; ReadBinding gets it again on
        // its own.
        provider_->GetProjectPath(projectPath);
        read = branching::ReadBinding(*provider_, binding_);
    }
    // Without a binding nothing can be shown. The box gives the project path and the provider's
    // last error text, and the dialog ends with IDCANCEL, which ShowAdvancedGetDialog reports as
    // false.
    if (!read) {
        ui::MessageBox(Handle(),
                       std::string(infra::Tr("Can't get SVN ROOT for current local path")) + " (" +
                           projectPath + "). " + provider::LastErrorText(),
                       infra::Tr("Warning"), ui::MB_OK | ui::MB_ICONWARNING);
        EndDialog(ui::IDCANCEL);
        return false;
    }
    ShowBinding();

    // A filled record is shown as it was. Otherwise the defaults come from the binding: the
    // destination is the tags folder plus "/" so a name can be appended (for example "/p/tags/"),
    // and every line path is the unified root.
    provider::AdvancedGetOptions values = start_;
    if (!values.filled) {
        values = {};
        values.logMessage = infra::Tr("Tag or branch created by Vestrel SVN plugin.");
        values.destination = binding_.tags.path + "/";
        values.switchPath = binding_.unifiedRoot.path;
        values.startPath = binding_.unifiedRoot.path;
        values.endPath = binding_.unifiedRoot.path;
    }
    // The source always follows the current unified root, even over a filled record, because the
    // binding is read anew each time.
    values.source = binding_.unifiedRoot.path;
    ShowValues(values);
    // This is set last, so handlers that check ready_ ignore the control changes made while the
    // start values were put in.
    ready_ = true;
    return true;
}

void CAdvancedGetDialog::SetTexts() {
    SetText(infra::Tr("Advanced \"Get Latest\" options"));
    // Pairs each control id with its text, so a new control needs one row. Every text is
    // translated except the "..." button.
    const struct {
        int id;
        const char* text;
    } texts[] = {
        {kAdvActionGroup, infra::Tr("Action")},
        {kAdvActionUpdate, infra::Tr("Update file(s) to specified revision")},
        {kAdvActionRemove, infra::Tr("Remove file(s) from SVN repository")},
        {kAdvActionCreate, infra::Tr("Create tag or branch")},
        {kAdvActionSwitch, infra::Tr("Switch to branch")},
        {kAdvActionMerge, infra::Tr("Merge changes")},
        {kAdvBindingGroup, infra::Tr("Repository Binding")},
        {kAdvRootUrlLabel, infra::Tr("SVNURL (repository path)")},
        {kAdvCurrentLineLabel, infra::Tr("Current branch/tag")},
        {kAdvUnifiedRootLabel, infra::Tr("Unified root MODULE in repository")},
        {kAdvUnifiedRootSelect, infra::Tr("Select")},
        {kAdvTagsLabel, infra::Tr("Default MODULE for tags")},
        {kAdvTagsSelect, infra::Tr("Select")},
        {kAdvBranchesLabel, infra::Tr("Default MODULE for branches")},
        {kAdvBranchesSelect, infra::Tr("Select")},
        {ui::IDOK, infra::Tr("OK")},
        {ui::IDCANCEL, infra::Tr("Cancel")},
        {kAdvOptionsGroup, infra::Tr("Options")},
        {kAdvRevisionLabel, infra::Tr("Revision")},
        {kAdvRevisionPick, "..."},
        {kAdvRemoveText, infra::Tr("There's no additional options for this action")},
        {kAdvCreateGroup, infra::Tr("Create...")},
        {kAdvCreateBranch, infra::Tr("Branch")},
        {kAdvCreateTag, infra::Tr("Tag")},
        {kAdvNameLabel, infra::Tr("Name:")},
        {kAdvLogMessageLabel, infra::Tr("Log message")},
        {kAdvUpdateTracking, infra::Tr("Update tags-tracking property")},
        {kAdvAdvancedCopy, infra::Tr("Advanced options")},
        {kAdvSourceLabel, infra::Tr("Source")},
        {kAdvSourceRevisionLabel, infra::Tr("Revision")},
        {kAdvDestinationLabel, infra::Tr("Destination")},
        {kAdvSwitchGroup, infra::Tr("Switch to...")},
        {kAdvSwitchBranch, infra::Tr("Branch")},
        {kAdvSwitchTag, infra::Tr("Tag")},
        {kAdvSwitchPathKind, infra::Tr("Path")},
        {kAdvSwitchPathLabel, infra::Tr("Path")},
        {kAdvSwitchNameLabel, infra::Tr("Tag")},
        {kAdvSwitchRevisionLabel, infra::Tr("Revision")},
        {kAdvSwitchFolders, infra::Tr("Apply operations to folders instead of separate files")},
        {kAdvStartGroup, infra::Tr("Start from")},
        {kAdvStartBranch, infra::Tr("Branch")},
        {kAdvStartTag, infra::Tr("Tag")},
        {kAdvStartPathKind, infra::Tr("Path")},
        {kAdvStartPathLabel, infra::Tr("Path")},
        {kAdvStartNameLabel, infra::Tr("Tag")},
        {kAdvStartRevisionLabel, infra::Tr("Revision")},
        {kAdvIgnoreAncestry, infra::Tr("Ignore ancestry")},
        {kAdvStartIsEnd, infra::Tr("Use \"Start:\" path as \"End:\" path")},
        {kAdvEndGroup, infra::Tr("End at")},
        {kAdvEndBranch, infra::Tr("Branch")},
        {kAdvEndTag, infra::Tr("Tag")},
        {kAdvEndPathKind, infra::Tr("Path")},
        {kAdvEndPathLabel, infra::Tr("Path")},
        {kAdvEndNameLabel, infra::Tr("Tag")},
        {kAdvEndRevisionLabel, infra::Tr("Revision")},
        {kAdvDryRun, infra::Tr("Dry run")},
        {kAdvMergeFolders, infra::Tr("Apply operations to folders instead of separate files")},
    };
    for (const auto& text : texts) {
        SetItemText(text.id, text.text);
    }
}

// Run again after a Select changes the binding, so the fields always show binding_.
void CAdvancedGetDialog::ShowBinding() {
    SetItemText(kAdvRootUrl, binding_.rootUrl);
    SetItemText(kAdvCurrentLine, binding_.currentLine);
    SetItemText(kAdvUnifiedRoot, binding_.unifiedRoot.path);
    SetItemText(kAdvTags, binding_.tags.path);
    SetItemText(kAdvBranches, binding_.branches.path);
}

void CAdvancedGetDialog::ShowValues(const provider::AdvancedGetOptions& values) {
    // An action outside 0..4, for example -1 or 7, falls back to 0, which is update.
    const size_t action =
        values.action >= 0 && static_cast<size_t>(values.action) < kActionRadios.size()
            ? static_cast<size_t>(values.action)
            : 0;
    for (size_t i = 0; i < kActionRadios.size(); ++i) {
        CheckDlgButton(kActionRadios[i], Checked(i == action));
    }
    SetItemText(kAdvRevision, values.revision);

    // Exactly one of the two create radios is checked; createTag false means branch.
    CheckDlgButton(kAdvCreateBranch, Checked(!values.createTag));
    CheckDlgButton(kAdvCreateTag, Checked(values.createTag));
    FillCreateNames();
    SetItemText(kAdvName, values.name);
    SetItemText(kAdvLogMessage, values.logMessage);
    CheckDlgButton(kAdvUpdateTracking, Checked(values.updateTagTracking));
    CheckDlgButton(kAdvAdvancedCopy, Checked(values.advancedCopy));
    SetItemText(kAdvSource, values.source);
    SetItemText(kAdvSourceRevision, values.sourceRevision);
    SetItemText(kAdvDestination, values.destination);
    // The copy fields are enabled or disabled to match the advanced-copy box as it was restored.
    EnableCopyFields(values.advancedCopy);

    // The rows hold references into values, which outlives the loop, so no strings are copied.
    const struct {
        const LineControls& line;
        int kind;
        const std::string& name;
        const std::string& path;
        const std::string& revision;
    } lines[] = {
        {kSwitchLine, values.switchKind, values.switchName, values.switchPath,
         values.switchRevision},
        {kStartLine, values.startKind, values.startName, values.startPath, values.startRevision},
        {kEndLine, values.endKind, values.endName, values.endPath, values.endRevision},
    };
    for (const auto& shown : lines) {
        // A kind outside 0..2 falls back to 0. The values 0, 1 and 2 check the branch, tag and
        // path radios, in that order.
        const int kind = shown.kind >= 0 && shown.kind <= 2 ? shown.kind : 0;
        CheckDlgButton(shown.line.branch, Checked(kind == 0));
        CheckDlgButton(shown.line.tag, Checked(kind == 1));
        CheckDlgButton(shown.line.pathKind, Checked(kind == 2));
        // The name list is refilled for the kind before the stored name is looked up. An empty
        // name, or a name the list does not hold (lookup gives -1), leaves nothing selected.
        FillNames(shown.line, kind);
        auto& list = Item<ui::ComboBox>(shown.line.nameList);
        list.SetCurSel(shown.name.empty() ? -1 : list.FindStringExact(-1, shown.name));
        SetItemText(shown.line.path, shown.path);
        SetItemText(shown.line.revision, shown.revision);
        EnableLine(shown.line, kind, true);
    }
    CheckDlgButton(kAdvSwitchFolders, Checked(values.switchFolders));
    CheckDlgButton(kAdvIgnoreAncestry, Checked(values.ignoreAncestry));
    CheckDlgButton(kAdvStartIsEnd, Checked(values.startIsEnd));
    CheckDlgButton(kAdvDryRun, Checked(values.dryRun));
    CheckDlgButton(kAdvMergeFolders, Checked(values.mergeFolders));
    // With start-is-end set, the end line copies the start line and is then disabled; the kind is
    // read after the copy, so it matches what was copied.
    if (values.startIsEnd) {
        CopyStartToEnd();
        EnableLine(kEndLine, Kind(*this, kEndLine), false);
    }
    // The action has already been clamped, so exactly one action's controls become visible.
    ShowAction(static_cast<int>(action));
}

// Walks all five lists, so the controls of the other actions are hidden explicitly rather than
// left as they were. An action outside 0..4 hides them all.
void CAdvancedGetDialog::ShowAction(int action) {
    for (size_t i = 0; i < kActionRadios.size(); ++i) {
        for (const int id : ActionControls(i)) {
            ShowItem(id, static_cast<int>(i) == action);
        }
    }
}

// The first checked radio wins; when none is checked the answer is 0, which is update.
int CAdvancedGetDialog::CheckedAction() const {
    for (size_t i = 0; i < kActionRadios.size(); ++i) {
        if (IsDlgButtonChecked(kActionRadios[i]) == ui::BST_CHECKED) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void CAdvancedGetDialog::CollectValues() {
    provider::AdvancedGetOptions& o = options;
    // Rebuilt from scratch, so no field of start_ or of an earlier collect remains.
    o = {};
    o.filled = true;
    o.action = CheckedAction();
    o.revision = GetItemText(kAdvRevision);
    // The binding values come from binding_, so the roots and modules chosen through Select in
    // this dialog reach the record.
    o.rootUrl = binding_.rootUrl;
    o.unifiedRootModule = binding_.unifiedRoot.path;
    o.tagsModule = binding_.tags.path;
    o.branchesModule = binding_.branches.path;
    o.createTag = CreatesTag();
    o.name = GetItemText(kAdvName);
    o.updateTagTracking = IsDlgButtonChecked(kAdvUpdateTracking) == ui::BST_CHECKED;
    o.mainModule = binding_.mainModule;
    o.logMessage = GetItemText(kAdvLogMessage);
    o.advancedCopy = IsDlgButtonChecked(kAdvAdvancedCopy) == ui::BST_CHECKED;
    o.source = GetItemText(kAdvSource);
    o.sourceRevision = GetItemText(kAdvSourceRevision);
    o.destination = GetItemText(kAdvDestination);
    // Kinds are read back through Kind in the same index order ShowValues writes, so a record
    // shown and collected again keeps its kinds.
    o.switchKind = Kind(*this, kSwitchLine);
    o.switchName = GetItemText(kAdvSwitchName);
    o.switchPath = GetItemText(kAdvSwitchPath);
    o.switchRevision = GetItemText(kAdvSwitchRevision);
    o.switchFolders = IsDlgButtonChecked(kAdvSwitchFolders) == ui::BST_CHECKED;
    o.startKind = Kind(*this, kStartLine);
    o.startName = GetItemText(kAdvStartName);
    o.startPath = GetItemText(kAdvStartPath);
    o.startRevision = GetItemText(kAdvStartRevision);
    o.ignoreAncestry = IsDlgButtonChecked(kAdvIgnoreAncestry) == ui::BST_CHECKED;
    o.startIsEnd = IsDlgButtonChecked(kAdvStartIsEnd) == ui::BST_CHECKED;
    o.endKind = Kind(*this, kEndLine);
    o.endName = GetItemText(kAdvEndName);
    o.endPath = GetItemText(kAdvEndPath);
    o.endRevision = GetItemText(kAdvEndRevision);
    o.dryRun = IsDlgButtonChecked(kAdvDryRun) == ui::BST_CHECKED;
    o.mergeFolders = IsDlgButtonChecked(kAdvMergeFolders) == ui::BST_CHECKED;
}

bool ShowAdvancedGetDialog(provider::CSccProvider& provider, provider::AdvancedGetOptions& record,
                           bool warnFirst, ui::Hwnd parent) {
    if (warnFirst) {
        // Whatever the warning does, the dialog is still shown after it.
        ShowAdvancedGetWarning(provider, parent);
    }
    // The dialog keeps its own copy of record as start_, so record is untouched until OK.
    CAdvancedGetDialog dialog(provider, record);
    if (dialog.DoModal(parent) != ui::IDOK) {
        return false;
    }
    // The options are copied out only on OK; on any other result record keeps its old values.
    record = dialog.options;
    return true;
}

}  // namespace harbrook::dialogs
