#include "exports/ide_buffers.h"

#include <cstring>

namespace harbrook::exports {

void CopyToIdeBuffer(char* buffer, size_t size, std::string_view text) {
    if (buffer == nullptr || size == 0) {
        return;
    }
    const size_t length = text.size() < size ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace harbrook::exports
