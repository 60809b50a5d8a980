#pragma once

namespace harbrook::ui {

// Button and command ids shared by dialogs and message boxes.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDHELP = 9;
// Labels and frames nobody addresses.
constexpr int IDC_STATIC = -1;
// The property sheet's own controls.
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int ID_SHEET_TAB = 0x3020;

// Keys whose state dialogs ask for.
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;

// How a window is shown.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;

}  // namespace harbrook::ui
