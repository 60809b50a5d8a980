/*
 * Gives buttons their check state and click behaviour, using the control kind and button style to
 * decide whether a click changes the state itself.
 */
#include "ui/button.h"

#include "ui/styles.h"

namespace harbrook::ui {

void Button::SetCheck(int state) {
    // Push buttons and group boxes keep BST_UNCHECKED whatever is set.
    if (IsCheckable()) {
        check_ = state;
    }
}

bool Button::IsCheckable() const {
    return Kind() == ControlKind::CheckBox || Kind() == ControlKind::RadioButton;
}

bool Button::IsAutomatic() const {
    const uint32_t type = Style() & BS_TYPEMASK;
    if (Kind() == ControlKind::CheckBox) {
        // Any type other than the plain manual one counts as automatic.
        return type != BS_CHECKBOX;
    }
    if (Kind() == ControlKind::RadioButton) {
        return type != BS_RADIOBUTTON;
    }
    return false;
}

void Button::UserClick() {
    SetFocus();
    if (IsAutomatic()) {
        if (Kind() == ControlKind::CheckBox) {
            // An indeterminate box becomes checked.
            check_ = check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        } else {
            check_ = BST_CHECKED;
        }
    }
    // Sent after the state changes, so a handler reads the new check.
    NotifyCommand(BN_CLICKED);
}

}  // namespace harbrook::ui
