/*
 * Builds the form of a stored project URL that the online checker probes under, percent-escaping
 * only the path part.
 */
#include "provider/probe_url.h"

#include <algorithm>

namespace harbrook::provider {
namespace {

bool BrowserEscapes(unsigned char byte) {
    switch (byte) {
        case ' ':
        case '"':
        case '<':
        case '>':
        case '`':
        case '{':
        case '}':
            return true;
        default:
            return byte < 0x20 || byte >= 0x7F;
    }
}

}  // namespace

std::string CanonicalizeUrl(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // find_first_of gives npos when there is neither '?' nor '#', so std::min makes the whole URL
    // the path.
    const size_t end = std::min(url.find_first_of("?#"), url.size());
    std::string canonical;
    canonical.reserve(url.size());
    for (size_t i = 0; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(url[i]);
        if (BrowserEscapes(byte)) {
            canonical += '%';
            // Example: a blank (0x20) becomes "%20" and a byte 0xC3 becomes "%C3", high nibble
            // first.
            canonical += kHex[byte >> 4];
            canonical += kHex[byte & 0x0F];
        } else {
            canonical += url[i];
        }
    }
    canonical.append(url.substr(end));
    return canonical;
}

std::string ProbeUrlFor(std::string_view storedUrl) {
    std::string url(storedUrl);
    // Slashes are fixed before escaping, so a backslash is never percent-escaped.
    std::replace(url.begin(), url.end(), '\\', '/');
    return CanonicalizeUrl(url);
}

}  // namespace harbrook::provider
