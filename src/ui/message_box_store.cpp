/*
 * Remembers message box answers per user in the registry store, under a key named after the
 * running program's file name, as one number value per box text. The value name is a hash of the
 * text, so boxes with identical texts share an answer and a box whose text changes asks again.
 */
#include "ui/message_box_store.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>

#include "platform/registry_store.h"

namespace harbrook::ui {

std::string HostProgramName() {
    std::array<char, 4096> buffer{};
    // readlink writes no terminator; the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // On failure the answers of the program go under the key for "unknown".
    if (length <= 0) {
        return "unknown";
    }
    const std::string path(buffer.data(), static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DontAskAgainKey() {
    return "Software\\" + HostProgramName() + "\\XMessageBox";
}

std::string DontAskAgainValueName(std::string_view text) {
    // FNV-1a: stable from run to run and from build to build.
    uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    std::array<char, 9> name{};
    // Eight upper-case hex digits and the terminator fill the nine chars, so a hash of 0x1A2B3C4D
    // names the value "1A2B3C4D".
    std::snprintf(name.data(), name.size(), "%08X", hash);
    return name.data();
}

std::optional<int> StoredAnswer(std::string_view text) {
    const auto answer = platform::RegGetNumber(platform::Hive::CurrentUser, DontAskAgainKey(),
                                               DontAskAgainValueName(text));
    // A stored 0 counts as no answer, the same as a missing value.
    if (!answer || *answer == 0) {
        return std::nullopt;
    }
    return static_cast<int>(*answer);
}

bool StoreAnswer(std::string_view text, int button) {
    // The button id is stored as an unsigned 32-bit number; StoredAnswer casts it back to int.
    return platform::RegSetNumber(platform::Hive::CurrentUser, DontAskAgainKey(),
                                  DontAskAgainValueName(text), static_cast<uint32_t>(button));
}

}  // namespace harbrook::ui
