/*
 * Lets the user pick one name out of a list in a modal dialog. The constructor keeps the names,
 * OnInitDialog puts them into a one-column list in the order given, and OnOK copies the selected
 * row's text into `chosen` before closing. ChooseOneFile runs the dialog and returns that text
 * only when it ended with OK.
 */
#include "dialogs/choose_file_dialog.h"

#include <utility>

#include "infra/texts.h"
#include "resources/choose_file_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/list_view.h"
#include "ui/message_box.h"
#include "ui/notifications.h"
#include "ui/styles.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

CChooseFileDialog::CChooseFileDialog(std::vector<std::string> names)
    : ui::Dialog(ChooseFileDialogTemplate()), names_(std::move(names)) {}

bool CChooseFileDialog::OnInitDialog() {
    SetText(infra::Tr("Choose file for history"));
    SetItemText(kChooseFileText,
                infra::Tr("IDE supplies several files for Kelderry operation that support only "
                          "one file. Please choose file for operation."));
    SetItemText(ui::IDOK, infra::Tr("Ok"));
    SetItemText(ui::IDCANCEL, infra::Tr("Cancel"));

    auto& list = Item<ui::ListView>(kChooseFileList);
    // Full-row select, so a click anywhere on a row selects it.
    list.SetExtendedStyle(ui::LVS_EX_FULLROWSELECT);
    // Full paths are long: the one column takes the whole width.
    list.InsertColumn(0, infra::Tr("name"), list.GetRect().width);
    for (const std::string& name : names_) {
        // Each name is appended at the current count, which keeps the order given.
        list.InsertItem(list.GetItemCount(), name);
    }
    return true;
}

void CChooseFileDialog::OnOK() {
    const auto& list = Item<ui::ListView>(kChooseFileList);
    // Searches from -1, the start, for the first selected row; a negative result means none is
    // selected.
    const int row = list.GetNextItem(-1, ui::LVNI_SELECTED);
    if (row < 0) {
        ui::MessageBox(Handle(), infra::Tr("Please select file"), infra::Tr("Error"),
                       ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    chosen = list.GetItemText(row, 0);
    EndDialog(ui::IDOK);
}

std::optional<std::string> ChooseOneFile(const std::vector<std::string>& names, ui::Hwnd owner) {
    CChooseFileDialog dialog(names);
    if (dialog.DoModal(owner) != ui::IDOK) {
        return std::nullopt;
    }
    return dialog.chosen;
}

}  // namespace harbrook::dialogs
