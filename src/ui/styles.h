#pragma once

#include <cstdint>

namespace harbrook::ui {

// Window and control style bits, with the values the dialog templates were
// written in. Only the bits the framework reads are listed.

// Any window.
constexpr uint32_t WS_POPUP = 0x80000000u;
constexpr uint32_t WS_CHILD = 0x40000000u;
constexpr uint32_t WS_VISIBLE = 0x10000000u;
constexpr uint32_t WS_DISABLED = 0x08000000u;
constexpr uint32_t WS_CAPTION = 0x00C00000u;
constexpr uint32_t WS_BORDER = 0x00800000u;
constexpr uint32_t WS_VSCROLL = 0x00200000u;
constexpr uint32_t WS_HSCROLL = 0x00100000u;
constexpr uint32_t WS_SYSMENU = 0x00080000u;
constexpr uint32_t WS_GROUP = 0x00020000u;
constexpr uint32_t WS_TABSTOP = 0x00010000u;

// Dialogs.
constexpr uint32_t DS_SETFONT = 0x40u;
constexpr uint32_t DS_MODALFRAME = 0x80u;
constexpr uint32_t DS_CENTER = 0x800u;

// Static texts.
constexpr uint32_t SS_LEFT = 0x0u;
constexpr uint32_t SS_CENTER = 0x1u;
constexpr uint32_t SS_RIGHT = 0x2u;
constexpr uint32_t SS_TYPEMASK = 0x1Fu;

// Buttons: a check box or radio is automatic unless its template names the
// manual form.
constexpr uint32_t BS_CHECKBOX = 0x2u;
constexpr uint32_t BS_AUTOCHECKBOX = 0x3u;
constexpr uint32_t BS_RADIOBUTTON = 0x4u;
constexpr uint32_t BS_AUTORADIOBUTTON = 0x9u;
constexpr uint32_t BS_TYPEMASK = 0xFu;

// Edits (and the edit part of a rich edit).
constexpr uint32_t ES_MULTILINE = 0x4u;
constexpr uint32_t ES_PASSWORD = 0x20u;
constexpr uint32_t ES_AUTOVSCROLL = 0x40u;
constexpr uint32_t ES_AUTOHSCROLL = 0x80u;
constexpr uint32_t ES_NOHIDESEL = 0x100u;
constexpr uint32_t ES_READONLY = 0x800u;
constexpr uint32_t ES_WANTRETURN = 0x1000u;
constexpr uint32_t ES_NUMBER = 0x2000u;

// Combo boxes. Without one of the three kinds a combo box is a drop-down list.
constexpr uint32_t CBS_SIMPLE = 0x1u;
constexpr uint32_t CBS_DROPDOWN = 0x2u;
constexpr uint32_t CBS_DROPDOWNLIST = 0x3u;
constexpr uint32_t CBS_KINDMASK = 0x3u;
constexpr uint32_t CBS_SORT = 0x100u;

// List boxes.
constexpr uint32_t LBS_NOTIFY = 0x1u;
constexpr uint32_t LBS_SORT = 0x2u;

// List views, and their extended styles.
constexpr uint32_t LVS_REPORT = 0x1u;
constexpr uint32_t LVS_SINGLESEL = 0x4u;
constexpr uint32_t LVS_SHOWSELALWAYS = 0x8u;
constexpr uint32_t LVS_EX_GRIDLINES = 0x1u;
constexpr uint32_t LVS_EX_CHECKBOXES = 0x4u;
constexpr uint32_t LVS_EX_FULLROWSELECT = 0x20u;

// Tree views.
constexpr uint32_t TVS_HASBUTTONS = 0x1u;
constexpr uint32_t TVS_HASLINES = 0x2u;
constexpr uint32_t TVS_LINESATROOT = 0x4u;
constexpr uint32_t TVS_SHOWSELALWAYS = 0x20u;
constexpr uint32_t TVS_CHECKBOXES = 0x100u;

// Animations.
constexpr uint32_t ACS_CENTER = 0x1u;
constexpr uint32_t ACS_TRANSPARENT = 0x2u;
constexpr uint32_t ACS_AUTOPLAY = 0x4u;

}  // namespace harbrook::ui
