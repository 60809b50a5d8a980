/*
 * Turns a stored tool setting into a kind number.
 */
#include "tools/tool_kinds.h"

#include <charconv>

namespace harbrook::tools {

int ToolKindOf(std::string_view stored) {
    if (stored.empty()) {
        return kBuiltInTool;
    }
    int kind = -1;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), kind);
    // The whole text must be a number: "1" gives 1, but "1x" or " 1" gives -1; numbers other than
    // 2 pass through unchanged.
    if (error != std::errc() || end != stored.data() + stored.size()) {
        return -1;
    }
    return kind == 2 ? kExternalTool : kind;
}

}  // namespace harbrook::tools
