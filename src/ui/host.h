#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/window_types.h"

namespace harbrook::ui {

class Dialog;

struct MessageBoxRequest {
    Hwnd owner = 0;
    std::string text;
    std::string caption;
    uint32_t style = 0;  // MB_* flags (ui/message_box.h)
};

struct MessageBoxReply {
    int button = 0;             // IDOK, IDYES, ...
    bool dontAskAgain = false;  // the box's "Don't ask me again" was ticked
};

struct FilePickRequest {
    Hwnd owner = 0;
    bool save = false;
    std::string title;
    // "Executable files (*.exe)|*.exe||": label and patterns in pairs.
    std::string filter;
    // Put on a chosen name that has no extension ("exe", no dot).
    std::string defaultExtension;
    std::string initialPath;
};

struct FolderPickRequest {
    Hwnd owner = 0;
    std::string title;
    std::string initialFolder;
};

enum class Cursor { Arrow, Wait };

// What shows the library's windows to a user. One host serves the process
// (SetHost/CurrentHost); it is called from any thread that shows something,
// each call on the thread of the window concerned, so a host guards its own
// state.
class Host {
  public:
    Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    virtual ~Host() = default;

    virtual MessageBoxReply ShowMessageBox(const MessageBoxRequest& request) = 0;
    // Drives the shown modal dialog with user actions until it has ended.
    virtual void RunModal(Dialog& dialog) = 0;
    // A modeless window appeared (activate: it took the focus) or went.
    virtual void ShowModeless(Dialog& dialog, bool activate) = 0;
    virtual void HideModeless(Dialog& dialog) = 0;
    // The chosen path as the user gave it; nothing when cancelled.
    virtual std::optional<std::string> PickFile(const FilePickRequest& request) = 0;
    virtual std::optional<std::string> PickFolder(const FolderPickRequest& request) = 0;
    // A link or a document to open with the desktop's program for it.
    virtual bool OpenDocument(const std::string& target);
    // VK_SHIFT, VK_CONTROL.
    virtual bool IsKeyDown(int virtualKey) = 0;
    virtual void SetCursor(Cursor cursor);
};

// Starts `opener` (the desktop's, xdg-open) with the target as its one
// argument, directly, without a shell, and does not wait for it. A target
// that starts with "-" would be taken for an option and is refused.
bool StartDesktopOpener(const std::string& target, const std::string& opener = "xdg-open");

// The process's host. Tests set one in code; without one, the first call
// chooses: HARBROOK_UI_SCRIPT names a script file for a scripted host, else a
// console host when standard input is a terminal, else the null host.
// SetHost(nullptr) goes back to that choice.
void SetHost(std::unique_ptr<Host> host);
std::shared_ptr<Host> CurrentHost();
std::unique_ptr<Host> ChooseHostFromEnvironment();

}  // namespace harbrook::ui
