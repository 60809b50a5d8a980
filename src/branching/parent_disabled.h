#pragma once

// While a step waits for the repository the window it was asked from takes
// no input; it comes back however the scope is left.

#include "ui/window_handles.h"
#include "ui/window_types.h"

namespace harbrook::branching {

class ParentDisabled {
  public:
    explicit ParentDisabled(ui::Hwnd parent) : parent_(parent) {
        if (parent_ != 0 && ui::IsWindow(parent_)) {
            wasDisabled_ = ui::EnableWindow(parent_, false);
            active_ = true;
        }
    }
    ParentDisabled(const ParentDisabled&) = delete;
    ParentDisabled& operator=(const ParentDisabled&) = delete;
    ~ParentDisabled() {
        if (active_ && !wasDisabled_) ui::EnableWindow(parent_, true);
    }

  private:
    ui::Hwnd parent_;
    bool active_ = false;
    bool wasDisabled_ = false;
};

}  // namespace harbrook::branching
