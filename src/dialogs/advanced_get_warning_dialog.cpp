/*
 * Warns that the advanced get options may be lost and lets the user silence the warning for good.
 * OnInitDialog reads the silencing setting through the provider and, when it holds "1", ends with
 * OK before anything is shown; otherwise it fills its translated texts. OK and cancel both store
 * "1" when the don't-show box is checked, and an unchecked box leaves the setting as it was.
 */
#include "dialogs/advanced_get_warning_dialog.h"

#include <string>

#include "infra/setting_names.h"
#include "infra/texts.h"
#include "resources/advanced_get_dialog_template.h"
#include "ui/command_ids.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

// The one setting name used for both reading and storing the choice.
const std::string kSettingName(infra::settings::kAdvancedGetWarn.name);

}  // namespace

CAdvancedGetWarningDialog::CAdvancedGetWarningDialog(provider::CSccProvider& provider)
    : ui::Dialog(AdvancedGetWarningDialogTemplate()), provider_(&provider) {}

bool CAdvancedGetWarningDialog::OnInitDialog() {
    std::string silenced;
    // A missing setting or any value other than "1" shows the warning.
    if (provider_->GetSetting(kSettingName, silenced) && silenced == "1") {
        EndDialog(ui::IDOK);
        return false;
    }
    SetText(infra::Tr("Warning"));
    SetItemText(kAdvWarningText,
                infra::Tr("It seems that you are using Visual Studio 2005 (or higher), and the "
                          "plug-in option \"Use workaround for \"Advanced Get...\" dialog\" is not "
                          "turned on. This may cause that advanced \"Get Latest...\" options will "
                          "not be applied to the selected files. Please see the plug-in "
                          "documentation for details."));
    SetItemText(kAdvWarningDontShow, infra::Tr("Don't show this warning anymore"));
    SetItemText(ui::IDOK, infra::Tr("OK"));
    return true;
}

void CAdvancedGetWarningDialog::OnOK() {
    RememberChoice();
    EndDialog(ui::IDOK);
}

void CAdvancedGetWarningDialog::OnCancel() {
    RememberChoice();
    EndDialog(ui::IDCANCEL);
}

void CAdvancedGetWarningDialog::RememberChoice() {
    if (IsDlgButtonChecked(kAdvWarningDontShow) == ui::BST_CHECKED) {
        provider_->SetSetting(kSettingName, "1");
    }
}

void ShowAdvancedGetWarning(provider::CSccProvider& provider, ui::Hwnd parent) {
    CAdvancedGetWarningDialog dialog(provider);
    // The result is dropped: OK and cancel differ only in their return code.
    dialog.DoModal(parent);
}

}  // namespace harbrook::dialogs
