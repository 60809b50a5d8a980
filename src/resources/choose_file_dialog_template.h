#pragma once

// Dialog resource 1014: choosing the one file of an operation that takes one
// when the IDE handed several (dialogs/choose_file_dialog.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kChooseFileDialogId = 1014;
inline constexpr int kChooseFileText = 1090;  // static: why the user is asked
inline constexpr int kChooseFileList = 1026;  // report list, one column: the names

ui::DialogTemplate ChooseFileDialogTemplate();

}  // namespace harbrook::resources
