/*
 * Extends Edit with a per-character effects array that runs parallel to the text, plus link
 * detection and notifications. Each text-changing method here normalises line breaks to LF first
 * and then edits effects_ by the same amounts, so effects_[i] holds the flags of character i.
 * Links come from two sources: characters flagged CFE_LINK, and URL-looking words found on demand
 * when automatic detection is on. Detected URLs are worked out on each query and never stored.
 * Selection, text and link changes notify the parent only for the events set in the event mask.
 */
#include "ui/rich_edit.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "ui/messages.h"
#include "ui/styles.h"

namespace harbrook::ui {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// What automatic detection takes for the start of a URL.
bool LooksLikeUrl(std::string_view word) {
    static constexpr std::array<std::string_view, 12> kPrefixes = {
        "http://", "https://", "ftp://",  "file://", "svn://", "svn+ssh://",
        "news:",   "mailto:",  "telnet:", "gopher:", "www.",   "ftp."};
    for (const std::string_view prefix : kPrefixes) {
        if (StartsWith(word, prefix) && word.size() > prefix.size()) {
            return true;
        }
    }
    return false;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

// CRLF and a lone CR both become LF, so "a\r\nb\rc" becomes "a\nb\nc"; the length can shrink,
// which is why callers size effects_ from the result.
std::string RichEdit::NormaliseBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

void RichEdit::SetText(std::string_view text) {
    const std::string normalised = NormaliseBreaks(text);
    StoreText(normalised);
    // SetText clears every effect and puts the caret at the start before sending the change
    // notifications the mask allows.
    effects_.assign(normalised.size(), 0);
    Edit::SetSel(0, 0);
    NotifyChange();
}

void RichEdit::ReplaceSel(std::string_view text) {
    const std::string inserted = NormaliseBreaks(text);
    const CharRange selection = GetSel();
    const size_t start = static_cast<size_t>(selection.start);
    const size_t end = static_cast<size_t>(selection.end);
    // The new characters take the effects of the one before them.
    const uint32_t carried = start > 0 && start <= effects_.size() ? effects_[start - 1] : 0;
    // The effects of the replaced range are removed and a run for the inserted text put in their
    // place, matching the edit the text is about to get.
    effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(start),
                   effects_.begin() + static_cast<std::ptrdiff_t>(end));
    effects_.insert(effects_.begin() + static_cast<std::ptrdiff_t>(start), inserted.size(),
                    carried & ~CFE_LINK);
    Edit::ReplaceSel(inserted);
}

void RichEdit::AppendText(std::string_view text) {
    const std::string added = NormaliseBreaks(text);
    // Appended text takes the last character's effects without CFE_LINK, or none when the text is
    // empty.
    const uint32_t carried = effects_.empty() ? 0 : effects_.back();
    effects_.insert(effects_.end(), added.size(), carried & ~CFE_LINK);
    Edit::AppendText(added);
}

void RichEdit::FrontDropped(size_t bytes) {
    // Drops the same number of entries from the front of effects_ as the text lost, capped at the
    // array's size.
    effects_.erase(effects_.begin(), effects_.begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(bytes, effects_.size())));
}

void RichEdit::SetSel(int start, int end) {
    const CharRange before = GetSel();
    Edit::SetSel(start, end);
    // Sent only when the mask has ENM_SELCHANGE and the selection really moved; SetText and
    // UserType call Edit::SetSel directly, so they never send it.
    if ((eventMask_ & ENM_SELCHANGE) != 0 && !(GetSel() == before)) {
        Notification notification;
        notification.range = GetSel();
        NotifyParent(EN_SELCHANGE, notification);
    }
}

uint32_t RichEdit::SetEventMask(uint32_t mask) {
    const uint32_t before = eventMask_;
    eventMask_ = mask;
    return before;
}

void RichEdit::SetSelectionEffects(uint32_t mask, uint32_t effects) {
    const CharRange selection = GetSel();
    // The loop stops at the end of effects_ even if the selection runs past it.
    for (int i = selection.start; i < selection.end && i < static_cast<int>(effects_.size()); ++i) {
        uint32_t& value = effects_[static_cast<size_t>(i)];
        // Only bits in mask change: mask CFE_BOLD|CFE_ITALIC with effects CFE_BOLD sets bold,
        // clears italic and leaves underline alone.
        value = (value & ~mask) | (effects & mask);
    }
}

void RichEdit::SetAllEffects(uint32_t mask, uint32_t effects) {
    for (uint32_t& value : effects_) {
        value = (value & ~mask) | (effects & mask);
    }
}

