#pragma once

// Copies into the IDE's buffers never run past them: the interface fixes
// their sizes. What the IDE keeps (the project's strings, paths) is never
// cut: a cut location names another place, and the IDE would store it as
// the project's. Such a value fails the call instead, and nothing of the
// call reaches the IDE's buffers. Only what is written is written: the value
// and its zero, never the rest of the buffer, so a host whose buffer is
// smaller than the interface's is safe for every value that fits it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
// For the library's own fixed texts and texts the interface lets be cut.
void CopyToIdeBuffer(char* buffer, size_t size, std::string_view text);

// Whether the text and its zero fit `size` bytes.
bool FitsIdeBuffer(size_t size, std::string_view text);

// What a value handed to the IDE is, for the text that says it is too long.
enum class IdeValue {
    RepositoryLocation,  // auxiliary path, project name, sub-project path
    UserName,
    LocalPath,
};

// "The <value> is too long for the IDE: <n> characters, at most <m>",
// translated. Users count characters, the buffers hold bytes: n is the
// value's length in characters (UTF-8 sequences), m how many of its
// characters fit the buffer's bytes (the buffer less its zero for plain
// ASCII, fewer when the value holds longer characters).
std::string TooLongForIdeText(IdeValue what, std::string_view text, size_t size);

// The strings one call hands back to the IDE: all of them, or none.
class IdeStringWrites {
  public:
    // A null buffer takes nothing.
    IdeStringWrites& Add(char* buffer, size_t size, std::string text, IdeValue what);
    // Fails the work (OperationFailure, the reason naming the first value
    // that does not fit) before anything is written.
    void CheckFit() const;
    // CheckFit, then every string with its zero.
    void Write() const;

  private:
    struct Entry {
        char* buffer;
        size_t size;
        std::string text;
        IdeValue what;
    };
    std::vector<Entry> entries_;
};

}  // namespace harbrook::exports
