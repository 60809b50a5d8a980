#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/command_ids.h"
#include "ui/host.h"
#include "ui/window_types.h"

namespace harbrook::ui {

// Message box style flags, with the values callers pass.
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
constexpr uint32_t MB_YESNOCANCEL = 0x3;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_RETRYCANCEL = 0x5;
constexpr uint32_t MB_TYPEMASK = 0xF;
constexpr uint32_t MB_ICONHAND = 0x10;
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONSTOP = 0x10;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr uint32_t MB_ICONWARNING = 0x30;
constexpr uint32_t MB_ICONINFORMATION = 0x40;
constexpr uint32_t MB_ICONASTERISK = 0x40;
constexpr uint32_t MB_ICONMASK = 0xF0;
constexpr uint32_t MB_DEFBUTTON1 = 0x0;
constexpr uint32_t MB_DEFBUTTON2 = 0x100;
constexpr uint32_t MB_DEFBUTTON3 = 0x200;
constexpr uint32_t MB_DEFMASK = 0xF00;
constexpr uint32_t MB_TOPMOST = 0x40000;
// The extended kit: a check box on the box whose tick is remembered, so that
// the same box answers by itself next time.
constexpr uint32_t MB_DONOTASKAGAIN = 0x01000000;
constexpr uint32_t MB_DONOTTELLAGAIN = 0x02000000;
constexpr uint32_t MB_DONOTSHOWAGAIN = 0x04000000;
constexpr uint32_t MB_DONOTMASK = 0x07000000;

// The buttons of a style, in the order shown.
std::vector<int> MessageBoxButtons(uint32_t style);
// The button MB_DEFBUTTONn names (the first when there are fewer).
int MessageBoxDefaultButton(uint32_t style);
// What closing the box (Escape, close box) answers: IDCANCEL when there is a
// Cancel button, IDOK for a lone OK, 0 when the box cannot be closed so.
int MessageBoxCloseAnswer(uint32_t style);
// "OK", "Cancel", "Yes", ... translated; "" for an unknown id.
std::string ButtonCaption(int button);
// The check box's text for the kit's flags, translated; "" without one.
std::string DontAskAgainCaption(uint32_t style);
// A button's name for scripts and logs: "ok", "cancel", "yes", ...
std::string ButtonName(int button);
// The id for a name (ignoring case) or a decimal id; 0 when unknown.
int ButtonFromName(std::string_view name);

// Shows a message box over `owner` (disabled meanwhile) through the host and
// answers the pressed button. A box with one of the kit's flags answers from
// the stored answer without showing when the user ticked the check box
// before, and stores the answer when the user ticks it now.
int MessageBox(Hwnd owner, std::string_view text, std::string_view caption, uint32_t style);
MessageBoxReply ShowMessageBox(const MessageBoxRequest& request);

}  // namespace harbrook::ui
