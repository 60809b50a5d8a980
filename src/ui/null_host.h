#pragma once

#include "ui/host.h"

namespace harbrook::ui {

// The host of a process with neither a terminal nor a script: message boxes
// answer their default button and modal dialogs are cancelled (as with
// Escape, and ended with IDCANCEL if that does not close them); each is
// written to the debug log. Pickers are cancelled, keys are up, links and
// documents go to the desktop's opener.
class NullHost : public Host {
  public:
    MessageBoxReply ShowMessageBox(const MessageBoxRequest& request) override;
    void RunModal(Dialog& dialog) override;
    void ShowModeless(Dialog& dialog, bool activate) override;
    void HideModeless(Dialog& dialog) override;
    std::optional<std::string> PickFile(const FilePickRequest& request) override;
    std::optional<std::string> PickFolder(const FolderPickRequest& request) override;
    bool IsKeyDown(int virtualKey) override;
};

}  // namespace harbrook::ui
