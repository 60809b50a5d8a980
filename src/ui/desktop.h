#pragma once

#include <optional>
#include <string>

#include "ui/host.h"

namespace harbrook::ui {

class Window;

// What the desktop offers the library, through the process's host.

// Open and save pickers; the chosen name gets the default extension when it
// has none. Nothing when the user cancelled.
std::optional<std::string> PickOpenFile(FilePickRequest request);
std::optional<std::string> PickSaveFile(FilePickRequest request);
std::optional<std::string> PickFolder(const FolderPickRequest& request);

// A link or a document, opened with the desktop's program for it.
bool OpenDocument(const std::string& target);

// Whether the key (VK_SHIFT, VK_CONTROL) is held down.
bool IsKeyDown(int virtualKey);

// The wait cursor while an instance lives on the calling thread (nested ones
// count once).
class WaitCursor {
  public:
    WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor();
};

// The cursor over a window: the wait cursor over a disabled dialog (or a
// control of one) and while a WaitCursor lives on the calling thread, the
// arrow otherwise.
Cursor CursorOver(Window& window);

}  // namespace harbrook::ui
