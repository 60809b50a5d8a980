/*
 * Defines the Guid value with parsing, ordering and a compile-time literal form. Parse is
 * constexpr: it checks the length and the hyphen positions, then reads each field through
 * ParseHex. GuidLiteral runs Parse during compilation, so a bad literal stops the build. GuidHash
 * lets Guid key hashed containers.
 */
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace harbrook::platform {

// A class or interface identifier, written "{0F1CAF29-DAC1-4F03-A72C-AF859C5CEB19}".
struct Guid {
    // The first eight hex digits of the text. data2 and data3 are the next two four-digit groups.
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    // The last two groups, as bytes in text order: "A72C-AF85..." gives A7, 2C, AF, 85 and so on.
    std::array<uint8_t, 8> data4{};

    // Accepts the text with or without braces, hex digits of either case.
    static constexpr std::optional<Guid> Parse(std::string_view text);
    std::string ToString() const;  // upper case, with braces

    // Compares data1, then data2, data3 and data4 in turn, so the order matches reading the hex
    // digits from the left.
    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
};

// For identifiers written into the code: a malformed literal does not compile.
consteval Guid GuidLiteral(const char* text);

namespace guid_detail {
constexpr int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 marks any character that is not a hex digit.
    return -1;
}
// Callers pass at most eight digits, so the 64-bit value cannot overflow. Empty input gives 0.
constexpr std::optional<uint64_t> ParseHex(std::string_view digits) {
    uint64_t value = 0;
    for (char c : digits) {
        const int v = HexValue(c);
        if (v < 0) return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(v);
    }
    return value;
}
}  // namespace guid_detail

constexpr std::optional<Guid> Guid::Parse(std::string_view text) {
    // Braces are stripped only as a pair on a 38-character text. A single brace leaves a length
    // that fails the next check.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
        text = text.substr(1, 36);
    }
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' ||
        text[23] != '-') {
        return std::nullopt;
    }
    const auto d1 = guid_detail::ParseHex(text.substr(0, 8));
    const auto d2 = guid_detail::ParseHex(text.substr(9, 4));
    const auto d3 = guid_detail::ParseHex(text.substr(14, 4));
    if (!d1 || !d2 || !d3) return std::nullopt;
    Guid guid;
    guid.data1 = static_cast<uint32_t>(*d1);
    guid.data2 = static_cast<uint16_t>(*d2);
    guid.data3 = static_cast<uint16_t>(*d3);
    // Where each data4 byte starts: two bytes in the fourth group (19, 21), then past the hyphen
    // at 23, six bytes in the fifth group (24 to 34).
    constexpr size_t kByteOffsets[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (size_t i = 0; i < 8; ++i) {
        const auto byte = guid_detail::ParseHex(text.substr(kByteOffsets[i], 2));
        if (!byte) return std::nullopt;
        guid.data4[i] = static_cast<uint8_t>(*byte);
    }
    return guid;
}

consteval Guid GuidLiteral(const char* text) {
    const auto guid = Guid::Parse(text);
    if (!guid) {
        throw "malformed GUID literal";  // makes the constant expression ill-formed
    }
    return *guid;
}

struct GuidHash {
    size_t operator()(const Guid& g) const noexcept;
};

}  // namespace harbrook::platform
