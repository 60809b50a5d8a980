#pragma once

// CEditParamDialog (resource 1037): one line of text, shown with its current
// value under a caption the caller chooses, handed back after OK.

#include <optional>
#include <string>

#include "ui/dialog.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

class CEditParamDialog final : public ui::Dialog {
  public:
    CEditParamDialog(std::string caption, std::string initial);

    // After OK: the edited text. Untouched otherwise.
    std::string value;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string caption_;
    std::string initial_;
};

// Runs the dialog modally over `parent`: the edited text after OK, nothing
// after a cancel. `caption` is shown as given (the caller translates it).
std::optional<std::string> EditParam(const std::string& caption, const std::string& initial,
                                     ui::Hwnd parent);

}  // namespace harbrook::dialogs
