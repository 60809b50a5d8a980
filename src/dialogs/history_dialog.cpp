#include "dialogs/history_dialog.h"

#include <stdexcept>

namespace harbrook::dialogs {

bool ShowFileHistoryDialog(provider::CSccProvider&, const std::string&, ui::Hwnd) {
    throw std::logic_error("the history dialog is not built yet");
}

std::optional<std::string> PickRevision(provider::CSccProvider&, const std::string&, ui::Hwnd) {
    throw std::logic_error("the history dialog is not built yet");
}

}  // namespace harbrook::dialogs
