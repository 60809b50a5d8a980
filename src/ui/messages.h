#pragma once

#include <cstdint>

#include "ui/window_types.h"

namespace harbrook::ui {

// Message numbers keep the values the dialog code was written against.
constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_USER = 0x0400;

// One queued message. hwnd 0 is a message to the thread itself.
struct Message {
    Hwnd hwnd = 0;
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    uint32_t time = 0;  // tick when it was queued or, for a timer, when it fired
};

// WM_COMMAND packs the control id into the low and the notification code into
// the high 16 bits of wParam.
constexpr uintptr_t MakeCommandParam(int id, int code) {
    return (static_cast<uintptr_t>(static_cast<uint16_t>(code)) << 16) | static_cast<uint16_t>(id);
}
constexpr int CommandId(uintptr_t wParam) {
    return static_cast<int16_t>(static_cast<uint16_t>(wParam & 0xFFFFu));
}
constexpr int CommandCode(uintptr_t wParam) {
    return static_cast<uint16_t>((wParam >> 16) & 0xFFFFu);
}

}  // namespace harbrook::ui
