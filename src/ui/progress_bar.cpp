/*
 * Holds a position kept inside a lower-to-upper range and clamps it again whenever the range
 * changes.
 */
#include "ui/progress_bar.h"

#include <algorithm>

namespace harbrook::ui {

void ProgressBar::SetRange(int lower, int upper) {
    lower_ = lower;
    // An inverted range collapses: SetRange(10, 5) gives 10 to 10 and moves the position to 10.
    upper_ = std::max(lower, upper);
    position_ = std::clamp(position_, lower_, upper_);
}

int ProgressBar::SetPos(int position) {
    const int before = position_;
    position_ = std::clamp(position, lower_, upper_);
    return before;
}

}  // namespace harbrook::ui
