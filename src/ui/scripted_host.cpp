/*
 * Plays a scripted user against the framework's windows. Dialog scripts, message box answers,
 * picker answers and held keys are registered first. Each window, box or picker that is shown then
 * takes the first entry that fits it. Every event is recorded in a transcript, kept in memory and
 * optionally appended to a file. Each mismatch is recorded as a failure and thrown as ScriptError.
 * All data lives in a State behind a shared_ptr and one mutex, which is held only while State is
 * read or updated and released before actions run or Fail is called.
 */
#include "ui/scripted_host.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <utility>

#include "ui/dialog.h"
#include "ui/dialog_text_view.h"
#include "ui/framework_services.h"
#include "ui/message_box.h"
#include "ui/message_loop.h"
#include "ui/script_line.h"
#include "ui/ui_errors.h"

namespace harbrook::ui {

// Shared between the host and the calls it posts for modeless dialogs, which hold their own
// shared_ptr so the state lives as long as any of them.
struct ScriptedHost::State {
    struct DialogScript {
        DialogMatch match;
        std::vector<UserAction> actions;
        bool repeat = false;
        bool modeless = false;
        // Set when a window takes this entry; a repeat entry stays eligible after use.
        bool used = false;
    };
    struct BoxAnswer {
        std::string match;
        int button = 0;
        bool dontAskAgain = false;
        bool repeat = false;
        bool used = false;
    };

    std::mutex mutex;
    std::vector<DialogScript> dialogs;
    std::vector<BoxAnswer> boxes;
    std::deque<std::optional<std::string>> openFiles;
    std::deque<std::optional<std::string>> saveFiles;
    std::deque<std::optional<std::string>> folders;
    // Held state per virtual key; a key never set reads as up.
    std::map<int, bool> keys;
    std::vector<TranscriptEntry> transcript;
    std::vector<std::string> failures;
    // Empty means the transcript is kept in memory only.
    std::string transcriptFile;

    // Expects the lock held.
    size_t Record(TranscriptEntry entry) {
        // Opens the file in append mode for each entry, writing the entry's line and then each
        // line of its dialog view indented by four spaces.
        if (!transcriptFile.empty()) {
            std::ofstream out(transcriptFile, std::ios::app);
            out << entry.Line() << '\n';
            for (const std::string& line : entry.view) {
                out << "    " << line << '\n';
            }
        }
        // Gives back the new entry's index rather than a reference, since later push_backs may
        // move the elements; RunModal uses the index to fill in the result.
        transcript.push_back(std::move(entry));
        return transcript.size() - 1;
    }

    // Records the failure and throws it.
    [[noreturn]] void Fail(const std::string& what) {
        {
            // Takes the lock itself, so Fail must be called with the lock released; std::mutex is
            // not recursive, and a caller holding it would deadlock here.
            const std::lock_guard<std::mutex> lock(mutex);
            failures.push_back(what);
            TranscriptEntry entry;
            entry.kind = TranscriptEntry::Kind::Failure;
            entry.text = what;
            Record(std::move(entry));
        }
        Log("ui: script failure: " + what);
        throw ScriptError(what);
    }

