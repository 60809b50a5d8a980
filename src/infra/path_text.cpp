/*
 * Answers from the text alone. IsPathInside matches a case-insensitive prefix and then requires a
 * separator or the end right after it. IsURL checks the shape around the first "://", and
 * DecodeUrlEscapes copies the text in one pass, decoding the valid escapes.
 */
#include "infra/path_text.h"

#include "platform/text_case.h"

namespace harbrook::infra {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

bool IsPathInside(std::string_view base, std::string_view path) {
    if (path.size() < base.size() ||
        !platform::EqualsIgnoringCase(path.substr(0, base.size()), base)) {
        return false;
    }
    return path.size() == base.size() || path[base.size()] == '/' || path[base.size()] == '\\';
}

bool IsURL(std::string_view text) {
    const size_t separator = text.find("://");
    if (separator == std::string_view::npos || separator == 0 || separator + 3 >= text.size()) {
        return false;
    }
    const std::string_view scheme = text.substr(0, separator);
    return scheme.find_first_of(":/") == std::string_view::npos;
}

std::string DecodeUrlEscapes(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%" with fewer than two characters after it, or followed by a non-hex digit, is copied
        // as is: "a%41b" gives "aAb", while "100%" and "%zz" stay unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

}  // namespace harbrook::infra
