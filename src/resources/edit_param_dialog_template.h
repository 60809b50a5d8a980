#pragma once

// Dialog resource 1037: one line of text edited under a caption the caller
// sets (dialogs/edit_param_dialog.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kEditParamDialogId = 1037;
inline constexpr int kEditParamValue = 1131;  // edit: the text

ui::DialogTemplate EditParamDialogTemplate();

}  // namespace harbrook::resources
