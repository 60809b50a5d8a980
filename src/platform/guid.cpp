/*
 * Formats a Guid as braced upper-case text and hashes it for unordered containers. The hash packs
 * the three leading fields into one 64-bit word and mixes it with the eight trailing bytes, read
 * as a second word.
 */
#include "platform/guid.h"

#include <cstdio>
#include <cstring>
#include <functional>

namespace harbrook::platform {

std::string Guid::ToString() const {
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1,
                  data2, data3, data4[0], data4[1], data4[2], data4[3], data4[4], data4[5],
                  data4[6], data4[7]);
    return text;
}

size_t GuidHash::operator()(const Guid& g) const noexcept {
    uint64_t tail = 0;
    std::memcpy(&tail, g.data4.data(), sizeof tail);
    const uint64_t head = (uint64_t{g.data1} << 32) | (uint64_t{g.data2} << 16) | g.data3;
    return std::hash<uint64_t>{}(head ^ (tail * 0x9E3779B97F4A7C15ull));
}

}  // namespace harbrook::platform
