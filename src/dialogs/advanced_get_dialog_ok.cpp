// The advanced get dialog's OK: the choice is checked in a fixed order, the
// binding agreed and offered for saving, and only then the values taken.
#include <string>
#include <vector>

#include "dialogs/advanced_get_dialog.h"
#include "dialogs/save_binding_dialog.h"
#include "infra/texts.h"
#include "resources/advanced_get_dialog_template.h"
#include "ui/combo_box.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

// Compared with CheckedAction's result, so these numbers must match its numbering of the actions.
enum Action { kUpdate = 0, kRemove = 1, kCreate = 2, kSwitch = 3, kMerge = 4 };

}  // namespace

// No caption; no caller here uses the result.
int CAdvancedGetDialog::Warn(const std::string& text) {
    return ui::MessageBox(Handle(), text, "", ui::MB_OK | ui::MB_ICONWARNING);
}

// Values are taken only after every check and the binding save succeed; otherwise the dialog stays
// open.
void CAdvancedGetDialog::OnOK() {
    if (CheckChoice()) {
        CollectValues();
        EndDialog(ui::IDOK);
    }
}

// Checks stop at the first failure, each with its own warning: unified root, then name, duplicate
// name and default module for a create, then the switch path, then both merge ends.
bool CAdvancedGetDialog::CheckChoice() {
    const int action = CheckedAction();
    const bool advanced = IsDlgButtonChecked(kAdvAdvancedCopy) == ui::BST_CHECKED;
    // A copy edited by hand names its own source.
    const bool needsRoot =
        (action == kCreate && !advanced) || action == kSwitch || action == kMerge;
    if (needsRoot && binding_.unifiedRoot.path.empty()) {
        Warn(infra::Tr("Unified root MODULE not specified!"));
        return false;
    }
    if (action == kCreate) {
        const std::string name = GetItemText(kAdvName);
        const bool tracking = IsDlgButtonChecked(kAdvUpdateTracking) == ui::BST_CHECKED;
        if (name.empty() && (tracking || !advanced)) {
            Warn(infra::Tr("Tag or branch name not specified!"));
            return false;
        }
        // A name already in the list of the chosen kind is refused.
        if (!name.empty() && Item<ui::ComboBox>(kAdvName).FindStringExact(-1, name) >= 0) {
            Warn(infra::Tr("Tag or branch with the same name already exists!"));
            return false;
        }
        if (!CreatesTag() && binding_.branches.path.empty()) {
            Warn(infra::Tr("Default MODULE for branches not specified!"));
            return false;
        }
        if (CreatesTag() && binding_.tags.path.empty()) {
            Warn(infra::Tr("Default MODULE for tags not specified!"));
            return false;
        }
    }
    if (action == kSwitch && GetItemText(kAdvSwitchPath).empty()) {
        Warn(infra::Tr("Switch MODULE not specified!"));
        return false;
    }
    if (action == kMerge) {
        if (GetItemText(kAdvStartPath).empty()) {
            Warn(infra::Tr("Merge start MODULE not specified!"));
            return false;
        }
        if (GetItemText(kAdvEndPath).empty()) {
            Warn(infra::Tr("Merge end MODULE not specified!"));
            return false;
        }
    }
    // Update and remove need neither the prediction nor the binding steps below.
    if (action == kUpdate || action == kRemove) {
        return true;
    }
    // Only after the text checks: the confirmation, the default-module check and the save may ask
    // the user, and any refusal keeps the dialog open.
    if (!branching::ConfirmPrediction(binding_, Handle())) {
        return false;
    }
    // Only the kind being created is checked: tags for a tag, branches otherwise.
    if (action == kCreate && !branching::CheckDefaultModules(*provider_, binding_, CreatesTag(),
                                                             !CreatesTag(), Handle())) {
        return false;
    }
    const ui::Hwnd self = Handle();
    // The save question is run with this dialog's handle, captured by value in the callback.
    return branching::SaveBinding(
        *provider_, binding_,
        [self](std::vector<branching::BindingItem>& items) { return AskSaveBinding(items, self); },
        self);
}

}  // namespace harbrook::dialogs
