#pragma once

// Dialog resource 1000: choosing the repository URL, module, local path and
// revision of a project (dialogs/connect_dialog.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kConnectDialogId = 1000;
inline constexpr int kConnectUrl = 1000;           // drop-down combo: known roots
inline constexpr int kConnectUrlBrowse = 1001;     // "...": a local folder as URL
inline constexpr int kConnectModule = 1002;        // drop-down combo: known modules
inline constexpr int kConnectLocalPath = 1003;     // edit
inline constexpr int kConnectUrlCheck = 1004;      // "Check"
inline constexpr int kConnectUrlCreate = 1005;     // "Create": a local repository
inline constexpr int kConnectUrlStatus = 1006;     // static
inline constexpr int kConnectModuleCheck = 1007;   // "Check"
inline constexpr int kConnectModuleCreate = 1008;  // "Create"
inline constexpr int kConnectLocalBrowse = 1009;   // "..."
inline constexpr int kConnectModuleStatus = 1010;  // static
inline constexpr int kConnectModuleBrowse = 1011;  // "...": the repository browser
inline constexpr int kConnectHelp = 1044;          // multi-line read-only edit
inline constexpr int kConnectUserName = 1114;      // edit
inline constexpr int kConnectRevisionLabel = 1146;
inline constexpr int kConnectRevision = 1147;        // edit
inline constexpr int kConnectRevisionBrowse = 1148;  // "...": the history

ui::DialogTemplate ConnectDialogTemplate();

}  // namespace harbrook::resources
