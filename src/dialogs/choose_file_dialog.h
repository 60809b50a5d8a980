#pragma once

// CChooseFileDialog (resource 1014): the IDE handed several files (or none)
// to an operation that works on one; the user picks one of them from a list
// in the IDE's order, or cancels.

#include <optional>
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

class CChooseFileDialog final : public ui::Dialog {
  public:
    explicit CChooseFileDialog(std::vector<std::string> names);

    // After OK: the name of the selected row. Untouched otherwise.
    std::string chosen;

  protected:
    bool OnInitDialog() override;
    // Without a selected row the user is told to pick one and the dialog
    // stays open.
    void OnOK() override;

  private:
    std::vector<std::string> names_;
};

// Runs the dialog modally over `owner`: the chosen name, nothing after a
// cancel.
std::optional<std::string> ChooseOneFile(const std::vector<std::string>& names, ui::Hwnd owner);

}  // namespace harbrook::dialogs
