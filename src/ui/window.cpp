/*
 * Implements the base window. CreateHandle records the window's attributes and registers it in the
 * process-wide table under the calling thread's queue. DestroyHandle, also run by the destructor,
 * kills the owner's timers for the handle, drops the focus if this window holds it, and
 * unregisters. The state setters change style bits in place and call the virtual On* hooks only
 * when something actually changed, so subclasses react to transitions rather than to calls. Focus
 * is one process-wide handle swapped atomically. WindowProc routes timer and command messages to
 * hooks that do nothing by default.
 */
#include "ui/window.h"

#include <algorithm>
#include <utility>

#include "ui/command_ids.h"
#include "ui/message_loop.h"
#include "ui/styles.h"
#include "ui/thread_queue.h"
#include "ui/window_handles.h"
#include "ui/window_table.h"

namespace harbrook::ui {

Window::~Window() {
    if (handle_ != 0) {
        DestroyHandle();
    }
}

void Window::CreateHandle(Window* parent, Hwnd owner, int id, std::string text, uint32_t style,
                          const Rect& rect, const Font& font) {
    parent_ = parent;
    owner_ = owner;
    id_ = id;
    text_ = std::move(text);
    style_ = style;
    rect_ = rect;
    font_ = font;
    // The owner recorded here is the calling thread's queue, which OnOwnerThread and
    // OwnWindowOnThisThread later compare against; every field is set before the handle exists.
    handle_ = detail::RegisterWindow(this, detail::ThreadQueue::Current());
}

void Window::DestroyHandle() {
    if (handle_ == 0) {
        return;
    }
    // handle_ is zeroed first, so a second call returns at once and SetTimer, KillTimer and
    // PostMessage fail from here on.
    const Hwnd hwnd = std::exchange(handle_, 0);
    if (const auto owner = detail::WindowOwner(hwnd)) {
        owner->KillTimers(hwnd);
    }
    // Focus is cleared only while this handle still holds it, and no OnFocusChanged is sent for
    // it.
    if (detail::FocusedWindow() == hwnd) {
        detail::ExchangeFocus(0);
    }
    // Unregistering comes last because WindowOwner above needs the table entry to find the queue
    // that owns the timers.
    detail::UnregisterWindow(hwnd);
}

Window& Window::TopLevel() {
    Window* window = this;
    while (window->parent_ != nullptr) {
        window = window->parent_;
    }
    return *window;
}

void Window::SetText(std::string_view text) {
    text_ = text;
}

void Window::ModifyStyle(uint32_t remove, uint32_t add) {
    const uint32_t old = style_;
    // If a bit is in both masks, add wins: style 0x3 with remove 0x1 and add 0x4 gives 0x6, and
    // the hook gets 0x3.
    style_ = (style_ & ~remove) | add;
    if (style_ != old) {
        OnStyleChanged(old);
    }
}

bool Window::IsEnabled() const {
    return (style_ & WS_DISABLED) == 0;
}

bool Window::Enable(bool enable) {
    // Enabling an already enabled window answers false; disabling it answers false too.
    const bool wasDisabled = !IsEnabled();
    if (enable) {
        style_ &= ~WS_DISABLED;
    } else {
        style_ |= WS_DISABLED;
    }
    return wasDisabled;
}

bool Window::IsEnabledInParents() const {
    // Starts at this window and walks up through every parent, so one disabled ancestor makes the
    // answer false.
    for (const Window* window = this; window != nullptr; window = window->parent_) {
        if (!window->IsEnabled()) {
            return false;
        }
    }
    return true;
}

bool Window::IsVisible() const {
    return (style_ & WS_VISIBLE) != 0;
}

bool Window::IsVisibleInParents() const {
    for (const Window* window = this; window != nullptr; window = window->parent_) {
        if (!window->IsVisible()) {
            return false;
        }
    }
    return true;
}

bool Window::Show(int command) {
    const bool wasVisible = IsVisible();
    // Every command except SW_HIDE shows the window; only SW_SHOW and SW_SHOWNORMAL ask for
    // activation.
    const bool visible = command != SW_HIDE;
    if (visible) {
        style_ |= WS_VISIBLE;
    } else {
        style_ &= ~WS_VISIBLE;
    }
    // The hook fires only on a change, so SW_SHOW on a window that is already visible activates
    // nothing.
    if (wasVisible != visible) {
        const bool activate = command == SW_SHOW || command == SW_SHOWNORMAL;
        OnVisibilityChanged(visible, activate);
    }
    return wasVisible;
}

void Window::SetFocus() {
    const Hwnd previous = detail::ExchangeFocus(handle_);
    if (previous == handle_) {
        return;
    }
    // The previous holder is told only when it is ours and runs on this thread; foreign windows
    // and other threads' windows get no call.
    if (Window* old = detail::OwnWindowOnThisThread(previous)) {
        old->OnFocusChanged(false);
    }
    OnFocusChanged(true);
}

bool Window::HasFocus() const {
    // The handle check matters because with no focus FocusedWindow is 0, which an uncreated window
    // would otherwise match.
    return handle_ != 0 && detail::FocusedWindow() == handle_;
}

bool Window::SetTimer(uintptr_t id, uint32_t intervalMs) {
    return handle_ != 0 && ui::SetTimer(handle_, id, intervalMs);
}

bool Window::KillTimer(uintptr_t id) {
    return handle_ != 0 && ui::KillTimer(handle_, id);
}

bool Window::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) const {
    return handle_ != 0 && ui::PostMessage(handle_, message, wParam, lParam);
}

void Window::CenterWindow(Hwnd over) {
    const Rect screen = ScreenRect();
    // over wins, then owner_; if the target is neither ours nor attached, GetWindowRect is empty
    // and the screen is used.
    const Hwnd target = over != 0 ? over : owner_;
    Rect area = screen;
    if (target != 0) {
        area = GetWindowRect(target).value_or(screen);
    }
    // Over a 1920x1080 area a 400x300 window gets x 760 and y 390; only the position changes, the
    // size is kept.
    int x = area.x + (area.width - rect_.width) / 2;
    int y = area.y + (area.height - rect_.height) / 2;
    // Clamping keeps the window on screen: x 1700 for a 400-wide window becomes 1520. A window
    // wider than the screen is pinned to screen.x.
    x = std::max(screen.x, std::min(x, screen.x + screen.width - rect_.width));
    y = std::max(screen.y, std::min(y, screen.y + screen.height - rect_.height));
    rect_.x = x;
    rect_.y = y;
}

bool Window::OnOwnerThread() const {
    // With no handle yet, the window belongs to no thread, so every caller answers true.
    if (handle_ == 0) {
        return true;
    }
    const auto owner = detail::WindowOwner(handle_);
    return owner && owner->IsCurrent();
}

void Window::OnChildCommand(int, int, Hwnd) {}

intptr_t Window::OnChildNotify(Notification&) {
    return 0;
}

intptr_t Window::WindowProc(const Message& message) {
    switch (message.message) {
        case WM_TIMER:
            OnTimer(message.wParam);
            return 0;
        case WM_COMMAND:
            // The id and notification code are both packed in wParam; lParam carries the sender's
            // handle.
            OnChildCommand(CommandId(message.wParam), CommandCode(message.wParam),
                           static_cast<Hwnd>(message.lParam));
            return 0;
        default:
            return 0;
    }
}

// Default hooks do nothing; subclasses override the ones they need.
void Window::OnTimer(uintptr_t) {}
void Window::OnFocusChanged(bool) {}
void Window::OnVisibilityChanged(bool, bool) {}
void Window::OnStyleChanged(uint32_t) {}

}  // namespace harbrook::ui
