// The kind a stored tool setting names.

#include "tools/tool_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrook::tools {
namespace {

TEST(ToolKinds, StoredTextsReadAsKinds) {
    struct Case {
        std::string stored;
        int kind;
    };
    // Empty text and "0" read as the built-in kind, and "1" and "2" both as the outside tool.
    // Other numbers pass through ("7" gives 7), and text that is not a number gives -1.
    const std::vector<Case> cases = {
        {"", kBuiltInTool}, {"0", kBuiltInTool}, {"1", kExternalTool}, {"2", kExternalTool},
        {"7", 7},           {"x", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.stored + "\"");
        EXPECT_EQ(ToolKindOf(c.stored), c.kind);
    }
}

}  // namespace
}  // namespace harbrook::tools
