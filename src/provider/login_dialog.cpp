/*
 * Builds the login dialog from a fixed template. At start it shows the realm and the offered user
 * name and relabels every control with translated texts. On OK it copies the user name, the
 * password and the save choice into public fields before closing, so the caller reads them once
 * the dialog returns.
 */
#include "provider/login_dialog.h"

#include <utility>

#include "infra/texts.h"
#include "ui/styles.h"

namespace harbrook::provider {
namespace {

// The English texts here are only placeholders; OnInitDialog replaces each of them with its
// translation. The password edit masks what is typed.
ui::DialogTemplate LoginTemplate() {
    using ui::ControlKind;
    return ui::DialogTemplate{
        kLoginDialogId,
        "Authentication",
        240,
        110,
        "MS Sans Serif",
        8,
        0,
        {{kLoginRealmLabel, ControlKind::Static, "Realm:", {7, 7, 50, 8}},
         {kLoginRealm, ControlKind::Static, "", {60, 7, 173, 16}},
         {kLoginUserLabel, ControlKind::Static, "User name:", {7, 30, 50, 8}},
         {kLoginUser,
          ControlKind::Edit,
          "",
          {60, 28, 173, 12},
          ui::WS_TABSTOP | ui::ES_AUTOHSCROLL},
         {kLoginPasswordLabel, ControlKind::Static, "Password:", {7, 48, 50, 8}},
         {kLoginPassword,
          ControlKind::Edit,
          "",
          {60, 46, 173, 12},
          ui::WS_TABSTOP | ui::ES_AUTOHSCROLL | ui::ES_PASSWORD},
         {kLoginSave,
          ControlKind::CheckBox,
          "Save authentication",
          {60, 64, 173, 10},
          ui::WS_TABSTOP},
         {ui::IDOK, ControlKind::DefaultButton, "OK", {129, 89, 50, 14}, ui::WS_TABSTOP},
         {ui::IDCANCEL, ControlKind::PushButton, "Cancel", {183, 89, 50, 14}, ui::WS_TABSTOP}}};
}

}  // namespace

CLoginDialog::CLoginDialog(std::string realm, std::string offeredUser, bool maySave)
    : ui::Dialog(LoginTemplate()),
      user(std::move(offeredUser)),
      realm_(std::move(realm)),
      maySave_(maySave) {}

bool CLoginDialog::OnInitDialog() {
    SetText(infra::Tr("Authentication"));
    SetItemText(kLoginRealm, realm_);
    SetItemText(kLoginUser, user);
    // A disabled save box cannot be ticked by the user, which keeps it clear when saving is not
    // allowed.
    EnableItem(kLoginSave, maySave_);
    SetItemText(kLoginRealmLabel, infra::Tr("Realm:"));
    SetItemText(kLoginUserLabel, infra::Tr("User name:"));
    SetItemText(kLoginPasswordLabel, infra::Tr("Password:"));
    SetItemText(kLoginSave, infra::Tr("Save authentication"));
    SetItemText(ui::IDOK, infra::Tr("OK"));
    SetItemText(ui::IDCANCEL, infra::Tr("Cancel"));
    return true;
}

void CLoginDialog::OnOK() {
    // Overwrites the offered name with whatever was typed, including an empty entry.
    user = GetItemText(kLoginUser);
    password = GetItemText(kLoginPassword);
    // maySave_ is checked again, so save stays false whenever saving was not allowed.
    save = maySave_ && IsDlgButtonChecked(kLoginSave) != 0;
    // The fields are set before the dialog ends, so they are complete by the time the caller's
    // modal call returns.
    EndDialog(ui::IDOK);
}

}  // namespace harbrook::provider
