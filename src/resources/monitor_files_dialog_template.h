#pragma once

// Dialog resources 1035 and 1033: the removals or the renames found outside
// the IDE, offered for the repository (monitor/remove_files_dialog.h,
// monitor/rename_files_dialog.h). Both share one layout; only the resource
// id, the caption and the second line differ.

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kRenameFilesDialogId = 1033;
inline constexpr int kRemoveFilesDialogId = 1035;

inline constexpr int kMonFirstLine = 1091;
inline constexpr int kMonSecondLine = 1092;
inline constexpr int kMonListLabel = 1093;
inline constexpr int kMonFiles = 1115;  // tree view with check boxes
inline constexpr int kMonCommentLabel = 1094;
inline constexpr int kMonComment = 1042;  // multi-line
inline constexpr int kMonOutputLabel = 1095;
inline constexpr int kMonOutput = 1041;     // multi-line
inline constexpr int kMonSwitchOff = 1049;  // automatic check box

ui::DialogTemplate RemoveFilesDialogTemplate();
ui::DialogTemplate RenameFilesDialogTemplate();

}  // namespace harbrook::resources
