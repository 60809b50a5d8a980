#pragma once

// CSaveBindingDialog (resource 1051): the repository binding values that
// changed, one ticked row each, offered for saving in the repository. The
// user unticks what should stay unsaved and answers Save, Don't save or
// Cancel.

#include <vector>

#include "branching/repository_binding.h"
#include "ui/dialog.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

class CSaveBindingDialog final : public ui::Dialog {
  public:
    // Holds `items` for its lifetime; after Save or Don't save each item's
    // `ticked` is what its row showed.
    explicit CSaveBindingDialog(std::vector<branching::BindingItem>& items);

    branching::SaveAnswer answer = branching::SaveAnswer::Cancel;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    void Finish(branching::SaveAnswer chosen, int result);

    std::vector<branching::BindingItem>& items_;
};

// Runs the dialog modally over `parent`; the answer, Cancel when the dialog
// was closed without one.
branching::SaveAnswer AskSaveBinding(std::vector<branching::BindingItem>& items, ui::Hwnd parent);

}  // namespace harbrook::dialogs
