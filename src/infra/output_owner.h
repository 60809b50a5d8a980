#pragma once

// What an output sink and its progress window ask of the provider that made
// them. The provider sits above this layer and hands itself down as this
// interface; nothing here knows the provider's own.

#include "ui/window_types.h"

namespace harbrook::infra {

class IOutputOwner {
  public:
    // Runs the calling thread's pending messages while a modal phase is on;
    // `cancel` tells whether the running operation is to stop.
    virtual bool PumpMessages(bool& cancel) = 0;
    // The running operation stops at its next cancel check. Any thread.
    virtual void RequestCancel() = 0;
    // The IDE wants each modal phase bracketed by its cancel messages.
    virtual bool HasCancelMode() = 0;
    // The window that owns the provider's windows; 0 for none.
    virtual bool GetParentWindow(ui::Hwnd& window) = 0;

  protected:
    ~IOutputOwner() = default;
};

}  // namespace harbrook::infra
