#include "ui/null_host.h"

#include "infra/debug_log.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "ui/ui_errors.h"

namespace harbrook::ui {
namespace {

// Debug-log lines hold one line each.
std::string OneLine(std::string text) {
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
    infra::WriteDebugLog(
        infra::FormatDebugText("ui: message box without a user: caption '%s', text '%s', flags "
                               "0x%x, answered %s",
                               OneLine(request.caption).c_str(), OneLine(request.text).c_str(),
                               request.style, ButtonName(answer).c_str())
            .c_str());
    return MessageBoxReply{answer, false};
}

void NullHost::RunModal(Dialog& dialog) {
    infra::WriteDebugLog(infra::FormatDebugText("ui: dialog %d '%s' without a user: cancelled",
                                                dialog.ResourceId(), OneLine(dialog.Text()).c_str())
                             .c_str());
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
