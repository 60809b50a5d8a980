/*
 * Shows repository authentication questions over the IDE's window: PromptLogin runs the modal
 * login dialog and copies its answers back, and TrustServerCertificate builds a translated message
 * about the failed certificate and maps the button pressed to the client's trust codes. Both go
 * through Owner, which checks the stored window still exists.
 */
#include "provider/auth_prompt_ui.h"

#include "infra/texts.h"
#include "provider/client/svn_values.h"
#include "provider/login_dialog.h"
#include "ui/message_box.h"
#include "ui/window_handles.h"

namespace harbrook::provider {

ui::Hwnd CAuthPromptUi::Owner() const {
    // A stored handle that no longer names a window gives 0, so the question is shown with no
    // owner.
    return owner_ != 0 && ui::IsWindow(owner_) ? owner_ : 0;
}

bool CAuthPromptUi::PromptLogin(const std::string& realm, std::string& user, std::string& password,
                                bool maySave, bool& save) {
    CLoginDialog dialog(realm, user, maySave);
    // Any result but OK, such as Cancel or a closed dialog, refuses, and the outputs keep the
    // values they came with.
    if (dialog.DoModal(Owner()) != ui::IDOK) {
        return false;
    }
    user = dialog.user;
    password = dialog.password;
    save = dialog.save;
    return true;
}

int32_t CAuthPromptUi::TrustServerCertificate(const std::string& realm, const std::string& host,
                                              const std::string& failures, bool maySave) {
    std::string text = infra::Tr("The server certificate could not be verified.");
    text += "\n\n";
    text += infra::Tr("Realm:");
    text += " " + realm + "\n";
    text += infra::Tr("Host:");
    text += " " + host + "\n\n" + failures + "\n\n";
    text += maySave ? infra::Tr(
                          "Yes: trust it permanently. No: trust it this time only. "
                          "Cancel: reject it.")
                    : infra::Tr("Do you trust it this time?");
    const uint32_t style = maySave ? ui::MB_YESNOCANCEL | ui::MB_ICONWARNING | ui::MB_DEFBUTTON3
                                   : ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2;
    switch (ui::MessageBox(Owner(), text, infra::Tr("Server certificate"), style)) {
        case ui::IDYES:
            return maySave ? client::kTrustAlways : client::kTrustOnce;
        case ui::IDNO:
            return maySave ? client::kTrustOnce : client::kTrustReject;
        // Cancel and any other result, including a closed box, reject the certificate.
        default:
            return client::kTrustReject;
    }
}

}  // namespace harbrook::provider
