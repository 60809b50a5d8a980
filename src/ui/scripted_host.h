#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ui/host.h"
#include "ui/user_action.h"

namespace harbrook::ui {

// Which dialog a script entry is for: its resource id, or its caption as
// shown (after OnInitDialog).
struct DialogMatch {
    int resourceId = 0;
    std::string caption;
    bool Matches(const Dialog& dialog) const;
    std::string Describe() const;
};

// One thing the scripted host was shown, in order.
struct TranscriptEntry {
    enum class Kind {
        Dialog,         // a modal dialog: result filled in when it ended
        ModelessShown,  // flags 1 when it took the focus
        ModelessHidden,
        MessageBox,  // flags: the style; result: the answer
        OpenFile,    // text: title; caption: filter; answer: the path given
        SaveFile,
        Folder,
        OpenDocument,  // text: the link or document
        Cursor,        // text: "wait" or "arrow"
        Failure,       // text: what went wrong
    };
    Kind kind = Kind::Dialog;
    int resourceId = 0;
    std::string caption;
    std::string text;
    uint32_t flags = 0;
    int result = 0;
    bool ended = false;
    bool dontAskAgain = false;  // a message box answered with its check box ticked
    std::optional<std::string> answer;
    std::vector<std::string> view;  // a dialog as shown (RenderDialog)
    // One line for logs and transcript files.
    std::string Line() const;
};

// The host of tests and of script-driven runs: every modal dialog runs the
// actions of the first unused script entry that matches it, every message box
// takes the first unused answer that matches it, every picker takes the next
// answer of its kind. Something shown that the script does not cover fails
// loudly: the failure is recorded and ScriptError thrown out of the call that
// showed it. So is an action no user could do, an action left over after the
// dialog ended, and a dialog still open after its last action.
//
// Modeless windows need no script; the actions of a modeless entry that
// matches are run from the window's own thread's queue once it is shown.
class ScriptedHost : public Host {
  public:
    ScriptedHost();

    // Entries are used once each in the order given, unless `repeat`.
    ScriptedHost& OnDialog(DialogMatch match, std::vector<UserAction> actions, bool repeat = false);
    ScriptedHost& OnDialog(int resourceId, std::vector<UserAction> actions);
    ScriptedHost& OnDialog(std::string caption, std::vector<UserAction> actions);
    ScriptedHost& OnModeless(DialogMatch match, std::vector<UserAction> actions);
    // A box matches when `match` is its caption, appears in its text, or is
    // "*".
    ScriptedHost& AnswerBox(std::string match, int button, bool dontAskAgain = false,
                            bool repeat = false);
    // Nothing cancels the picker.
    ScriptedHost& AnswerOpenFile(std::optional<std::string> path);
    ScriptedHost& AnswerSaveFile(std::optional<std::string> path);
    ScriptedHost& AnswerFolder(std::optional<std::string> path);
    ScriptedHost& SetKeyDown(int virtualKey, bool down);
    // Every transcript line is appended to this file as well.
    ScriptedHost& WriteTranscriptTo(std::string path);
    // A failure known before anything was shown (an unreadable script).
    void RecordFailure(const std::string& what);

    std::vector<TranscriptEntry> Transcript() const;
    std::vector<std::string> Failures() const;
    // Script entries nobody used, described.
    std::vector<std::string> Unused() const;

    MessageBoxReply ShowMessageBox(const MessageBoxRequest& request) override;
    void RunModal(Dialog& dialog) override;
    void ShowModeless(Dialog& dialog, bool activate) override;
    void HideModeless(Dialog& dialog) override;
    std::optional<std::string> PickFile(const FilePickRequest& request) override;
    std::optional<std::string> PickFolder(const FolderPickRequest& request) override;
    bool OpenDocument(const std::string& target) override;
    bool IsKeyDown(int virtualKey) override;
    void SetCursor(Cursor cursor) override;

    // Kept apart so that actions posted to a modeless window's thread can
    // still record what happens after the host itself is replaced.
    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace harbrook::ui
