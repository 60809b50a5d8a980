#pragma once

// While a dialog waits for the repository it takes no input and
// shows the wait cursor; both end with the scope, however it is left.

#include "ui/desktop.h"
#include "ui/window.h"

namespace harbrook::dialogs {

class BusyDialog {
  public:
    explicit BusyDialog(ui::Window& dialog) : dialog_(dialog) { dialog_.Enable(false); }
    BusyDialog(const BusyDialog&) = delete;
    BusyDialog& operator=(const BusyDialog&) = delete;
    ~BusyDialog() { dialog_.Enable(true); }

  private:
    ui::Window& dialog_;
    ui::WaitCursor cursor_;
};

}  // namespace harbrook::dialogs
