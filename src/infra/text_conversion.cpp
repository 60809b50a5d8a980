/*
 * Makes text well-formed UTF-8. Byte text is copied sequence by sequence after SequenceLength
 * checks each one, and wide text is encoded one wchar_t at a time by AppendUtf8. Both write
 * kReplacement, U+FFFD in UTF-8, where a value cannot stand.
 */
#include "infra/text_conversion.h"

#include <cstdint>

namespace harbrook::infra {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Its one caller passes only scalar values up to U+10FFFF; U+00E9, for example, takes the two-byte
// branch and gives C3 A9.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed sequence starting at `at`, or 0 when it is
// ill-formed; `bad` then gets the length of its maximal start.
size_t SequenceLength(std::string_view text, size_t at, size_t& bad) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed second-byte ranges keep out overlong forms after E0 and F0, surrogates
        // after ED, and values above U+10FFFF after F4.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // C0, C1, F5 to FF and a stray continuation byte cannot start a character, so one byte is
        // replaced.
        bad = 1;
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const size_t position = at + i;
        const bool fits =
            position < text.size() && (i == 1 ? byte(position) >= low && byte(position) <= high
                                              : byte(position) >= 0x80 && byte(position) <= 0xBF);
        if (!fits) {
            // bad counts the lead and the bytes that fit. "\xE2\x82" at the end of the text gives
            // bad 2 and one U+FFFD. "\xE0\x80" gives bad 1, so 0x80 is then judged alone and
            // replaced too.
            bad = i;
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string AnsiToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t bad = 0;
        const size_t length = SequenceLength(text, at, bad);
        if (length == 0) {
            out += kReplacement;
            at += bad;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    return out;
}

std::string AnsiToUtf8(const char* text) {
    return text == nullptr ? std::string() : AnsiToUtf8(std::string_view(text));
}

std::string WideToAnsi(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (const wchar_t wide : text) {
        // Where wchar_t is signed, a negative value becomes a number above 0x10FFFF here and is
        // replaced.
        const auto c = static_cast<uint32_t>(wide);
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            out += kReplacement;
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::string WideToAnsi(const wchar_t* text) {
    return text == nullptr ? std::string() : WideToAnsi(std::wstring_view(text));
}

}  // namespace harbrook::infra
