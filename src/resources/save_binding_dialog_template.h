#pragma once

// Dialog resource 1051: the changed repository binding values, each with a
// check box, offered for saving in the repository
// (dialogs/save_binding_dialog.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kSaveBindingDialogId = 1051;
inline constexpr int kSaveBindingGroup = 1170;     // group box
inline constexpr int kSaveBindingText = 1171;      // what saving does
inline constexpr int kSaveBindingItems = 1172;     // list view with check boxes: label, value
inline constexpr int kSaveBindingDontSave = 1173;  // "Don't save" (IDOK is "Save")

ui::DialogTemplate SaveBindingDialogTemplate();

}  // namespace harbrook::resources
