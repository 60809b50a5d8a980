/*
 * Runs a dialog model's life and its message map. DoModal, Create and CreateAsChild each reset the
 * end state, build the window and controls from the template through BuildWindow, and run
 * OnInitDialog. DoModal then hands the dialog to the host until EndDialog marks it ended; modeless
 * dialogs tell the host of themselves from OnVisibilityChanged. Child commands, notifications and
 * window messages are routed to handlers registered by id and code. The item helpers look controls
 * up by id and ignore missing or mismatched ones.
 */
#include "ui/dialog.h"

#include <utility>

#include "ui/button.h"
#include "ui/command_ids.h"
#include "ui/framework_services.h"
#include "ui/host.h"
#include "ui/message_loop.h"
#include "ui/styles.h"
#include "ui/window_handles.h"
#include "ui/window_table.h"

namespace harbrook::ui {
namespace {

// A modal dialog disables its owner (the top-level window of it) for its
// life, then enables it again and gives it the focus.
class OwnerDisabled {
  public:
    explicit OwnerDisabled(Hwnd owner) : owner_(TopLevelOf(owner)) {
        // Only a live, enabled owner is disabled here, so the destructor never enables an owner
        // that was already disabled.
        if (owner_ != 0 && IsWindow(owner_) && IsWindowEnabled(owner_)) {
            EnableWindow(owner_, false);
            disabled_ = true;
        }
    }
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;
    ~OwnerDisabled() {
        if (disabled_) {
            EnableWindow(owner_, true);
        }
        // Focus goes back to any owner that still exists, disabled here or not.
        if (owner_ != 0 && IsWindow(owner_)) {
            SetFocus(owner_);
        }
    }

  private:
    static Hwnd TopLevelOf(Hwnd hwnd) {
        if (Window* window = detail::OwnWindowOnThisThread(hwnd)) {
            return window->TopLevel().Handle();
        }
        // A handle this thread does not own is used as given.
        return hwnd;
    }

