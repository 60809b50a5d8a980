/*
 * Asks for one line of text. The caption becomes the window title, untranslated, and the edit
 * field starts with the initial text. OK copies the field into value and ends the dialog.
 * EditParam returns that text only when DoModal returns IDOK.
 */
#include "dialogs/edit_param_dialog.h"

#include <utility>

#include "infra/texts.h"
#include "resources/edit_param_dialog_template.h"
#include "ui/command_ids.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

CEditParamDialog::CEditParamDialog(std::string caption, std::string initial)
    : ui::Dialog(EditParamDialogTemplate()),
      caption_(std::move(caption)),
      initial_(std::move(initial)) {}

bool CEditParamDialog::OnInitDialog() {
    SetText(caption_);
    SetItemText(kEditParamValue, initial_);
    SetItemText(ui::IDOK, infra::Tr("OK"));
    SetItemText(ui::IDCANCEL, infra::Tr("Cancel"));
    return true;
}

void CEditParamDialog::OnOK() {
    // value is assigned only here, so a cancel leaves it as it was.
    value = GetItemText(kEditParamValue);
    EndDialog(ui::IDOK);
}

std::optional<std::string> EditParam(const std::string& caption, const std::string& initial,
                                     ui::Hwnd parent) {
    CEditParamDialog dialog(caption, initial);
    if (dialog.DoModal(parent) != ui::IDOK) {
        return std::nullopt;
    }
    return dialog.value;
}

}  // namespace harbrook::dialogs
