#pragma once

#include <stdexcept>
#include <string>

namespace harbrook::ui {

// A user action that no user could have done: the control is missing, hidden,
// disabled, read-only or of a kind the action does not apply to, or the
// dialog is not open, not shown or disabled.
class UserActionError : public std::runtime_error {
  public:
    explicit UserActionError(const std::string& what) : std::runtime_error(what) {}
};

// The scripted host met something its script does not cover: a dialog or a
// message box nobody scripted, an action that failed, a dialog still open
// after its last action, an answer that is not one of the box's buttons.
class ScriptError : public std::runtime_error {
  public:
    explicit ScriptError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace harbrook::ui