uint32_t RichEdit::EffectsAt(int position) const {
    if (position < 0 || position >= static_cast<int>(effects_.size())) {
        return 0;
    }
    // The stored flags plus CFE_LINK for a position inside a detected URL; detected links are
    // never written into effects_.
    uint32_t effects = effects_[static_cast<size_t>(position)];
    for (const CharRange& url : DetectedUrls()) {
        if (position >= url.start && position < url.end) {
            effects |= CFE_LINK;
        }
    }
    return effects;
}

std::vector<CharRange> RichEdit::RangesWith(uint32_t effect) const {
    std::vector<CharRange> ranges;
    int start = -1;
    // The loop runs one past the end so a run that reaches the last character is closed, and a
    // character counts only if it has every bit of effect: flags 1,1,0,1 with effect 1 give [0,2)
    // and [3,4).
    for (size_t i = 0; i <= effects_.size(); ++i) {
        const bool on = i < effects_.size() && (effects_[i] & effect) == effect;
        if (on && start < 0) {
            start = static_cast<int>(i);
        } else if (!on && start >= 0) {
            ranges.push_back(CharRange{start, static_cast<int>(i)});
            start = -1;
        }
    }
    return ranges;
}

std::vector<CharRange> RichEdit::DetectedUrls() const {
    std::vector<CharRange> urls;
    if (!autoUrlDetect_) {
        return urls;
    }
    const std::string& text = Text();
    size_t i = 0;
    while (i < text.size()) {
        // Words are runs of non-blank characters, where blank means space, tab, CR or LF.
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        size_t end = i;
        while (end < text.size() && !IsBlank(text[end])) {
            ++end;
        }
        const std::string_view word(text.data() + i, end - i);
        if (LooksLikeUrl(word)) {
            // Punctuation that ends a sentence is not part of the address.
            size_t last = end;
            while (last > i &&
                   std::string_view(".,;:!?)\"'>").find(text[last - 1]) != std::string_view::npos) {
                --last;
            }
            urls.push_back(CharRange{static_cast<int>(i), static_cast<int>(last)});
        }
        i = end;
    }
    return urls;
}

std::vector<CharRange> RichEdit::Links() const {
    // Flagged ranges and detected URLs are merged into one list sorted by start.
    std::vector<CharRange> links = RangesWith(CFE_LINK);
    for (const CharRange& url : DetectedUrls()) {
        links.push_back(url);
    }
    std::sort(links.begin(), links.end(),
              [](const CharRange& a, const CharRange& b) { return a.start < b.start; });
    return links;
}

std::optional<CharRange> RichEdit::LinkAt(int position) const {
    // The first range by start that contains the position is answered.
    for (const CharRange& link : Links()) {
        if (position >= link.start && position < link.end) {
            return link;
        }
    }
    return std::nullopt;
}

std::string RichEdit::TextRange(const CharRange& range) const {
    const std::string& text = Text();
    const int size = static_cast<int>(text.size());
    const int start = std::clamp(range.start, 0, size);
    // A negative end means the end of the text, and both ends are clamped so end is never before
    // start: {3,-1} on "abcdef" gives "def".
    const int end = std::clamp(range.end < 0 ? size : range.end, start, size);
    return text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

void RichEdit::UserType(std::string_view text) {
    SetFocus();
    // The text from Typed replaces the whole content, clearing every effect and putting the caret
    // at the end.
    const std::string typed = NormaliseBreaks(Typed(text));
    StoreText(typed);
    effects_.assign(typed.size(), 0);
    Edit::SetSel(static_cast<int>(typed.size()), static_cast<int>(typed.size()));
    NotifyChange();
}

bool RichEdit::UserClickLink(int position) {
    const auto link = LinkAt(position);
    if (!link) {
        return false;
    }
    SetFocus();
    // Without ENM_LINK the click still counts and takes focus, but the parent hears nothing.
    if ((eventMask_ & ENM_LINK) == 0) {
        return true;
    }
    // One click is reported as two EN_LINK notifications, button down and then up, each carrying
    // the link's range.
    for (const uint32_t mouse : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        Notification notification;
        notification.mouseMessage = mouse;
        notification.range = *link;
        NotifyParent(EN_LINK, notification);
    }
    return true;
}

void RichEdit::NotifyChange() {
    // EN_UPDATE goes before EN_CHANGE, each only when its mask bit is set.
    if ((eventMask_ & ENM_UPDATE) != 0) {
        NotifyCommand(EN_UPDATE);
    }
    if ((eventMask_ & ENM_CHANGE) != 0) {
        NotifyCommand(EN_CHANGE);
    }
}

}  // namespace harbrook::ui
