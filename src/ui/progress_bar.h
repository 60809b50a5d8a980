#pragma once

#include "ui/control.h"

namespace harbrook::ui {

// A progress bar with a range (0 to 100 unless set) and a position kept
// inside it. Whether it is enabled is the window's enabled state.
class ProgressBar : public Control {
  public:
    ProgressBar() : Control(ControlKind::ProgressBar) {}

    void SetRange(int lower, int upper);
    int GetLower() const { return lower_; }
    int GetUpper() const { return upper_; }
    // Answers the position before.
    int SetPos(int position);
    int GetPos() const { return position_; }

  private:
    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
};

}  // namespace harbrook::ui
