/*
 * Runs dialogs, message boxes and file and folder prompts on a text terminal: each dialog is
 * printed and driven by typed lines until it ends. Input is polled in short steps with the
 * thread's messages pumped between them. Shown modeless windows are followed by one background
 * thread that posts a look to each window every 200 ms, printing newly appended log text and
 * changed labels. The host and that thread share a Following block by shared pointer; the block's
 * host pointer goes null before the thread is joined, which stops both the thread and any queued
 * look.
 */
#include "ui/console_host.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <utility>
#include <vector>

#include "ui/dialog.h"
#include "ui/dialog_text_view.h"
#include "ui/edit.h"
#include "ui/file_filter.h"
#include "ui/framework_services.h"
#include "ui/message_box.h"
#include "ui/message_loop.h"
#include "ui/script_line.h"
#include "ui/ui_errors.h"
#include "ui/user_action.h"

namespace harbrook::ui {
namespace {

// Strips blanks, tabs and carriage returns at both ends; all-blank text gives empty.
std::string Trimmed(std::string text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// How often a shown modeless window is looked at.
constexpr std::chrono::milliseconds kFollowInterval{200};

// Each line of `text` indented, carriage returns dropped.
std::string IndentedLines(const std::string& text) {
    // A last line without a newline still gets one, and text ending in a newline adds no empty
    // line after it.
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        out += "  " + line + "\n";
        start = end + 1;
    }
    return out;
}

}  // namespace

// The shown modeless windows and what of each was printed. The follower
// thread posts a look to each window's own thread, where the window may be
// read; it never waits for a window's thread, so no thread waits for it.
struct ConsoleHost::Following {
    // How far a followed log was printed: the place in its stream of
    // appends (ui::Edit::TextOrigin) up to which it was.
    struct Printed {
        // A different generation means the edit was refilled, so the stored end no longer applies
        // and the whole text is printed again.
        uint64_t generation = 0;
        // The place in the stream just past the last printed character.
        uint64_t end = 0;
    };
    struct Seen {
        std::map<Hwnd, std::string> texts;  // labels, by control
        std::map<Hwnd, Printed> logs;       // multi-line edits, by control
        // Set while a look is queued on the window's thread, so the follower never queues a second
        // one.
        bool lookPosted = false;
    };

    std::mutex mutex;
    std::condition_variable wake;
    // Read and written only under mutex; the follower loop and each look stop once it is null.
    ConsoleHost* host = nullptr;  // null once the host is going
    // Keyed by window handle; an entry lives from ShowModeless until HideModeless, or until
    // posting to it fails.
    std::map<Hwnd, Seen> windows;

    // What `dialog` gained since the last look: the new text of its visible
    // multi-line edits, and the new texts of its labels (not on the first
    // look: they are the window's fixed labels then).
    static std::string Changes(const Dialog& dialog, Seen& seen, bool first) {
        std::string out;
        for (const auto& control : dialog.Controls()) {
            if (!control->IsVisible()) {
                continue;
            }
            const std::string& now = control->Text();
            const auto* edit = dynamic_cast<const Edit*>(control.get());
            if (control->Kind() == ControlKind::Edit && edit != nullptr && edit->IsMultiLine()) {
                // What was appended since the last look, found by its place
                // rather than by comparing texts: the log drops its oldest
                // lines as it grows, and may be long.
                const auto known = seen.logs.find(control->Handle());
                // origin is the stream place of the text's first character, so origin plus length
                // is its end.
                const uint64_t origin = edit->TextOrigin();
                const uint64_t end = origin + now.size();
                size_t from = 0;
                if (known != seen.logs.end() &&
                    known->second.generation == edit->TextGeneration()) {
                    // Example: the text now spans places 100 to 150; a stored end of 150 prints
                    // nothing, 120 prints the last 30 characters, and 90 (already dropped) prints
                    // the marker and then all 50.
                    if (known->second.end == end) {
                        continue;
                    }
                    if (known->second.end >= origin) {
                        from = static_cast<size_t>(known->second.end - origin);
                    } else {
                        // Lines came and went between two looks.
                        out += "  ...\n";
                    }
                }
                out += IndentedLines(now.substr(from));
                seen.logs[control->Handle()] = Printed{edit->TextGeneration(), end};
                continue;
            }
            // Other controls are compared as whole texts; each change is recorded, but only
            // non-empty label text is printed.
            std::string& before = seen.texts[control->Handle()];
            if (now == before) {
                continue;
            }
            if (control->Kind() == ControlKind::Static && !first && !now.empty()) {
                out += "  " + now + "\n";
            }
            before = now;
        }
        return out;
    }