    Hwnd owner_;
    bool disabled_ = false;
};

bool TakesFocus(const Control& control) {
    switch (control.Kind()) {
        case ControlKind::Static:
        case ControlKind::GroupBox:
        case ControlKind::ProgressBar:
        case ControlKind::Animation:
            // Kinds a user cannot focus, skipped by FocusFirstControl.
            return false;
        default:
            return true;
    }
}

}  // namespace

Dialog::Dialog(DialogTemplate dialogTemplate) : template_(std::move(dialogTemplate)) {}

Dialog::~Dialog() {
    DestroyWindow();
}

void Dialog::BuildWindow(Window* parent, Hwnd owner) {
    // Built hidden whatever the template says; showing goes through Show, which tells the host.
    uint32_t style = template_.style & ~WS_VISIBLE;
    style |= parent != nullptr ? WS_CHILD : WS_POPUP;
    // Template sizes are dialog units, turned into pixels by the template's font size.
    const Rect pixels = MapDialogRect(Rect{0, 0, template_.width, template_.height});
    CreateHandle(parent, owner, parent != nullptr ? template_.resourceId : 0, template_.caption,
                 style, pixels, Font{template_.fontName, template_.fontSize});
    for (const ControlTemplate& controlTemplate : template_.controls) {
        auto control = MakeControl(controlTemplate.kind);
        control->Create(*this, controlTemplate, MapDialogRect(controlTemplate.place));
        controls_.push_back(std::move(control));
    }
    // Only top-level dialogs are centred over their owner; a child is placed by its parent.
    if (parent == nullptr) {
        CenterWindow(owner);
    }
}

int Dialog::DoModal(Hwnd owner) {
    // A dialog already created, such as a shown modeless one, cannot also run modally.
    if (IsCreated()) {
        return -1;
    }
    modal_ = true;
    ended_ = false;
    result_ = 0;
    // Declared before cleanup so it is destroyed after it: the dialog window goes first, then the
    // owner is enabled and focused.
    const OwnerDisabled ownerDisabled(owner);
    struct Cleanup {
        Dialog& dialog;
        ~Cleanup() {
            dialog.DestroyWindow();
            dialog.modal_ = false;
        }
    } cleanup{*this};

    BuildWindow(nullptr, owner);
    // An EndDialog inside OnInitDialog also skips the focus.
    if (OnInitDialog() && !ended_) {
        FocusFirstControl();
    }
    // Messages posted during initialisation run before the dialog appears:
    // a dialog may end itself that way without ever being seen.
    if (!ended_) {
        AfterUserStep();
    }
    if (!ended_) {
        Show(SW_SHOWNORMAL);
        CurrentHost()->RunModal(*this);
        // When the host returns with the dialog still open it is cancelled, so the caller gets
        // IDCANCEL.
        if (!ended_) {
            Log("ui: the host left dialog " + std::to_string(template_.resourceId) +
                " open; cancelled");
            EndDialog(IDCANCEL);
        }
    }
    return result_;
}

bool Dialog::Create(Hwnd owner) {
    if (IsCreated()) {
        return false;
    }
    modal_ = false;
    ended_ = false;
    result_ = 0;
    BuildWindow(nullptr, owner);
    // A hidden window takes no focus: showing it with activation does that.
    OnInitDialog();
    // IsCreated is asked again because OnInitDialog may have destroyed the window.
    if ((template_.style & WS_VISIBLE) != 0 && IsCreated()) {
        Show(SW_SHOW);
    }
    return IsCreated();
}

void Dialog::CreateAsChild(Window& parent) {
    if (IsCreated()) {
        return;
    }
    modal_ = false;
    ended_ = false;
    BuildWindow(&parent, 0);
    OnInitDialog();
}

void Dialog::DestroyWindow() {
    if (!IsCreated()) {
        return;
    }
    // OnDestroy runs while the controls still exist.
    OnDestroy();
    // Only a visible top-level modeless dialog was announced to the host, so only it is withdrawn.
    if (IsVisible() && !modal_ && Parent() == nullptr) {
        CurrentHost()->HideModeless(*this);
    }
    for (auto& control : controls_) {
        control->Destroy();
    }
    controls_.clear();
    DestroyHandle();
}

void Dialog::EndDialog(int result) {
    ended_ = true;
    result_ = result;
    // A modal dialog only records its end; DoModal's cleanup destroys it after the host returns.
    if (!modal_ && IsCreated()) {
        Show(SW_HIDE);
    }
}

Control* Dialog::FindControl(int id) const {
    // With duplicate ids the first control in order is found.
    for (const auto& control : controls_) {
        if (control->Id() == id) {
            return control.get();
        }
    }
    return nullptr;
}

Control& Dialog::CreateControl(const ControlTemplate& controlTemplate, const Rect& pixels) {
    auto control = MakeControl(controlTemplate.kind);
    control->Create(*this, controlTemplate, pixels);
    controls_.push_back(std::move(control));
    return *controls_.back();
}

Rect Dialog::MapDialogRect(const Rect& units) const {
    return DialogUnitsToPixels(units, template_.fontSize);
}

std::string Dialog::GetItemText(int id) const {
    const Control* control = FindControl(id);
    return control == nullptr ? std::string() : control->Text();
}

void Dialog::SetItemText(int id, std::string_view text) {
    if (Control* control = FindControl(id)) {
        control->SetText(text);
    }
}

int Dialog::IsDlgButtonChecked(int id) const {
    // A missing control or one that is not a button reads as unchecked.
    const auto* button = dynamic_cast<const Button*>(FindControl(id));
    return button == nullptr ? BST_UNCHECKED : button->GetCheck();
}

void Dialog::CheckDlgButton(int id, int state) {
    if (auto* button = dynamic_cast<Button*>(FindControl(id))) {
        button->SetCheck(state);
    }
}

void Dialog::CheckRadioButton(int first, int last, int checked) {
    for (const auto& control : controls_) {
        const int id = control->Id();
        // Every button in the range is set, check boxes too; a `checked` outside the range clears
        // them all.
        if (id >= first && id <= last) {
            if (auto* button = dynamic_cast<Button*>(control.get())) {
                button->SetCheck(id == checked ? BST_CHECKED : BST_UNCHECKED);
            }
        }
    }
}

int Dialog::GetCheckedRadioButton(int first, int last) const {
    for (const auto& control : controls_) {
        const int id = control->Id();
        const auto* button = dynamic_cast<const Button*>(control.get());
        if (id >= first && id <= last && button != nullptr && button->IsChecked()) {
            return id;
        }
    }
    return 0;
}

void Dialog::EnableItem(int id, bool enable) {
    if (Control* control = FindControl(id)) {
        control->Enable(enable);
    }
}

void Dialog::ShowItem(int id, bool show) {
    if (Control* control = FindControl(id)) {
        // SW_SHOWNA shows without activating.
        control->Show(show ? SW_SHOWNA : SW_HIDE);
    }
}

int Dialog::DefaultButtonId() const {
    for (const auto& control : controls_) {
        if (control->Kind() == ControlKind::DefaultButton) {
            return control->Id();
        }
    }
    return IDOK;
}

void Dialog::OnCommand(int id, int code, CommandHandler handler) {
    // Registering the same id and code again replaces the earlier handler.
    commands_[{id, code}] = std::move(handler);
}

void Dialog::OnNotify(int id, int code, NotifyHandler handler) {
    notifies_[{id, code}] = std::move(handler);
}

void Dialog::OnMessage(uint32_t message, MessageHandler handler) {
    messages_[message] = std::move(handler);
}

void Dialog::OnChildCommand(int id, int code, Hwnd) {
    const auto found = commands_.find({id, code});
    if (found != commands_.end()) {
        // A copy: the handler may register handlers itself.
        const CommandHandler handler = found->second;
        handler();
        return;
    }
    // Only clicks with no handler of their own fall back to OnOK or OnCancel.
    if (code == BN_CLICKED && id == IDOK) {
        OnOK();
    } else if (code == BN_CLICKED && id == IDCANCEL) {
        OnCancel();
    }
}

intptr_t Dialog::OnChildNotify(Notification& notification) {
    const auto found = notifies_.find({notification.id, notification.code});
    if (found == notifies_.end()) {
        // Unhandled notifications answer 0.
        return 0;
    }
    // Copied for the same reason as in OnChildCommand; the answer is whatever the handler wrote
    // into the result, 0 if nothing.
    const NotifyHandler handler = found->second;
    handler(notification);
    return notification.result;
}

intptr_t Dialog::WindowProc(const Message& message) {
    const auto found = messages_.find(message.message);
    // A registered handler also overrides the built-in WM_CLOSE handling.
    if (found != messages_.end()) {
        const MessageHandler handler = found->second;
        return handler(message.wParam, message.lParam);
    }
    if (message.message == WM_CLOSE) {
        OnClose();
        return 0;
    }
    return Window::WindowProc(message);
}

void Dialog::OnVisibilityChanged(bool visible, bool activate) {
    // Child pages and modal dialogs are not announced; DoModal hands modal ones to the host
    // itself.
    if (Parent() != nullptr || modal_) {
        return;
    }
    if (visible) {
        if (activate) {
            FocusFirstControl();
        }
        CurrentHost()->ShowModeless(*this, activate);
    } else {
        CurrentHost()->HideModeless(*this);
    }
}

bool Dialog::OnInitDialog() {
    return true;
}

void Dialog::OnOK() {
    EndDialog(IDOK);
}

void Dialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void Dialog::OnClose() {
    // The close box acts as a Cancel click, so a registered IDCANCEL handler runs before OnCancel
    // would.
    OnChildCommand(IDCANCEL, BN_CLICKED, 0);
}

void Dialog::OnDestroy() {}

void Dialog::FocusFirstControl() {
    Control* first = nullptr;
    for (const auto& control : controls_) {
        // Skips hidden, disabled and unfocusable controls; the first with WS_TABSTOP wins, else
        // the first eligible one, else the dialog itself.
        if (!control->IsVisible() || !control->IsEnabled() || !TakesFocus(*control)) {
            continue;
        }
        if ((control->Style() & WS_TABSTOP) != 0) {
            control->SetFocus();
            return;
        }
        if (first == nullptr) {
            first = control.get();
        }
    }
    if (first != nullptr) {
        first->SetFocus();
    } else {
        SetFocus();
    }
}

std::vector<Control*> Dialog::RadioGroup(const Control& button) const {
    // A group runs from a control with WS_GROUP to the next one with it.
    std::vector<Control*> group;
    bool found = false;
    for (const auto& control : controls_) {
        // The group test runs before the match, so a control with WS_GROUP starts the group it
        // belongs to. With A(group) r1 r2 B(group) r3: r1 yields r1 and r2, breaking at B; r3
        // yields r3, since B clears the list.
        if ((control->Style() & WS_GROUP) != 0) {
            if (found) {
                break;
            }
            group.clear();
        }
        if (control.get() == &button) {
            found = true;
        }
        if (control->Kind() == ControlKind::RadioButton) {
            group.push_back(control.get());
        }
    }
    return group;
}

Dialog& Dialog::ActionTarget(int) {
    // A plain dialog addresses its own controls for every id.
    return *this;
}

std::vector<const Dialog*> Dialog::VisibleParts() const {
    // A plain dialog shows only itself.
    return {this};
}

}  // namespace harbrook::ui
