/*
 * A host for runs with no one to answer the UI, which answers every prompt without input and logs
 * it. Message boxes return their style's default button, modal dialogs are cancelled, pickers
 * return nothing and every key reads as up. Text sent to the log has its line breaks flattened, so
 * each event stays on one log line.
 */
#include "ui/null_host.h"

#include <cstdio>
#include <string>

#include "ui/dialog.h"
#include "ui/framework_services.h"
#include "ui/message_box.h"
#include "ui/ui_errors.h"

namespace harbrook::ui {
namespace {

// Debug-log lines hold one line each.
std::string OneLine(std::string text) {
    // Only line breaks are touched, and a CRLF pair becomes two spaces.
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

}  // namespace

MessageBoxReply NullHost::ShowMessageBox(const MessageBoxRequest& request) {
    const int answer = MessageBoxDefaultButton(request.style);
    char flags[16];
    // The style is written in hex, "0x" plus its digits, into a 16-byte buffer.
    std::snprintf(flags, sizeof flags, "0x%x", request.style);
    Log("ui: message box without a user: caption '" + OneLine(request.caption) + "', text '" +
        OneLine(request.text) + "', flags " + flags + ", answered " + ButtonName(answer));
    return MessageBoxReply{answer, false};
}

void NullHost::RunModal(Dialog& dialog) {
    Log("ui: dialog " + std::to_string(dialog.ResourceId()) + " '" + OneLine(dialog.Text()) +
        "' without a user: cancelled");
    // Escape goes through the dialog's own key handling first; EndDialog is used only if that left
    // the dialog open, so a dialog that closed itself is not ended twice.
    try {
        dialog.PressEscape();
    } catch (const UserActionError&) {
        // A disabled dialog takes no keys; it is ended below all the same.
    }
    if (!dialog.HasEnded()) {
        dialog.EndDialog(IDCANCEL);
    }
}

void NullHost::ShowModeless(Dialog&, bool) {}

void NullHost::HideModeless(Dialog&) {}

std::optional<std::string> NullHost::PickFile(const FilePickRequest&) {
    return std::nullopt;
}

std::optional<std::string> NullHost::PickFolder(const FolderPickRequest&) {
    return std::nullopt;
}

bool NullHost::IsKeyDown(int) {
    return false;
}

}  // namespace harbrook::ui