    // On the window's thread.
    void Look(Window& window) {
        // Holds the shared mutex while reading the dialog and writing, so ShowModeless,
        // HideModeless and the follower never see a half-updated entry.
        const std::lock_guard<std::mutex> lock(mutex);
        const auto found = windows.find(window.Handle());
        const auto* dialog = dynamic_cast<const Dialog*>(&window);
        // The window may have been hidden, or the host destroyed, between the post and this call;
        // then the look does nothing.
        if (host == nullptr || found == windows.end() || dialog == nullptr) {
            return;
        }
        // Cleared first so the follower may queue the next look.
        found->second.lookPosted = false;
        const std::string changes = Changes(*dialog, found->second, false);
        if (!changes.empty()) {
            host->Write(changes);
        }
    }

    // The thread holds its own shared pointer, so the block outlives the host while the thread or
    // a queued look still uses it.
    static void Run(const std::shared_ptr<Following>& following) {
        std::unique_lock<std::mutex> lock(following->mutex);
        while (following->host != nullptr) {
            // Waiting releases the mutex; the destructor's notify cuts the wait short, and
            // otherwise it wakes every 200 ms.
            following->wake.wait_for(lock, kFollowInterval);
            auto& windows = following->windows;
            for (auto it = windows.begin(); following->host != nullptr && it != windows.end();) {
                if (!it->second.lookPosted) {
                    it->second.lookPosted = PostCall(
                        it->first, [following](Window& window) { following->Look(window); });
                    if (!it->second.lookPosted) {
                        // The window is gone without being hidden.
                        it = windows.erase(it);
                        continue;
                    }
                }
                ++it;
            }
        }
    }
};

std::unique_ptr<ConsoleHost> ConsoleHost::OpenTerminal() {
    // O_NOCTTY keeps the terminal from becoming the controlling one, and O_CLOEXEC keeps started
    // tools from inheriting the descriptor.
    platform::UniqueFd terminal(open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY));
    if (!terminal.Valid()) {
        // Null when the process has no terminal to open.
        return nullptr;
    }
    return std::make_unique<ConsoleHost>(std::move(terminal));
}

ConsoleHost::ConsoleHost(int inputFd, int outputFd)
    : input_(inputFd), output_(outputFd), following_(std::make_shared<Following>()) {
    // The follower block learns its host at once, though its thread starts only with the first
    // modeless window.
    following_->host = this;
}

ConsoleHost::ConsoleHost(platform::UniqueFd terminal)
    : owned_(std::move(terminal)),
      input_(owned_.Get()),
      output_(owned_.Get()),
      following_(std::make_shared<Following>()) {
    following_->host = this;
}

ConsoleHost::~ConsoleHost() {
    {
        const std::lock_guard<std::mutex> lock(following_->mutex);
        // Nulled under the lock before waking, so the follower's loop ends and a look already
        // queued returns without touching the host.
        following_->host = nullptr;
    }
    following_->wake.notify_all();
    if (follower_.joinable()) {
        // Joined only if a modeless window ever started the thread.
        follower_.join();
    }
}

void ConsoleHost::Write(std::string_view text) {
    // One writer at a time, so text from a look on another thread is not interleaved with a prompt
    // or dialog.
    const std::lock_guard<std::mutex> lock(writeMutex_);
    while (!text.empty()) {
        const ssize_t written = write(output_, text.data(), text.size());
        // Interrupted writes retry and a partial write goes on with the rest; any other failure
        // drops the remaining text silently.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
}

bool ConsoleHost::ReadLine(std::string& line) {
    // Recursive, since the same thread may come back in while messages are pumped below.
    const std::lock_guard<std::recursive_mutex> lock(readMutex_);
    for (;;) {
        // Buffered lines are served before any new read; a trailing carriage return is dropped so
        // CRLF input works.
        const size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return true;
        }
        // At end of input, a last line without a newline is still returned once; every call after
        // that gives false.
        if (endOfInput_) {
            if (pending_.empty()) {
                return false;
            }
            line = std::exchange(pending_, std::string());
            return true;
        }
        pollfd ready{input_, POLLIN, 0};
        // Waits at most 50 ms, so messages get pumped about twenty times a second while nobody
        // types.
        const int polled = poll(&ready, 1, 50);
        if (polled < 0 && errno != EINTR) {
            endOfInput_ = true;
        } else if (polled > 0) {
            char buffer[512];
            const ssize_t got = read(input_, buffer, sizeof buffer);
            if (got > 0) {
                pending_.append(buffer, static_cast<size_t>(got));
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                endOfInput_ = true;
            }
        } else {
            // Nothing typed yet: the thread's windows go on working.
            const PumpOutcome pumped = PumpPendingMessages();
            if (pumped.quit) {
                // Posts the quit again so it is not lost for the thread's message loop, and
                // reports no line.
                PostQuitMessage(pumped.exitCode);
                return false;
            }
        }
    }
}

