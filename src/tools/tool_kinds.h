#pragma once

// Which program does a job: the built-in one (tanglefix) or an outside one
// the user chose. A third entry of the choice lists once stored "2"; it
// filled in an outside program's settings and is read as an outside one.

#include <string_view>

namespace harbrook::tools {

inline constexpr int kBuiltInTool = 0;
inline constexpr int kExternalTool = 1;

// The kind a stored setting names: empty is the built-in tool, "2" an
// external one; any other text that is not a number is -1 (an unknown kind).
int ToolKindOf(std::string_view stored);

}  // namespace harbrook::tools
