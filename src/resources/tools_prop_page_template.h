/*
 * Ids of resource 1009 and of each control its template places, listed in the template's
 * top-to-bottom order.
 */
#pragma once

// Dialog resource 1009: the "SVN executables" page of the options sheet
// (dialogs/tools_prop_page.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kToolsPropPageId = 1009;

inline constexpr int kToolsGuiGroup = 1092;
inline constexpr int kToolsGuiProgram = 1045;  // edit: "/LAUNCHEXE"
inline constexpr int kToolsGuiBrowse = 1046;
inline constexpr int kToolsGuiHint = 1126;
inline constexpr int kToolsUseGroup = 1093;
inline constexpr int kToolsDiffLabel = 1094;
// In each of the three tool rows, the drop-down's id is the program edit's plus 1 and the browse
// button's is plus 2: 1039/1040/1041, 1042/1043/1044 and 1047/1048/1049.
inline constexpr int kToolsDiffTool = 1040;  // drop-down list: "/DIFF/DIFFTOOL"
inline constexpr int kToolsDiffProgram = 1039;
inline constexpr int kToolsDiffBrowse = 1041;
inline constexpr int kToolsTwoWayLabel = 1097;
inline constexpr int kToolsTwoWay = 1017;
inline constexpr int kToolsThreeWayLabel = 1099;
inline constexpr int kToolsThreeWay = 1018;
inline constexpr int kToolsConflictLabel = 1095;
inline constexpr int kToolsConflictTool = 1043;  // drop-down list: "/DIFF/CONFTOOL"
inline constexpr int kToolsConflictProgram = 1042;
inline constexpr int kToolsConflictBrowse = 1044;
inline constexpr int kToolsConflictParamLabel = 1137;
inline constexpr int kToolsConflictParam = 1019;
inline constexpr int kToolsConflictHint = 1127;
inline constexpr int kToolsConflictMarkers = 1100;  // check box
inline constexpr int kToolsViewLabel = 1096;
inline constexpr int kToolsViewTool = 1048;  // drop-down list: "/DIFF/VIEWTOOL"
inline constexpr int kToolsViewProgram = 1047;
inline constexpr int kToolsViewBrowse = 1049;
inline constexpr int kToolsNonModal = 1098;  // check box

ui::DialogTemplate ToolsPropPageTemplate();

}  // namespace harbrook::resources