void ConsoleHost::ShowDialog(const Dialog& dialog) {
    // Starts with a blank line to set the dialog apart from what came before.
    std::string text = "\n";
    for (const std::string& line : RenderDialog(dialog)) {
        text += line + "\n";
    }
    Write(text);
}

bool ConsoleHost::HandleHostCommand(const std::string& line, const Dialog* dialog) {
    ScriptLine words(line);
    const std::string word = words.Word().value_or("");
    if (word == "help") {
        Write(std::string(Tr("Commands")) +
              ": type <id> <text> | click <id> | select <id> <index> | choose <id> <text> | "
              "tick <id> | untick <id> | dropdown <id> | rows <id> <row>... | rowtick <id> <row> | "
              "rowuntick <id> <row> | expand <id> <path> "
              "| collapse <id> <path> | treeselect <id> <path> | treetick <id> <path> | "
              "link <id> <position> | page <index> | ok | cancel | close | enter | escape | "
              "show | keys shift|ctrl|none\n");
        return true;
    }
    if (word == "show" && dialog != nullptr) {
        ShowDialog(*dialog);
        return true;
    }
    if (word == "keys") {
        // Replaces the whole set: "keys none" or any unknown word leaves no key down, and "keys
        // shift ctrl" holds both.
        const std::lock_guard<std::mutex> lock(keysMutex_);
        keys_.clear();
        while (const auto key = words.Word()) {
            if (*key == "shift") {
                keys_[VK_SHIFT] = true;
            } else if (*key == "ctrl") {
                keys_[VK_CONTROL] = true;
            }
        }
        return true;
    }
    // Anything else is for the dialog and is parsed as a user action.
    return false;
}

void ConsoleHost::RunModal(Dialog& dialog) {
    ShowDialog(dialog);
    Write(std::string("(") + Tr("type \"help\" for the commands") + ")\n");
    // Each pass prints a prompt with the resource id, reads one line and applies it; the dialog is
    // shown again only after an action that did not end it.
    while (!dialog.HasEnded()) {
        Write("dialog " + std::to_string(dialog.ResourceId()) + "> ");
        std::string line;
        if (!ReadLine(line)) {
            Write(std::string("\n") + Tr("(end of input: cancelled)") + "\n");
            try {
                // Tries the dialog's own escape first so its handlers run; if the escape is
                // refused or the dialog stays open, IDCANCEL ends it.
                dialog.PressEscape();
            } catch (const UserActionError&) {
                // Ended below.
            }
            if (!dialog.HasEnded()) {
                dialog.EndDialog(IDCANCEL);
            }
            return;
        }
        line = Trimmed(line);
        if (line.empty() || HandleHostCommand(line, &dialog)) {
            continue;
        }
        std::string error;
        const auto action = ParseUserAction(line, &error);
        if (!action) {
            // A line that does not parse is answered with "?" and the reason; a refused action
            // gets "!".
            Write("? " + error + "\n");
            continue;
        }
        try {
            action->ApplyTo(dialog);
        } catch (const UserActionError& refused) {
            Write(std::string("! ") + refused.what() + "\n");
            continue;
        }
        if (!dialog.HasEnded()) {
            ShowDialog(dialog);
        }
    }
}

