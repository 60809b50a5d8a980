#pragma once

// Dialog resource 1002: comparing up to three versions of files with a
// compare tool (dialogs/diff_dialog.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kDiffDialogId = 1002;
inline constexpr int kDiffFilesGroup = 1091;
inline constexpr int kDiffFirstFileLabel = 1092;
inline constexpr int kDiffFirstFile = 1117;  // editable combo: the first file
inline constexpr int kDiffFirstBrowse = 1019;
inline constexpr int kDiffFirstVersionLabel = 1093;
inline constexpr int kDiffFirstVersion = 1013;  // drop-down list
inline constexpr int kDiffSecondFileLabel = 1099;
inline constexpr int kDiffSecondFile = 1118;
inline constexpr int kDiffSecondBrowse = 1022;
inline constexpr int kDiffSecondVersionLabel = 1100;
inline constexpr int kDiffSecondVersion = 1021;
inline constexpr int kDiffAncestorFileLabel = 1101;
inline constexpr int kDiffAncestorFile = 1119;
inline constexpr int kDiffAncestorBrowse = 1025;
inline constexpr int kDiffAncestorVersionLabel = 1102;
inline constexpr int kDiffAncestorVersion = 1024;
inline constexpr int kDiffToolGroup = 1094;
inline constexpr int kDiffToolLabel = 1095;
inline constexpr int kDiffTool = 1014;  // drop-down list of compare tools
inline constexpr int kDiffProgramLabel = 1096;
inline constexpr int kDiffProgram = 1015;  // edit: the outside program
inline constexpr int kDiffProgramBrowse = 1016;
inline constexpr int kDiffTwoWayLabel = 1097;
inline constexpr int kDiffTwoWay = 1017;  // edit: the two-file template
inline constexpr int kDiffThreeWayLabel = 1098;
inline constexpr int kDiffThreeWay = 1018;       // edit: the three-file template
inline constexpr int kDiffOnlyWithShift = 1052;  // check box

ui::DialogTemplate DiffDialogTemplate();

}  // namespace harbrook::resources
