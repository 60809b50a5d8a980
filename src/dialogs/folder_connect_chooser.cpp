#include "dialogs/folder_connect_chooser.h"

#include "dialogs/connect_dialog.h"
#include "provider/connect_chooser.h"
#include "ui/command_ids.h"

namespace harbrook::dialogs {
namespace {

// The folder is given: only the repository side is the user's to choose.
bool ChooseWithDialog(provider::CSccProvider& provider, ui::Hwnd parent,
                      provider::ConnectChoice& choice) {
    CConnectDialog dialog(provider);
    dialog.url = choice.url;
    dialog.module.clear();
    dialog.localPath = choice.localPath;
    dialog.allowChangeLocalPath = false;
    if (dialog.DoModal(parent) != ui::IDOK) {
        return false;
    }
    choice.url = dialog.url;
    choice.module = dialog.module;
    return true;
}

}  // namespace

void InstallConnectChooser() {
    provider::SetConnectChooser(&ChooseWithDialog);
}

}  // namespace harbrook::dialogs
