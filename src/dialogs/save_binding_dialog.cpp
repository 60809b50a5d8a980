/*
 * Lists each binding item as a ticked row of label and value. Save and Don't save copy every row's
 * tick back into the caller's items, while Cancel leaves them as they were. All three buttons end
 * in Finish, which sets `answer` and ends the dialog, and AskSaveBinding runs the dialog modally
 * and hands that answer back.
 */
#include "dialogs/save_binding_dialog.h"

#include "infra/texts.h"
#include "resources/save_binding_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/list_view.h"
#include "ui/notifications.h"
#include "ui/styles.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

CSaveBindingDialog::CSaveBindingDialog(std::vector<branching::BindingItem>& items)
    : ui::Dialog(SaveBindingDialogTemplate()), items_(items) {
    // Don't save has no OnOK/OnCancel hook of its own, so its click is bound here; like Save, it
    // still copies the ticks back.
    OnCommand(kSaveBindingDontSave, ui::BN_CLICKED,
              [this] { Finish(branching::SaveAnswer::DontSave, ui::IDNO); });
}

bool CSaveBindingDialog::OnInitDialog() {
    SetText(infra::Tr("Save Repository Binding"));
    SetItemText(kSaveBindingGroup,
                infra::Tr("Please select the items you wish to save to repository"));
    SetItemText(kSaveBindingText,
                infra::Tr("The following Repository Bindings were changed. You can save these "
                          "settings in the repository. Harbrook will use stored values next time "
                          "the \"Advanced 'Get Latest...' options\" dialog opens."));
    SetItemText(ui::IDOK, infra::Tr("Save"));
    SetItemText(kSaveBindingDontSave, infra::Tr("Don't save"));
    SetItemText(ui::IDCANCEL, infra::Tr("Cancel"));

    auto& list = Item<ui::ListView>(kSaveBindingItems);
    list.SetExtendedStyle(ui::LVS_EX_CHECKBOXES | ui::LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "", 220);
    list.InsertColumn(1, "", 180);
    // Rows are appended in the items' order, so row N is items_[N]; Finish relies on that to read
    // the ticks back.
    for (const branching::BindingItem& item : items_) {
        const int row = list.InsertItem(list.GetItemCount(), item.label);
        list.SetItemText(row, 1, item.value);
        // Every change is offered for saving; the user takes back what not.
        list.SetCheckState(row, true);
    }
    return true;
}

void CSaveBindingDialog::OnOK() {
    Finish(branching::SaveAnswer::Save, ui::IDOK);
}

void CSaveBindingDialog::OnCancel() {
    Finish(branching::SaveAnswer::Cancel, ui::IDCANCEL);
}

void CSaveBindingDialog::Finish(branching::SaveAnswer chosen, int result) {
    // Cancel keeps every `ticked` as the caller set it; the other answers overwrite each one, and
    // an unticked row becomes false.
    if (chosen != branching::SaveAnswer::Cancel) {
        const auto& list = Item<ui::ListView>(kSaveBindingItems);
        for (size_t row = 0; row < items_.size(); ++row) {
            items_[row].ticked = list.GetCheckState(static_cast<int>(row));
        }
    }
    answer = chosen;
    EndDialog(result);
}

branching::SaveAnswer AskSaveBinding(std::vector<branching::BindingItem>& items, ui::Hwnd parent) {
    CSaveBindingDialog dialog(items);
    dialog.DoModal(parent);
    return dialog.answer;
}

}  // namespace harbrook::dialogs
