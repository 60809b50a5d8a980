/*
 * Builds a dialog's child controls and passes their events up to the parent window. MakeControl
 * picks the class that implements a template's kind. Create then makes that control's window from
 * the template and lets the kind take over its text through OnCreated. NotifyCommand and
 * NotifyParent hand command and notify events straight to the parent's handlers, so the parent's
 * answer is known when they return.
 */
#include "ui/control.h"

#include "ui/animation.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/list_box.h"
#include "ui/list_view.h"
#include "ui/progress_bar.h"
#include "ui/rich_edit.h"
#include "ui/static_text.h"
#include "ui/styles.h"
#include "ui/tab_control.h"
#include "ui/tree_view.h"

namespace harbrook::ui {

void Control::Create(Window& parent, const ControlTemplate& controlTemplate, const Rect& pixels) {
    // WS_CHILD is always added and WS_VISIBLE only when the template is not hidden, so a
    // template's style need carry neither.
    uint32_t style = controlTemplate.style | WS_CHILD;
    if (!controlTemplate.hidden) {
        style |= WS_VISIBLE;
    }
    CreateHandle(&parent, 0, controlTemplate.id, controlTemplate.text, style, pixels,
                 parent.GetFont());
    // Runs only once the handle exists, so a kind's setup can act on its window.
    OnCreated();
}

void Control::NotifyCommand(int code) {
    // A control without a parent drops its commands.
    if (Parent() != nullptr) {
        Parent()->OnChildCommand(Id(), code, Handle());
    }
}

intptr_t Control::NotifyParent(int code, Notification& notification) {
    notification.code = code;
    notification.id = Id();
    notification.from = Handle();
    // Reset so a handler that sets no result answers 0; with no parent the notification is still
    // filled in and 0 answered.
    notification.result = 0;
    if (Parent() == nullptr) {
        return 0;
    }
    return Parent()->OnChildNotify(notification);
}

std::unique_ptr<Control> MakeControl(ControlKind kind) {
    switch (kind) {
        case ControlKind::Static:
            return std::make_unique<StaticText>();
        case ControlKind::Edit:
            return std::make_unique<Edit>();
        case ControlKind::PushButton:
        case ControlKind::DefaultButton:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::GroupBox:
            // All five button-like kinds share one class, which keeps the kind to tell them apart.
            return std::make_unique<Button>(kind);
        case ControlKind::ComboBox:
            return std::make_unique<ComboBox>();
        case ControlKind::ListBox:
            return std::make_unique<ListBox>();
        case ControlKind::ListView:
            return std::make_unique<ListView>();
        case ControlKind::TreeView:
            return std::make_unique<TreeView>();
        case ControlKind::Tab:
            return std::make_unique<TabControl>();
        case ControlKind::RichEdit:
            return std::make_unique<RichEdit>();
        case ControlKind::ProgressBar:
            return std::make_unique<ProgressBar>();
        case ControlKind::Animation:
            return std::make_unique<Animation>();
    }
    // Reached only by a value outside the enumerators, which gets a static text.
    return std::make_unique<StaticText>();
}

}  // namespace harbrook::ui
