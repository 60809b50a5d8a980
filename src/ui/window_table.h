#pragma once

// Internal to the window framework: the process-wide table of window handles,
// our own windows with the thread that owns each, and the foreign windows
// (the IDE's) that were attached.

#include <functional>
#include <memory>
#include <optional>

#include "ui/window_types.h"

namespace harbrook::ui {
class Window;
}

namespace harbrook::ui::detail {

class ThreadQueue;

struct ForeignWindowState {
    bool enabled = true;
    bool visible = true;
    Rect rect;
};

Hwnd RegisterWindow(Window* window, std::shared_ptr<ThreadQueue> owner);
void UnregisterWindow(Hwnd hwnd);
bool IsOwnWindow(Hwnd hwnd);
// The queue of the thread that created the window; null for anything else.
std::shared_ptr<ThreadQueue> WindowOwner(Hwnd hwnd);
// The window, when it is ours and the calling thread owns it (only then may
// the caller touch it).
Window* OwnWindowOnThisThread(Hwnd hwnd);

// False for 0 and for our own handles.
bool AttachForeign(Hwnd hwnd, const Rect& rect);
bool DetachForeign(Hwnd hwnd);
void ForgetForeign();
std::optional<ForeignWindowState> ForeignState(Hwnd hwnd);
bool ChangeForeign(Hwnd hwnd, const std::function<void(ForeignWindowState&)>& change);

// The window with the keyboard focus, process-wide; 0 for none.
Hwnd FocusedWindow();
// Answers the window that had it.
Hwnd ExchangeFocus(Hwnd hwnd);

}  // namespace harbrook::ui::detail
