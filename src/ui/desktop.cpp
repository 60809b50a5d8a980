/*
 * Passes the library's desktop requests (pickers, documents, key state, cursor) to the current
 * host. A cancel and an empty name both come back as nothing. The wait cursor is a per-thread
 * nesting count: only the outermost WaitCursor switches the host's cursor.
 */
#include "ui/desktop.h"

#include <utility>

#include "ui/file_filter.h"
#include "ui/window.h"

namespace harbrook::ui {
namespace {

// Per thread, so each thread's WaitCursors nest on their own; CursorOver reads it too.
thread_local int waitCursorDepth = 0;

std::optional<std::string> PickFileWith(FilePickRequest request, bool save) {
    request.save = save;
    auto chosen = CurrentHost()->PickFile(request);
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    return WithDefaultExtension(std::move(*chosen), request.defaultExtension);
}

}  // namespace

std::optional<std::string> PickOpenFile(FilePickRequest request) {
    return PickFileWith(std::move(request), false);
}

std::optional<std::string> PickSaveFile(FilePickRequest request) {
    return PickFileWith(std::move(request), true);
}

std::optional<std::string> PickFolder(const FolderPickRequest& request) {
    auto chosen = CurrentHost()->PickFolder(request);
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    return chosen;
}

bool OpenDocument(const std::string& target) {
    return CurrentHost()->OpenDocument(target);
}

bool IsKeyDown(int virtualKey) {
    return CurrentHost()->IsKeyDown(virtualKey);
}

WaitCursor::WaitCursor() {
    // Only the step from 0 to 1 sets the cursor: two nested instances set it once, and the arrow
    // returns when the count falls back to 0.
    if (waitCursorDepth++ == 0) {
        CurrentHost()->SetCursor(Cursor::Wait);
    }
}

WaitCursor::~WaitCursor() {
    if (--waitCursorDepth == 0) {
        CurrentHost()->SetCursor(Cursor::Arrow);
    }
}

Cursor CursorOver(Window& window) {
    // A disabled top-level window shows the wait cursor even with no WaitCursor alive.
    if (waitCursorDepth > 0 || !window.TopLevel().IsEnabled()) {
        return Cursor::Wait;
    }
    return Cursor::Arrow;
}

}  // namespace harbrook::ui