MessageBoxReply ConsoleHost::ShowMessageBox(const MessageBoxRequest& request) {
    const std::vector<int> buttons = MessageBoxButtons(request.style);
    const int preset = MessageBoxDefaultButton(request.style);
    const std::string dontAsk = DontAskAgainCaption(request.style);
    std::string text = "\n== " + request.caption + " ==\n" + request.text + "\n";
    for (size_t i = 0; i < buttons.size(); ++i) {
        text += "[" + std::to_string(i + 1) + "] " + ButtonCaption(buttons[i]) + "  ";
    }
    text += "(" + std::string(Tr("Enter")) + ": " + ButtonCaption(preset) + ")\n";
    if (!dontAsk.empty()) {
        text += "(" + std::string(Tr("add \"!\" to the choice for")) + ": " + dontAsk + ")\n";
    }
    Write(text);
    for (;;) {
        Write("> ");
        std::string line;
        if (!ReadLine(line)) {
            const int closed = MessageBoxCloseAnswer(request.style);
            // Without input the box answers as if closed, or with the default button when closing
            // has no answer; the don't-ask box stays unticked.
            return MessageBoxReply{closed != 0 ? closed : preset, false};
        }
        line = Trimmed(line);
        bool ticked = false;
        // A trailing "!" ticks the don't-ask box only when this box offers one; it is stripped
        // either way.
        if (!line.empty() && line.back() == '!') {
            ticked = !dontAsk.empty();
            line.pop_back();
        }
        if (line.empty()) {
            // An empty line, like Enter, takes the default button.
            return MessageBoxReply{preset, ticked};
        }
        int chosen = 0;
        const int number = ButtonFromName(line);
        // A line of digits whose ButtonFromName value lies within the list picks by position, 1
        // being the first button shown; otherwise a button matches by id or by exact caption, and
        // the last match wins.
        if (number >= 1 && number <= static_cast<int>(buttons.size()) &&
            line.find_first_not_of("0123456789") == std::string::npos) {
            chosen = buttons[static_cast<size_t>(number - 1)];
        } else {
            for (const int button : buttons) {
                if (button == number || line == ButtonCaption(button)) {
                    chosen = button;
                }
            }
        }
        if (chosen != 0) {
            return MessageBoxReply{chosen, ticked};
        }
        // An unknown answer is echoed and the question is asked again.
        Write("? " + line + "\n");
    }
}

void ConsoleHost::ShowModeless(Dialog& dialog, bool) {
    // Holds the follower's mutex so no look runs while the entry is reset and printed.
    const std::lock_guard<std::mutex> lock(following_->mutex);
    Write("[" + std::string(Tr("window shown")) + ": " + std::to_string(dialog.ResourceId()) + " " +
          QuoteWord(dialog.Text()) + "]\n");
    Following::Seen& seen = following_->windows[dialog.Handle()];
    // Reset even if the window was already followed, so a reshown window starts from nothing.
    seen = Following::Seen{};
    // On this first look any multi-line edit is printed in full and labels are only recorded.
    Write(Following::Changes(dialog, seen, true));
    if (!follower_.joinable()) {
        // Started only once, with the first modeless window; it copies the shared block rather
        // than the host.
        follower_ = std::thread([following = following_] { Following::Run(following); });
    }
}

void ConsoleHost::HideModeless(Dialog& dialog) {
    const std::lock_guard<std::mutex> lock(following_->mutex);
    const auto found = following_->windows.find(dialog.Handle());
    if (found != following_->windows.end()) {
        // What came since the last look goes out before the window does.
        Write(Following::Changes(dialog, found->second, false));
        // Erased so the follower stops posting to it; a look already queued finds no entry and
        // does nothing.
        following_->windows.erase(found);
    }
    Write("[" + std::string(Tr("window hidden")) + ": " + std::to_string(dialog.ResourceId()) +
          " " + QuoteWord(dialog.Text()) + "]\n");
}

std::optional<std::string> ConsoleHost::PickFile(const FilePickRequest& request) {
    std::string text = "\n== " + request.title + " ==\n";
    for (const FileFilter& filter : ParseFileFilter(request.filter)) {
        text += "  " + filter.label + "\n";
    }
    // Filter labels are listed only as a hint; the typed path is not checked against them.
    text += std::string(request.save ? Tr("File to save") : Tr("File to open")) + " (" +
            Tr("empty: cancel") + ")> ";
    Write(text);
    std::string line;
    // End of input or a blank answer cancels; otherwise the answer is returned trimmed.
    if (!ReadLine(line) || Trimmed(line).empty()) {
        return std::nullopt;
    }
    return Trimmed(line);
}

std::optional<std::string> ConsoleHost::PickFolder(const FolderPickRequest& request) {
    Write("\n== " + request.title + " ==\n" + Tr("Folder") + " (" + Tr("empty: cancel") + ")> ");
    std::string line;
    // End of input or a blank answer cancels, as for files.
    if (!ReadLine(line) || Trimmed(line).empty()) {
        return std::nullopt;
    }
    return Trimmed(line);
}

bool ConsoleHost::IsKeyDown(int virtualKey) {
    // Set only by the "keys" command, under the same lock; a key never named there reads as up.
    const std::lock_guard<std::mutex> lock(keysMutex_);
    const auto found = keys_.find(virtualKey);
    return found != keys_.end() && found->second;
}

}  // namespace harbrook::ui
