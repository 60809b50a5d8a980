#include "platform/text_case.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>
#include <cstring>

namespace harbrook::platform {

namespace {

// The process's own locale may be "C", where only ASCII letters have a case;
// the full Unicode tables come from a locale of our own.
locale_t CaseLocale() {
    static const locale_t locale = [] {
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        return made != static_cast<locale_t>(0)
                   ? made
                   : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    }();
    return locale;
}

// Decodes one code point at text[pos]; returns its length, or 0 for a byte
// that does not start a valid sequence.
size_t DecodeUtf8(std::string_view text, size_t pos, char32_t* out) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t length;
    char32_t value;
    if (lead < 0x80) {
        *out = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    *out = value;
    return length;
}

void EncodeUtf8(char32_t value, std::string* out) {
    if (value < 0x80) {
        out->push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (value >> 6)));
        out->push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else if (value < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (value >> 12)));
        out->push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (value >> 18)));
        out->push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

}  // namespace

std::string FoldCase(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size());
    const locale_t locale = CaseLocale();
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t code = 0;
        const size_t length = DecodeUtf8(utf8, pos, &code);
        if (length == 0) {
            folded.push_back(utf8[pos++]);
            continue;
        }
        if (code < 0x80) {
            folded.push_back(static_cast<char>(code >= 'A' && code <= 'Z' ? code + 32 : code));
        } else {
            EncodeUtf8(static_cast<char32_t>(towlower_l(static_cast<wint_t>(code), locale)),
                       &folded);
        }
        pos += length;
    }
    return folded;
}

namespace {

// Three-way comparison of FoldCase(a) with FoldCase(b) without folding into
// new strings while both texts are ASCII, which file names and setting names
// nearly always are: these comparisons sit under every keyed lookup.
int CompareIgnoringCase(std::string_view a, std::string_view b) {
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    size_t pos = 0;
    // Keys are mostly full paths that share long prefixes: identical ASCII
    // runs are passed eight bytes at a time.
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    for (; pos + 8 <= common; pos += 8) {
        uint64_t left;
        uint64_t right;
        std::memcpy(&left, a.data() + pos, 8);
        std::memcpy(&right, b.data() + pos, 8);
        if (left != right || ((left | right) & kHighBits) != 0) break;
    }
    for (; pos < common; ++pos) {
        auto left = static_cast<unsigned char>(a[pos]);
        auto right = static_cast<unsigned char>(b[pos]);
        if (left >= 0x80 || right >= 0x80) {
            // Everything before pos is ASCII on both sides, so pos starts a
            // code point (or a lone byte) in both texts, and folding the rest
            // orders exactly as folding the whole texts would.
            return FoldCase(a.substr(pos)).compare(FoldCase(b.substr(pos)));
        }
        if (left >= 'A' && left <= 'Z') left = static_cast<unsigned char>(left + 32);
        if (right >= 'A' && right <= 'Z') right = static_cast<unsigned char>(right + 32);
        if (left != right) return left < right ? -1 : 1;
    }
    // One text is used up; the other's rest folds to at least one byte.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return CompareIgnoringCase(a, b) == 0;
}

bool LessIgnoringCase::operator()(std::string_view a, std::string_view b) const {
    return CompareIgnoringCase(a, b) < 0;
}

}  // namespace harbrook::platform
