#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/messages.h"
#include "ui/notifications.h"
#include "ui/window_types.h"

namespace harbrook::ui {

// What every window of ours has: a handle, a parent (our window it lives in)
// or an owner (any window, the IDE's too, it belongs to), an id, text, style,
// enabled and visible state, a place and a font. A window belongs to the
// thread that created it and is used on that thread only; other threads reach
// it through PostMessage and SendCall.
//
// Setters act as the toolkit's own calls do: SetText on an edit notifies its
// parent of the change, the others notify nobody. What a user does is in
// Dialog's user actions.
class Window {
  public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    Hwnd Handle() const { return handle_; }
    bool IsCreated() const { return handle_ != 0; }
    int Id() const { return id_; }
    Window* Parent() const { return parent_; }
    Hwnd Owner() const { return owner_; }
    // This window, or the parent it lives in that has no parent of its own.
    Window& TopLevel();

    const std::string& Text() const { return text_; }
    virtual void SetText(std::string_view text);

    uint32_t Style() const { return style_; }
    void ModifyStyle(uint32_t remove, uint32_t add);

    bool IsEnabled() const;
    // Answers whether it was disabled before, as the toolkit does.
    bool Enable(bool enable);
    // Enabled, and so is every parent: what a user can reach.
    bool IsEnabledInParents() const;
    bool IsVisible() const;
    // Visible, and so is every parent: what a user can see.
    bool IsVisibleInParents() const;
    // SW_HIDE, SW_SHOW / SW_SHOWNORMAL (activating), SW_SHOWNOACTIVATE / SW_SHOWNA.
    // Answers whether it was visible before.
    bool Show(int command);

    const Rect& GetRect() const { return rect_; }
    void Move(const Rect& rect) { rect_ = rect; }
    const Font& GetFont() const { return font_; }
    void SetFont(const Font& font) { font_ = font; }

    // Moves the keyboard focus here; the window that had it and this one are
    // told (edits and combo boxes tell their parent).
    void SetFocus();
    bool HasFocus() const;
    // The focus went to a window that is not ours.
    void TellFocusLost() { OnFocusChanged(false); }

    bool SetTimer(uintptr_t id, uint32_t intervalMs);
    bool KillTimer(uintptr_t id);
    bool PostMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) const;

    // Centres the window over `over` (0: its owner, or the screen when it has
    // none), kept inside the screen.
    void CenterWindow(Hwnd over = 0);

    // Whether the calling thread is the one that created the window.
    bool OnOwnerThread() const;

    // Runs one message through the window's procedure.
    intptr_t HandleMessage(const Message& message) { return WindowProc(message); }

    // What a child tells its parent; the dialog dispatches them to handlers.
    virtual void OnChildCommand(int id, int code, Hwnd from);
    virtual intptr_t OnChildNotify(Notification& notification);

  protected:
    Window() = default;

    // Gives the window its handle on the calling thread.
    void CreateHandle(Window* parent, Hwnd owner, int id, std::string text, uint32_t style,
                      const Rect& rect, const Font& font);
    // Kills its timers, gives up the focus and the handle.
    void DestroyHandle();

    // The text itself, for a control that changes it in place (an edit's
    // appends): no copy, no notification.
    std::string& TextBuffer() { return text_; }

    virtual intptr_t WindowProc(const Message& message);
    virtual void OnTimer(uintptr_t id);
    virtual void OnFocusChanged(bool gained);
    // A top-level window was shown or hidden (dialogs tell the host).
    virtual void OnVisibilityChanged(bool visible, bool activate);
    virtual void OnStyleChanged(uint32_t oldStyle);

  private:
    Hwnd handle_ = 0;
    Window* parent_ = nullptr;
    Hwnd owner_ = 0;
    int id_ = 0;
    std::string text_;
    uint32_t style_ = 0;
    Rect rect_;
    Font font_;
};

}  // namespace harbrook::ui
