#pragma once

#include <memory>

#include "ui/dialog_template.h"
#include "ui/window.h"

namespace harbrook::ui {

// A child control of a dialog. Every kind is its own class (ui/edit.h,
// ui/list_view.h, ...); MakeControl makes the one for a template's kind.
class Control : public Window {
  public:
    ControlKind Kind() const { return kind_; }
    // Creates the control's window inside `parent` at `pixels`.
    void Create(Window& parent, const ControlTemplate& controlTemplate, const Rect& pixels);
    void Destroy() { DestroyHandle(); }

  protected:
    explicit Control(ControlKind kind) : kind_(kind) {}

    // WM_COMMAND to the parent, handled before this returns (as the toolkit
    // sends it).
    void NotifyCommand(int code);
    // WM_NOTIFY to the parent: fills in code, id and handle; answers the
    // handler's result.
    intptr_t NotifyParent(int code, Notification& notification);

    // After the window exists: the kind takes over its template text.
    virtual void OnCreated() {}

  private:
    ControlKind kind_;
};

std::unique_ptr<Control> MakeControl(ControlKind kind);

}  // namespace harbrook::ui
