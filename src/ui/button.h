#pragma once

#include "ui/control.h"

namespace harbrook::ui {

// Push and default buttons, check boxes, radio buttons and group boxes.
class Button : public Control {
  public:
    explicit Button(ControlKind kind) : Control(kind) {}

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; setting it notifies
    // nobody.
    int GetCheck() const { return check_; }
    void SetCheck(int state);
    bool IsChecked() const { return check_ == BST_CHECKED; }

    bool IsCheckable() const;
    // An automatic check box toggles and an automatic radio checks itself
    // (and clears its group) when clicked; manual ones leave it to the dialog.
    bool IsAutomatic() const;
    bool IsDefault() const { return Kind() == ControlKind::DefaultButton; }

    // What a click does: moves the focus here, changes the automatic check
    // state and tells the parent BN_CLICKED. The radio group is cleared by
    // the dialog, which knows the group.
    void UserClick();

  private:
    int check_ = BST_UNCHECKED;
};

}  // namespace harbrook::ui
