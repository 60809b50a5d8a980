#pragma once

// Dialog resource 1030: adding or editing one versioned property of a
// working-copy path (dialogs/property_dialog.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kPropertyDialogId = 1030;
inline constexpr int kPropertyNameLabel = 1102;
inline constexpr int kPropertyName = 1103;  // drop-down combo: well-known names
inline constexpr int kPropertyValueGroup = 1104;
inline constexpr int kPropertyPathLabel = 1105;
inline constexpr int kPropertyValueLabel = 1106;
inline constexpr int kPropertyFromFile = 1108;    // check box
inline constexpr int kPropertyFileBrowse = 1109;  // "...": the file to take the value from
inline constexpr int kPropertyFilePath = 1110;    // edit
inline constexpr int kPropertyValue = 1111;       // multi-line edit

ui::DialogTemplate PropertyDialogTemplate();

}  // namespace harbrook::resources