    // Runs a script's actions on the dialog; failures are thrown.
    void Drive(Dialog& dialog, const std::vector<UserAction>& actions, const std::string& name) {
        for (const UserAction& action : actions) {
            // Checked before each action: an action still left after the dialog has ended is a
            // script failure, not something skipped.
            if (dialog.HasEnded()) {
                Fail(name + " ended before its action '" + action.Describe() + "'");
            }
            try {
                action.ApplyTo(dialog);
            } catch (const UserActionError& error) {
                Fail(name + ": '" + action.Describe() + "' failed: " + error.what());
            }
        }
    }
};

namespace {

std::string DialogName(const Dialog& dialog) {
    // Names a dialog by both id and quoted caption, e.g. dialog 101 "Save as".
    return "dialog " + std::to_string(dialog.ResourceId()) + " " + QuoteWord(dialog.Text());
}

std::string Answer(const std::optional<std::string>& answer) {
    // An empty answer prints as cancel, the same word the script uses for it.
    return answer ? QuoteWord(*answer) : std::string("cancel");
}

}  // namespace

bool DialogMatch::Matches(const Dialog& dialog) const {
    // A nonzero id decides alone and the caption is not looked at; id 0 means a match by exact
    // caption.
    if (resourceId != 0) {
        return dialog.ResourceId() == resourceId;
    }
    return dialog.Text() == caption;
}

std::string DialogMatch::Describe() const {
    return resourceId != 0 ? std::to_string(resourceId) : QuoteWord(caption);
}

std::string TranscriptEntry::Line() const {
    const std::string dialog = std::to_string(resourceId) + " " + QuoteWord(caption);
    switch (kind) {
        case Kind::Dialog:
            // The entry is recorded when the dialog is shown, so it reads (open) until RunModal
            // sets ended.
            return "dialog " + dialog + " -> " + (ended ? ButtonName(result) : "(open)");
        case Kind::ModelessShown:
            // ShowModeless puts 1 in flags for an activated window and 0 otherwise.
            return "modeless " + dialog + " shown" + (flags != 0 ? "" : " (not activated)");
        case Kind::ModelessHidden:
            return "modeless " + dialog + " hidden";
        case Kind::MessageBox: {
            char style[16];
            // The style prints in hex, e.g. a style of 36 prints as 0x24.
            std::snprintf(style, sizeof style, "0x%x", flags);
            return "box " + QuoteWord(caption) + " " + QuoteWord(text) + " " + style + " -> " +
                   ButtonName(result) + (dontAskAgain ? " (don't ask again)" : "");
        }
        case Kind::OpenFile:
        case Kind::SaveFile:
            // For pickers, text holds the title and caption the filter, as PickFile fills them.
            return std::string(kind == Kind::OpenFile ? "open-file " : "save-file ") +
                   QuoteWord(text) + " " + QuoteWord(caption) + " -> " + Answer(answer);
        case Kind::Folder:
            return "folder " + QuoteWord(text) + " -> " + Answer(answer);
        case Kind::OpenDocument:
            return "open " + QuoteWord(text);
        case Kind::Cursor:
            return "cursor " + text;
        case Kind::Failure:
            return "failure: " + text;
    }
    // Reached only for a kind value outside the listed ones.
    return {};
}

ScriptedHost::ScriptedHost() : state_(std::make_shared<State>()) {}

ScriptedHost& ScriptedHost::OnDialog(DialogMatch match, std::vector<UserAction> actions,
                                     bool repeat) {
    // Entries keep the order they were added in, and windows search from the front, so an earlier
    // entry that also matches wins.
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->dialogs.push_back(
        State::DialogScript{std::move(match), std::move(actions), repeat, false, false});
    return *this;
}

ScriptedHost& ScriptedHost::OnDialog(int resourceId, std::vector<UserAction> actions) {
    return OnDialog(DialogMatch{resourceId, {}}, std::move(actions));
}

ScriptedHost& ScriptedHost::OnDialog(std::string caption, std::vector<UserAction> actions) {
    return OnDialog(DialogMatch{0, std::move(caption)}, std::move(actions));
}

ScriptedHost& ScriptedHost::OnModeless(DialogMatch match, std::vector<UserAction> actions) {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    // A modeless entry is never repeat, so Unused reports it until a window takes it.
    state_->dialogs.push_back(
        State::DialogScript{std::move(match), std::move(actions), false, true, false});
    return *this;
}

ScriptedHost& ScriptedHost::AnswerBox(std::string match, int button, bool dontAskAgain,
                                      bool repeat) {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->boxes.push_back(
        State::BoxAnswer{std::move(match), button, dontAskAgain, repeat, false});
    return *this;
}

ScriptedHost& ScriptedHost::AnswerOpenFile(std::optional<std::string> path) {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    // Picker answers queue in order; nullopt stands for cancel.
    state_->openFiles.push_back(std::move(path));
    return *this;
}

ScriptedHost& ScriptedHost::AnswerSaveFile(std::optional<std::string> path) {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->saveFiles.push_back(std::move(path));
    return *this;
}

ScriptedHost& ScriptedHost::AnswerFolder(std::optional<std::string> path) {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->folders.push_back(std::move(path));
    return *this;
}

ScriptedHost& ScriptedHost::SetKeyDown(int virtualKey, bool down) {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    // Overwrites any earlier setting for the key; the last call wins.
    state_->keys[virtualKey] = down;
    return *this;
}

ScriptedHost& ScriptedHost::WriteTranscriptTo(std::string path) {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    // Applies to entries recorded from now on; earlier ones are not written to the file.
    state_->transcriptFile = std::move(path);
    return *this;
}

void ScriptedHost::RecordFailure(const std::string& what) {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    // The same record as Fail makes, but without throwing.
    state_->failures.push_back(what);
    TranscriptEntry entry;
    entry.kind = TranscriptEntry::Kind::Failure;
    entry.text = what;
    state_->Record(std::move(entry));
}

std::vector<TranscriptEntry> ScriptedHost::Transcript() const {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    // Returns a copy taken under the lock, so callers can read it while windows keep recording.
    return state_->transcript;
}

std::vector<std::string> ScriptedHost::Failures() const {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->failures;
}

std::vector<std::string> ScriptedHost::Unused() const {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    std::vector<std::string> unused;
    for (const auto& script : state_->dialogs) {
        // Repeat entries are never reported, even if no window used them; once-only entries are
        // reported until used.
        if (!script.used && !script.repeat) {
            unused.push_back((script.modeless ? "modeless " : "dialog ") + script.match.Describe());
        }
    }
    for (const auto& box : state_->boxes) {
        if (!box.used && !box.repeat) {
            unused.push_back("box " + QuoteWord(box.match));
        }
    }
    // Picker answers leave the queue when used, so whatever is still queued is unused.
    for (const auto& path : state_->openFiles) {
        unused.push_back("open-file " + Answer(path));
    }
    for (const auto& path : state_->saveFiles) {
        unused.push_back("save-file " + Answer(path));
    }
    for (const auto& path : state_->folders) {
        unused.push_back("folder " + Answer(path));
    }
    return unused;
}

MessageBoxReply ScriptedHost::ShowMessageBox(const MessageBoxRequest& request) {
    const std::vector<int> buttons = MessageBoxButtons(request.style);
    std::optional<State::BoxAnswer> answer;
    {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        // The first match in script order wins. * matches any box; otherwise an equal caption
        // matches, or match text found inside the box text. An empty match therefore matches only
        // an empty caption.
        for (auto& box : state_->boxes) {
            const bool matches =
                box.match == "*" || box.match == request.caption ||
                (!box.match.empty() && request.text.find(box.match) != std::string::npos);
            if (matches && (box.repeat || !box.used)) {
                box.used = true;
                // Copied out so the answer can still be read after the lock is released.
                answer = box;
                break;
            }
        }
    }
    const std::string name =
        "message box " + QuoteWord(request.caption) + " " + QuoteWord(request.text);
    // Fail takes the lock itself, so both checks run after the block above has released it.
    if (!answer) {
        state_->Fail("no answer scripted for " + name);
    }
    bool offered = false;
    // The scripted button must be one the box style offers, e.g. answering yes to a box whose
    // buttons are ok and cancel fails.
    for (const int button : buttons) {
        offered = offered || button == answer->button;
    }
    if (!offered) {
        state_->Fail(name + " has no button " + ButtonName(answer->button));
    }
    TranscriptEntry entry;
    entry.kind = TranscriptEntry::Kind::MessageBox;
    entry.caption = request.caption;
    entry.text = request.text;
    entry.flags = request.style;
    entry.result = answer->button;
    entry.dontAskAgain = answer->dontAskAgain;
    {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        state_->Record(std::move(entry));
    }
    return MessageBoxReply{answer->button, answer->dontAskAgain};
}

void ScriptedHost::RunModal(Dialog& dialog) {
    std::vector<UserAction> actions;
    size_t entryIndex = 0;
    bool found = false;
    {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        // Takes the first modal entry that matches and is either repeat or not yet used; modeless
        // entries are skipped.
        for (auto& script : state_->dialogs) {
            if (!script.modeless && (script.repeat || !script.used) &&
                script.match.Matches(dialog)) {
                script.used = true;
                // Copied so a repeat entry keeps its list and Drive can run without the lock.
                actions = script.actions;
                found = true;
                break;
            }
        }
        TranscriptEntry entry;
        entry.kind = TranscriptEntry::Kind::Dialog;
        entry.resourceId = dialog.ResourceId();
        entry.caption = dialog.Text();
        // Recorded with the dialog's rendered view before its script runs, so even an unscripted
        // dialog appears in the transcript ahead of its failure.
        entry.view = RenderDialog(dialog);
        entryIndex = state_->Record(std::move(entry));
    }
    const std::string name = DialogName(dialog);
    if (!found) {
        state_->Fail("no script for " + name);
    }
    state_->Drive(dialog, actions, name);
    // A script must end the dialog; one that leaves it open is a failure.
    if (!dialog.HasEnded()) {
        state_->Fail(name + " is still open after its script");
    }
    const std::lock_guard<std::mutex> lock(state_->mutex);
    // The entry recorded earlier is updated through its index; the file already holds its (open)
    // line, so a separate ended line is appended.
    TranscriptEntry& entry = state_->transcript[entryIndex];
    entry.ended = true;
    entry.result = dialog.Result();
    if (!state_->transcriptFile.empty()) {
        std::ofstream out(state_->transcriptFile, std::ios::app);
        out << "dialog " << entry.resourceId << " ended -> " << ButtonName(entry.result) << '\n';
    }
}

void ScriptedHost::ShowModeless(Dialog& dialog, bool activate) {
    std::optional<std::vector<UserAction>> actions;
    {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        TranscriptEntry entry;
        entry.kind = TranscriptEntry::Kind::ModelessShown;
        entry.resourceId = dialog.ResourceId();
        entry.caption = dialog.Text();
        entry.flags = activate ? 1 : 0;
        entry.view = RenderDialog(dialog);
        state_->Record(std::move(entry));
        // A modeless entry serves one showing: once used it is skipped.
        for (auto& script : state_->dialogs) {
            if (script.modeless && !script.used && script.match.Matches(dialog)) {
                script.used = true;
                actions = script.actions;
                break;
            }
        }
    }
    if (actions) {
        // As a user would: later, from the window's own loop.
        PostCall(dialog.Handle(), [state = state_, actions = std::move(*actions)](Window& window) {
            auto& shown = dynamic_cast<Dialog&>(window);
            state->Drive(shown, actions, DialogName(shown));
        });
    }
}

void ScriptedHost::HideModeless(Dialog& dialog) {
    // Hiding is only recorded and leaves the scripts untouched.
    const std::lock_guard<std::mutex> lock(state_->mutex);
    TranscriptEntry entry;
    entry.kind = TranscriptEntry::Kind::ModelessHidden;
    entry.resourceId = dialog.ResourceId();
    entry.caption = dialog.Text();
    state_->Record(std::move(entry));
}

std::optional<std::string> ScriptedHost::PickFile(const FilePickRequest& request) {
    const auto kind =
        request.save ? TranscriptEntry::Kind::SaveFile : TranscriptEntry::Kind::OpenFile;
    std::optional<std::string> answer;
    {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        // Open and save answers are separate queues, each taken from the front.
        auto& answers = request.save ? state_->saveFiles : state_->openFiles;
        if (!answers.empty()) {
            answer = std::move(answers.front());
            answers.pop_front();
            TranscriptEntry entry;
            entry.kind = kind;
            entry.text = request.title;
            entry.caption = request.filter;
            entry.answer = answer;
            state_->Record(std::move(entry));
            return answer;
        }
    }
    // Reached only when the queue is empty; Fail never returns, so no value is needed.
    state_->Fail(std::string("no answer scripted for the ") + (request.save ? "save" : "open") +
                 " file picker " + QuoteWord(request.title));
}

std::optional<std::string> ScriptedHost::PickFolder(const FolderPickRequest& request) {
    {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        if (!state_->folders.empty()) {
            std::optional<std::string> answer = std::move(state_->folders.front());
            state_->folders.pop_front();
            TranscriptEntry entry;
            entry.kind = TranscriptEntry::Kind::Folder;
            entry.text = request.title;
            entry.answer = answer;
            state_->Record(std::move(entry));
            return answer;
        }
    }
    state_->Fail("no answer scripted for the folder picker " + QuoteWord(request.title));
}

bool ScriptedHost::OpenDocument(const std::string& target) {
    // Only recorded: nothing is opened, and the call reports success.
    const std::lock_guard<std::mutex> lock(state_->mutex);
    TranscriptEntry entry;
    entry.kind = TranscriptEntry::Kind::OpenDocument;
    entry.text = target;
    state_->Record(std::move(entry));
    return true;
}

bool ScriptedHost::IsKeyDown(int virtualKey) {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    const auto found = state_->keys.find(virtualKey);
    // A key never set, or set up, reads as up.
    return found != state_->keys.end() && found->second;
}

void ScriptedHost::SetCursor(Cursor cursor) {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    TranscriptEntry entry;
    entry.kind = TranscriptEntry::Kind::Cursor;
    // Any cursor other than Wait is recorded as arrow.
    entry.text = cursor == Cursor::Wait ? "wait" : "arrow";
    state_->Record(std::move(entry));
}

}  // namespace harbrook::ui
