#pragma once

// Dialog resources 1048 and 1050: choosing the unified root module of a
// project, and the module under which its tags or branches are made
// (dialogs/module_dialogs.h). Both keep the module in the same edit and
// browse for it with the same button.

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kRootModuleDialogId = 1048;
inline constexpr int kDefaultModuleDialogId = 1050;

inline constexpr int kModuleGroup = 1160;      // group box
inline constexpr int kModuleText = 1161;       // 1048: what the module is for
inline constexpr int kModuleEdit = 1162;       // edit: the module
inline constexpr int kModuleBrowse = 1163;     // "...": the repository browser
inline constexpr int kModuleRootLabel = 1164;  // 1050: "Unified root MODULE"
inline constexpr int kModuleRoot = 1165;       // 1050: the unified root module, read-only
inline constexpr int kModuleEditLabel = 1166;  // 1050: "MODULE for tags" / "... branches"

ui::DialogTemplate RootModuleDialogTemplate();
ui::DialogTemplate DefaultModuleDialogTemplate();

}  // namespace harbrook::resources
