/*
 * Routes handle-level calls either to one of our windows or to an attached foreign window's
 * recorded state. For our handles, each query or change runs on the window object through
 * SendCall, and results come back through locals that the lambdas capture by reference. Foreign
 * handles are read and changed under the table's lock through ForeignState and ChangeForeign. A
 * handle that is neither ours nor attached reads as disabled, invisible and without a rect, and
 * changes to it are ignored.
 */
#include "ui/window_handles.h"

#include "ui/message_loop.h"
#include "ui/window.h"
#include "ui/window_table.h"

namespace harbrook::ui {

bool AttachForeignWindow(Hwnd hwnd) {
    // A newly attached window starts enabled, visible and covering the whole screen rect; a
    // reattached one keeps what it had.
    return detail::AttachForeign(hwnd, ScreenRect());
}

bool DetachForeignWindow(Hwnd hwnd) {
    return detail::DetachForeign(hwnd);
}

void ForgetForeignWindows() {
    detail::ForgetForeign();
}

bool IsForeignWindow(Hwnd hwnd) {
    return detail::ForeignState(hwnd).has_value();
}

bool IsWindow(Hwnd hwnd) {
    // 0 is never a window: registration never hands it out and AttachForeign refuses it.
    return detail::IsOwnWindow(hwnd) || IsForeignWindow(hwnd);
}

bool EnableWindow(Hwnd hwnd, bool enable) {
    bool wasDisabled = false;
    if (detail::IsOwnWindow(hwnd)) {
        SendCall(hwnd, [&](Window& window) { wasDisabled = window.Enable(enable); });
        return wasDisabled;
    }
    // For an unknown handle ChangeForeign runs nothing, so wasDisabled stays false.
    detail::ChangeForeign(hwnd, [&](detail::ForeignWindowState& state) {
        wasDisabled = !state.enabled;
        state.enabled = enable;
    });
    return wasDisabled;
}

bool IsWindowEnabled(Hwnd hwnd) {
    if (detail::IsOwnWindow(hwnd)) {
        bool enabled = false;
        SendCall(hwnd, [&](Window& window) { enabled = window.IsEnabled(); });
        return enabled;
    }
    const auto state = detail::ForeignState(hwnd);
    return state && state->enabled;
}

bool IsWindowVisible(Hwnd hwnd) {
    if (detail::IsOwnWindow(hwnd)) {
        bool visible = false;
        // Our windows count as visible only when every parent is visible too, while
        // IsWindowEnabled checks the window alone.
        SendCall(hwnd, [&](Window& window) { visible = window.IsVisibleInParents(); });
        return visible;
    }
    const auto state = detail::ForeignState(hwnd);
    return state && state->visible;
}

Hwnd SetFocus(Hwnd hwnd) {
    // Read before any change; for our own windows this snapshot is the answer.
    const Hwnd previous = detail::FocusedWindow();
    if (detail::IsOwnWindow(hwnd)) {
        SendCall(hwnd, [](Window& window) { window.SetFocus(); });
        return previous;
    }
    // A handle that is neither ours nor attached leaves the focus alone; 0 clears it.
    if (hwnd != 0 && !IsForeignWindow(hwnd)) {
        return previous;
    }
    const Hwnd old = detail::ExchangeFocus(hwnd);
    // The foreign window that gains the focus is told nothing; only the loser is told, and only
    // when it is ours on this thread.
    if (old != hwnd) {
        // Its parent hears of it only when it runs on this thread; a window
        // of another thread just loses the focus.
        if (Window* window = detail::OwnWindowOnThisThread(old)) {
            window->TellFocusLost();
        }
    }
    return old;
}

Hwnd GetFocus() {
    return detail::FocusedWindow();
}

Rect ScreenRect() {
    return Rect{0, 0, 1920, 1080};
}

std::optional<Rect> GetWindowRect(Hwnd hwnd) {
    if (detail::IsOwnWindow(hwnd)) {
        std::optional<Rect> rect;
        SendCall(hwnd, [&](Window& window) { rect = window.GetRect(); });
        return rect;
    }
    const auto state = detail::ForeignState(hwnd);
    if (!state) {
        return std::nullopt;
    }
    return state->rect;
}

bool SetForeignWindowRect(Hwnd hwnd, const Rect& rect) {
    // Answers false and changes nothing for unattached handles, our own included; ours move
    // through Window::Move.
    return detail::ChangeForeign(hwnd,
                                 [&](detail::ForeignWindowState& state) { state.rect = rect; });
}

}  // namespace harbrook::ui
