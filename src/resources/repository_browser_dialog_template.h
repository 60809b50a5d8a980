#pragma once

// Dialog resource 1015: the repository as a tree of folders and files, from
// which the user picks one (dialogs/repository_browser_dialog.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kRepositoryBrowserDialogId = 1015;
inline constexpr int kRepositoryBrowserTree = 1051;  // tree view: folders, then files

// Icon resources of the tree's images, in image order.
inline constexpr int kClosedFolderIcon = 1016;
inline constexpr int kSelectedFolderIcon = 1017;
inline constexpr int kFileIcon = 1018;

ui::DialogTemplate RepositoryBrowserDialogTemplate();

}  // namespace harbrook::resources
