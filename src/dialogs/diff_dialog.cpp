#include "dialogs/diff_dialog.h"

#include <stdexcept>

namespace harbrook::dialogs {

void ShowDiffDialog(provider::CSccProvider&, const std::string&, const std::vector<std::string>&,
                    ui::Hwnd) {
    throw std::logic_error("the diff dialog is not built yet");
}

}  // namespace harbrook::dialogs
