/*
 * Keeps an edit control's text, selection and line bookkeeping. Every whole-text change goes
 * through StoreText, which resets the cached line count and starts a new append stream, while
 * AppendText grows the buffer in place and trims old lines through DropOldLines. Typing filters
 * input through Typed before storing it, and NotifyChange sends EN_UPDATE then EN_CHANGE.
 */
#include "ui/edit.h"

#include <algorithm>

#include "ui/styles.h"

namespace harbrook::ui {
namespace {

// The longest prefix of at most `limit` bytes that does not end inside a
// UTF-8 sequence.
size_t CutAtCharacter(std::string_view text, size_t limit) {
    // Steps back from `limit` while the byte there is a UTF-8 continuation byte, so the prefix
    // stops before a character's lead byte: "abcdé" (6 bytes) with limit 5 keeps "abcd".
    if (text.size() <= limit) {
        return text.size();
    }
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) {
        --cut;
    }
    return cut;
}

}  // namespace

void Edit::SetText(std::string_view text) {
    StoreText(text);
    selection_ = CharRange{0, 0};
    if (!IsMultiLine()) {
        NotifyChange();
    }
}

void Edit::StoreText(std::string_view text) {
    Window::SetText(text);
    lineCount_ = -1;
    origin_ = 0;
    ++generation_;
}

void Edit::FrontDropped(size_t) {}

void Edit::AppendText(std::string_view text) {
    std::string& content = TextBuffer();
    // A cached count grows by the breaks appended; an uncounted one stays -1 and is counted when
    // next asked.
    if (lineCount_ >= 0) {
        lineCount_ += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    content.append(text);
    DropOldLines();
    const int end = static_cast<int>(content.size());
    selection_ = CharRange{end, end};
    NotifyChange();
}

void Edit::DropOldLines() {
    // Trimming starts only once the count exceeds the limit: limit 100 keeps max(1, 100-25) = 75
    // lines, so 101 lines drop 26.
    if (lineLimit_ <= 0 || LineCount() <= lineLimit_) {
        return;
    }
    const int keep = std::max(1, lineLimit_ - lineLimit_ / 4);
    const int drop = LineCount() - keep;
    std::string& content = TextBuffer();
    // Each dropped line ends with its line break; there are LineCount() - 1.
    size_t cut = 0;
    for (int i = 0; i < drop; ++i) {
        // Each find moves past one more line break; drop is below LineCount(), so enough breaks
        // exist.
        cut = content.find('\n', cut) + 1;
    }
    content.erase(0, cut);
    lineCount_ = keep;
    // Origin advances by the bytes dropped, so appended bytes keep their stream positions; the
    // first visible line moves up with the text.
    origin_ += cut;
    firstVisibleLine_ = std::max(0, firstVisibleLine_ - drop);
    FrontDropped(cut);
}

bool Edit::IsMultiLine() const {
    return (Style() & ES_MULTILINE) != 0;
}

bool Edit::IsReadOnly() const {
    return (Style() & ES_READONLY) != 0;
}

void Edit::SetReadOnly(bool readOnly) {
    if (readOnly) {
        ModifyStyle(0, ES_READONLY);
    } else {
        ModifyStyle(ES_READONLY, 0);
    }
}

bool Edit::IsNumberOnly() const {
    return (Style() & ES_NUMBER) != 0;
}

bool Edit::IsPassword() const {
    return (Style() & ES_PASSWORD) != 0;
}

void Edit::SetSel(int start, int end) {
    const int size = static_cast<int>(Text().size());
    if (start < 0) {
        // Any negative start collapses the selection to a caret at its old end.
        selection_ = CharRange{selection_.end, selection_.end};
        return;
    }
    if (end < 0 || end > size) {
        end = size;
    }
    // SetSel(7, 2) on 5 bytes clamps start to 5 and swaps, giving {2, 5}.
    start = std::min(start, size);
    if (start > end) {
        std::swap(start, end);
    }
    selection_ = CharRange{start, end};
}

void Edit::ReplaceSel(std::string_view text) {
    std::string content = Text();
    // Both ends are clamped, end at least start, so a selection beyond a shortened text only
    // inserts at its end.
    const size_t start =
        static_cast<size_t>(std::clamp(selection_.start, 0, static_cast<int>(content.size())));
    const size_t end = static_cast<size_t>(
        std::clamp(selection_.end, static_cast<int>(start), static_cast<int>(content.size())));
    content.replace(start, end - start, text);
    StoreText(content);
    const int caret = static_cast<int>(start + text.size());
    selection_ = CharRange{caret, caret};
    NotifyChange();
}

int Edit::LineCount() const {
    if (lineCount_ < 0) {
        // One line plus one per break: an empty text has 1 line.
        lineCount_ = 1 + static_cast<int>(std::count(Text().begin(), Text().end(), '\n'));
    }
    return lineCount_;
}

void Edit::LineScroll(int lines) {
    firstVisibleLine_ = std::clamp(firstVisibleLine_ + lines, 0, LineCount() - 1);
}

std::string Edit::Typed(std::string_view text) const {
    std::string typed;
    for (const char c : text) {
        // The toolkit refuses every key but a digit in a number-only edit.
        if (IsNumberOnly() && (c < '0' || c > '9')) {
            continue;
        }
        // A single-line edit takes one line: a line break ends the typing.
        if (!IsMultiLine() && (c == '\r' || c == '\n')) {
            break;
        }
        typed += c;
    }
    // The cut comes after filtering, so refused characters do not count toward the limit.
    if (limit_ != 0) {
        typed.resize(CutAtCharacter(typed, limit_));
    }
    return typed;
}

void Edit::UserType(std::string_view text) {
    // Replaces the whole text, not the selection, so the caret lands at the end of what was typed.
    SetFocus();
    const std::string typed = Typed(text);
    StoreText(typed);
    const int caret = static_cast<int>(typed.size());
    selection_ = CharRange{caret, caret};
    NotifyChange();
}

void Edit::NotifyChange() {
    NotifyCommand(EN_UPDATE);
    NotifyCommand(EN_CHANGE);
}

void Edit::OnFocusChanged(bool gained) {
    NotifyCommand(gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

}  // namespace harbrook::ui
