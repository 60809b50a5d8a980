#pragma once

// Dialog resource 1038: the known lists page of the options sheet (dialogs/lists_prop_page.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kListsPropPageId = 1038;

inline constexpr int kListsTypeGroup = 1164;
inline constexpr int kListsType = 1157;
inline constexpr int kListsEntriesGroup = 1163;
inline constexpr int kListsEntries = 1166;
inline constexpr int kListsEdit = 1165;
inline constexpr int kListsReplace = 1158;
inline constexpr int kListsAdd = 1147;
inline constexpr int kListsDelete = 1160;
inline constexpr int kListsUp = 1161;
inline constexpr int kListsDown = 1162;

ui::DialogTemplate ListsPropPageTemplate();

}  // namespace harbrook::resources
