#pragma once

#include "ui/control.h"
#include "ui/styles.h"

namespace harbrook::ui {

// A label: text only, aligned by SS_LEFT, SS_CENTER or SS_RIGHT.
class StaticText : public Control {
  public:
    StaticText() : Control(ControlKind::Static) {}
    bool IsRightAligned() const { return (Style() & SS_TYPEMASK) == SS_RIGHT; }
    bool IsCentred() const { return (Style() & SS_TYPEMASK) == SS_CENTER; }
};

}  // namespace harbrook::ui
