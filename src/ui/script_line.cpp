/*
 * Splits one command line into words from left to right, keeping the unread part as a view into
 * the caller's text, which must outlive the reader. Failures stay set in failed_ for the caller to
 * check. QuoteWord writes exactly the escapes Word decodes, so a quoted value reads back
 * unchanged.
 */
#include "ui/script_line.h"

#include <charconv>

namespace harbrook::ui {
namespace {

// Carriage returns count as blanks, so a line read with "\r\n" breaks ends in a blank, not inside
// a word.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

void ScriptLine::SkipBlanks() {
    while (!rest_.empty() && IsBlank(rest_.front())) {
        rest_.remove_prefix(1);
    }
}

bool ScriptLine::AtEnd() {
    SkipBlanks();
    return rest_.empty();
}

std::optional<std::string> ScriptLine::Word() {
    SkipBlanks();
    if (rest_.empty()) {
        return std::nullopt;
    }
    std::string word;
    // An unquoted word runs to the next blank; a '"' inside it is kept as an ordinary character.
    if (rest_.front() != '"') {
        while (!rest_.empty() && !IsBlank(rest_.front())) {
            word += rest_.front();
            rest_.remove_prefix(1);
        }
        return word;
    }
    rest_.remove_prefix(1);
    while (!rest_.empty()) {
        const char c = rest_.front();
        rest_.remove_prefix(1);
        if (c == '"') {
            return word;
        }
        if (c == '\\' && !rest_.empty()) {
            const char escaped = rest_.front();
            rest_.remove_prefix(1);
            switch (escaped) {
                case 'n':
                    word += '\n';
                    break;
                case 'r':
                    word += '\r';
                    break;
                case 't':
                    word += '\t';
                    break;
                default:
                    word += escaped;
                    break;
            }
            continue;
        }
        word += c;
    }
    // Reached when no closing quote follows, e.g. "abc: the rest is consumed, failed_ is set and
    // no word is returned.
    failed_ = true;
    return std::nullopt;
}

std::optional<int> ScriptLine::Number() {
    const auto word = Word();
    if (!word) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = word->data() + word->size();
    // The whole word must be a number: "12x" stops early and "99999999999" is out of range, and
    // both set failed_.
    const auto [ptr, ec] = std::from_chars(word->data(), end, value);
    if (ec != std::errc() || ptr != end) {
        failed_ = true;
        return std::nullopt;
    }
    return value;
}

std::string ScriptLine::Rest() {
    SkipBlanks();
    // A quoted rest gives just the unquoted word; text after the closing quote stays unread.
    if (!rest_.empty() && rest_.front() == '"') {
        const auto word = Word();
        return word.value_or(std::string());
    }
    std::string_view rest = rest_;
    // Leading blanks were skipped above and trailing ones are cut here, while inner blanks stay: "
    // a b  " gives "a b".
    while (!rest.empty() && IsBlank(rest.back())) {
        rest.remove_suffix(1);
    }
    rest_ = {};
    return std::string(rest);
}

// Example: a"b becomes "a\"b", and a tab becomes \t, which Word reads back to the same text.
std::string QuoteWord(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                quoted += c;
                break;
        }
    }
    quoted += '"';
    return quoted;
}

}  // namespace harbrook::ui
