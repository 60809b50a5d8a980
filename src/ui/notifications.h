#pragma once

#include <cstdint>
#include <functional>

#include "ui/window_types.h"

namespace harbrook::ui {

// Notification codes keep the values the dialog code was written against.
// Codes sent as WM_COMMAND (small positive numbers, per kind of control):
constexpr int BN_CLICKED = 0;
constexpr int EN_SETFOCUS = 0x0100;
constexpr int EN_KILLFOCUS = 0x0200;
constexpr int EN_CHANGE = 0x0300;
constexpr int EN_UPDATE = 0x0400;
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_SETFOCUS = 3;
constexpr int CBN_KILLFOCUS = 4;
constexpr int CBN_EDITCHANGE = 5;
constexpr int CBN_EDITUPDATE = 6;
constexpr int CBN_DROPDOWN = 7;
constexpr int CBN_CLOSEUP = 8;
constexpr int CBN_SELENDOK = 9;
constexpr int CBN_SELENDCANCEL = 10;
constexpr int LBN_SELCHANGE = 1;

// Codes sent as WM_NOTIFY with a Notification record:
constexpr int NM_CLICK = -2;
constexpr int LVN_ITEMCHANGING = -100;
constexpr int LVN_ITEMCHANGED = -101;
constexpr int TVN_SELCHANGING = -401;
constexpr int TVN_SELCHANGED = -402;
constexpr int TVN_ITEMEXPANDING = -405;
constexpr int TVN_ITEMEXPANDED = -406;
constexpr int TVN_ITEMCHANGING = -416;
constexpr int TVN_ITEMCHANGED = -418;
constexpr int TCN_SELCHANGE = -551;
constexpr int TCN_SELCHANGING = -552;
constexpr int EN_SELCHANGE = 0x0702;
constexpr int EN_LINK = 0x070B;

// List view item states.
constexpr uint32_t LVIS_FOCUSED = 0x1u;
constexpr uint32_t LVIS_SELECTED = 0x2u;
constexpr uint32_t LVIS_STATEIMAGEMASK = 0xF000u;
constexpr uint32_t LVIF_STATE = 0x8u;
// Which rows ListView::NextItem looks for.
constexpr uint32_t LVNI_ALL = 0x0u;
constexpr uint32_t LVNI_FOCUSED = 0x1u;
constexpr uint32_t LVNI_SELECTED = 0x2u;

// Tree view item states, expand actions and what caused a selection change.
constexpr uint32_t TVIS_SELECTED = 0x2u;
constexpr uint32_t TVIS_EXPANDED = 0x20u;
constexpr uint32_t TVIS_STATEIMAGEMASK = 0xF000u;
constexpr int TVE_COLLAPSE = 1;
constexpr int TVE_EXPAND = 2;
constexpr int TVE_TOGGLE = 3;
constexpr int TVC_UNKNOWN = 0;
constexpr int TVC_BYMOUSE = 1;
// Insert positions and the invisible root.
constexpr TreeItem TVI_ROOT = static_cast<TreeItem>(-0x10000);
constexpr TreeItem TVI_FIRST = static_cast<TreeItem>(-0x0FFFF);
constexpr TreeItem TVI_LAST = static_cast<TreeItem>(-0x0FFFE);
constexpr TreeItem TVI_SORT = static_cast<TreeItem>(-0x0FFFD);

// Rich edit: the events it reports (EM_SETEVENTMASK) and character effects.
constexpr uint32_t ENM_CHANGE = 0x1u;
constexpr uint32_t ENM_UPDATE = 0x2u;
constexpr uint32_t ENM_SELCHANGE = 0x80000u;
constexpr uint32_t ENM_LINK = 0x04000000u;
constexpr uint32_t CFE_BOLD = 0x1u;
constexpr uint32_t CFE_ITALIC = 0x2u;
constexpr uint32_t CFE_UNDERLINE = 0x4u;
constexpr uint32_t CFE_LINK = 0x20u;

// Check states of buttons.
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

// What a WM_NOTIFY carries: the fields of the sending control's kind are set,
// the rest keep their defaults. A handler refuses a change the code allows to
// refuse (LVN_ITEMCHANGING, TVN_SELCHANGING, TVN_ITEMEXPANDING,
// TVN_ITEMCHANGING, TCN_SELCHANGING) by setting result to nonzero.
struct Notification {
    int code = 0;
    int id = 0;     // the control's id
    Hwnd from = 0;  // the control's handle
    // List views: the row, and its state before and after.
    int item = -1;
    int subItem = 0;
    uint32_t oldState = 0;
    uint32_t newState = 0;
    uint32_t changed = 0;  // LVIF_STATE for state changes
    // Tree views: the item (new selection), the old selection, the expand
    // action or the cause of a selection change.
    TreeItem treeItem = 0;
    TreeItem oldTreeItem = 0;
    int action = 0;
    // Rich edit links: the mouse message and the link's range.
    uint32_t mouseMessage = 0;
    CharRange range;
    intptr_t result = 0;
};

using CommandHandler = std::function<void()>;
using NotifyHandler = std::function<void(Notification&)>;
using MessageHandler = std::function<intptr_t(uintptr_t wParam, intptr_t lParam)>;

}  // namespace harbrook::ui
