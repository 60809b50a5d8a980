#pragma once

// Copies into the IDE's buffers never run past them: the interface fixes
// their sizes, and a text that does not fit is cut (hosts are known to pass
// buffers no larger than those sizes).

#include <cstddef>
#include <string_view>

#include "harbrook/scc.h"

namespace harbrook::exports {

// Buffer sizes with the terminating zero.
inline constexpr size_t kNameBuffer = SCC_NAME_LEN + 1;
inline constexpr size_t kAuxLabelBuffer = SCC_AUXLABEL_LEN + 1;
inline constexpr size_t kUserBuffer = SCC_USER_LEN + 1;
inline constexpr size_t kProjectPathBuffer = SCC_PRJPATH_LEN + 1;
inline constexpr size_t kAuxPathBuffer = SCC_AUXPATH_LEN;
// Local paths and the event queue's file names: the interface's path size.
inline constexpr size_t kLocalPathBuffer = 260;

// Copies at most size - 1 bytes and the zero. Nothing for a null buffer.
void CopyToIdeBuffer(char* buffer, size_t size, std::string_view text);

}  // namespace harbrook::exports
