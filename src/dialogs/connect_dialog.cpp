// Placeholder until the dialog's logic lands: it compiles the interface and
// cancels.
#include "dialogs/connect_dialog.h"

#include "resources/connect_dialog_template.h"

namespace harbrook::dialogs {

CConnectDialog::CConnectDialog(provider::CSccProvider& provider)
    : ui::Dialog(ui::DialogTemplate{resources::kConnectDialogId, "", 323, 277, "MS Sans Serif", 8, 0, {}}),
      provider_(&provider) {}

bool CConnectDialog::OnInitDialog() {
    return ui::Dialog::OnInitDialog();
}

void CConnectDialog::OnOK() {
    ui::Dialog::OnOK();
}

}  // namespace harbrook::dialogs
