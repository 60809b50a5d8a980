#pragma once

#include <optional>

#include "ui/window_types.h"

namespace harbrook::ui {

// Calls on window handles, for our own windows (carried to the owner's
// thread when called from another) and for attached foreign ones.

// The IDE's window: an opaque value that, once attached, can be disabled,
// enabled, focused and read back like one of ours. Attaching again keeps its
// state; our own handles and 0 cannot be attached.
bool AttachForeignWindow(Hwnd hwnd);
bool DetachForeignWindow(Hwnd hwnd);
// Drops every attached foreign window (the process-wide reset).
void ForgetForeignWindows();
bool IsForeignWindow(Hwnd hwnd);

// Ours or attached.
bool IsWindow(Hwnd hwnd);
// Answers whether the window was disabled before.
bool EnableWindow(Hwnd hwnd, bool enable);
bool IsWindowEnabled(Hwnd hwnd);
bool IsWindowVisible(Hwnd hwnd);
// Answers the window that had the focus.
Hwnd SetFocus(Hwnd hwnd);
Hwnd GetFocus();

// The screen all top-level windows live on.
Rect ScreenRect();
std::optional<Rect> GetWindowRect(Hwnd hwnd);
bool SetForeignWindowRect(Hwnd hwnd, const Rect& rect);

}  // namespace harbrook::ui
