#pragma once

#include <cstdint>
#include <string>

namespace harbrook::ui {

// A window handle: an opaque pointer-sized value, 0 for none. Our own windows
// get theirs from the window table; the IDE's windows arrive as values of its
// own and are attached as foreign windows.
using Hwnd = std::uintptr_t;

// Threads that run a message queue are known by a number of their own, handed
// out from 1 upwards and never reused in a process.
using ThreadId = std::uint64_t;

// A tree view item; 0 is no item.
using TreeItem = std::uintptr_t;

// Pixels for windows (top-level: screen coordinates; children: relative to the
// parent's client area), dialog units in templates.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct Font {
    std::string name;
    int pointSize = 0;
    bool operator==(const Font&) const = default;
};

// A range of a rich edit's text, [start, end) in bytes.
struct CharRange {
    int start = 0;
    int end = 0;
    bool operator==(const CharRange&) const = default;
};

}  // namespace harbrook::ui
