#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/unique_fd.h"
#include "ui/host.h"

namespace harbrook::ui {

// The host of an interactive terminal: a dialog is shown as text from its
// model (ui/dialog_text_view.h) and driven by commands typed one per line,
// the user actions of ui/user_action.h ("type 1003 some text", "click 1004",
// "select 1013 2", "tick 1052", "expand 1051 trunk/src", "ok", "cancel"),
// plus "show" (draw it again), "help" and "keys shift|ctrl|none". Message
// boxes show their text and buttons and read the choice: a number, a button
// name, or an empty line for the default; a trailing "!" ticks "Don't ask me
// again" where the box has it.
//
// While it waits for a line the calling thread's messages keep flowing, so
// timers and posted messages run. The end of input cancels the dialog (and
// answers boxes with their close answer, else their default).
//
// A modeless window (the progress window) is followed while it is shown: its
// multi-line edits print the text they gain and its labels their new texts,
// so that long work is seen progressing.
class ConsoleHost : public Host {
  public:
    // The controlling terminal; nothing when the process has none.
    static std::unique_ptr<ConsoleHost> OpenTerminal();
    // Reads and writes the given descriptors, which stay the caller's.
    ConsoleHost(int inputFd, int outputFd);
    // Reads and writes the terminal's descriptor and closes it at the end.
    explicit ConsoleHost(platform::UniqueFd terminal);
    ~ConsoleHost() override;

    MessageBoxReply ShowMessageBox(const MessageBoxRequest& request) override;
    void RunModal(Dialog& dialog) override;
    void ShowModeless(Dialog& dialog, bool activate) override;
    void HideModeless(Dialog& dialog) override;
    std::optional<std::string> PickFile(const FilePickRequest& request) override;
    std::optional<std::string> PickFolder(const FolderPickRequest& request) override;
    bool IsKeyDown(int virtualKey) override;

  private:
    void Write(std::string_view text);
    // One line without its line break; false at the end of input.
    bool ReadLine(std::string& line);
    // "keys ..." and the like; true when the line was one.
    bool HandleHostCommand(const std::string& line, const Dialog* dialog);
    void ShowDialog(const Dialog& dialog);

    platform::UniqueFd owned_;
    int input_;
    int output_;
    std::mutex writeMutex_;
    // Nested dialogs and boxes shown by handlers read on the same thread.
    std::recursive_mutex readMutex_;
    std::string pending_;
    bool endOfInput_ = false;
    std::mutex keysMutex_;
    std::map<int, bool> keys_;
    // The shown modeless windows and what of them was printed; shared with
    // the follower thread and with the looks it posts to the windows.
    struct Following;
    std::shared_ptr<Following> following_;
    std::thread follower_;
};

}  // namespace harbrook::ui
