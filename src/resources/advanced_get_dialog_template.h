#pragma once

// Dialog resources 1034 and 1060: the advanced options of "Get Latest"
// (dialogs/advanced_get_dialog.h) and the warning that may come before it.
// The right side holds the options of every action on top of each other;
// the dialog shows those of the chosen action.

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kAdvancedGetDialogId = 1034;
inline constexpr int kAdvancedGetWarningDialogId = 1060;

// Actions: radios in the order of the record's action numbers.
inline constexpr int kAdvActionGroup = 1185;
inline constexpr int kAdvActionUpdate = 1186;
inline constexpr int kAdvActionRemove = 1150;
inline constexpr int kAdvActionCreate = 1188;
inline constexpr int kAdvActionSwitch = 1152;
inline constexpr int kAdvActionMerge = 1153;

// The repository binding.
inline constexpr int kAdvBindingGroup = 1248;
inline constexpr int kAdvRootUrlLabel = 1247;
inline constexpr int kAdvRootUrl = 1253;  // read-only
inline constexpr int kAdvCurrentLineLabel = 1280;
inline constexpr int kAdvCurrentLine = 1304;  // read-only
inline constexpr int kAdvUnifiedRootLabel = 1254;
inline constexpr int kAdvUnifiedRoot = 1252;  // read-only
inline constexpr int kAdvUnifiedRootSelect = 1249;
inline constexpr int kAdvTagsLabel = 1255;
inline constexpr int kAdvTags = 1043;  // read-only
inline constexpr int kAdvTagsSelect = 1250;
inline constexpr int kAdvBranchesLabel = 1256;
inline constexpr int kAdvBranches = 1044;  // read-only
inline constexpr int kAdvBranchesSelect = 1251;

inline constexpr int kAdvOptionsGroup = 1191;

// Update to a revision.
inline constexpr int kAdvRevisionLabel = 1192;
inline constexpr int kAdvRevision = 1179;
inline constexpr int kAdvRevisionPick = 1193;

// Remove.
inline constexpr int kAdvRemoveText = 1232;

// Create a tag or branch.
inline constexpr int kAdvCreateGroup = 1257;
inline constexpr int kAdvCreateBranch = 1258;
inline constexpr int kAdvCreateTag = 1259;
inline constexpr int kAdvNameLabel = 1261;
inline constexpr int kAdvName = 1260;  // editable list
inline constexpr int kAdvLogMessageLabel = 1233;
inline constexpr int kAdvLogMessage = 1234;  // multi-line
inline constexpr int kAdvUpdateTracking = 1262;
inline constexpr int kAdvAdvancedCopy = 1263;
inline constexpr int kAdvSourceLabel = 1264;
inline constexpr int kAdvSource = 1265;
inline constexpr int kAdvSourceBrowse = 1267;
inline constexpr int kAdvSourceRevisionLabel = 1266;
inline constexpr int kAdvSourceRevision = 1049;
inline constexpr int kAdvSourceRevisionPick = 1269;
inline constexpr int kAdvDestinationLabel = 1270;
inline constexpr int kAdvDestination = 1048;
inline constexpr int kAdvDestinationBrowse = 1268;

// Switch.
inline constexpr int kAdvSwitchGroup = 1271;
inline constexpr int kAdvSwitchBranch = 1272;
inline constexpr int kAdvSwitchTag = 1273;
inline constexpr int kAdvSwitchPathKind = 1274;
inline constexpr int kAdvSwitchPathLabel = 1275;
inline constexpr int kAdvSwitchPath = 1276;
inline constexpr int kAdvSwitchPathBrowse = 1277;
inline constexpr int kAdvSwitchNameLabel = 1278;
inline constexpr int kAdvSwitchName = 1279;  // list
inline constexpr int kAdvSwitchRevisionLabel = 1158;
inline constexpr int kAdvSwitchRevision = 1165;
inline constexpr int kAdvSwitchRevisionPick = 1281;
inline constexpr int kAdvSwitchFolders = 1282;

// Merge: where it starts.
inline constexpr int kAdvStartGroup = 1283;
inline constexpr int kAdvStartBranch = 1284;
inline constexpr int kAdvStartTag = 1285;
inline constexpr int kAdvStartPathKind = 1286;
inline constexpr int kAdvStartPathLabel = 1287;
inline constexpr int kAdvStartPath = 1288;
inline constexpr int kAdvStartPathBrowse = 1289;
inline constexpr int kAdvStartNameLabel = 1290;
inline constexpr int kAdvStartName = 1291;  // list
inline constexpr int kAdvStartRevisionLabel = 1205;
inline constexpr int kAdvStartRevision = 1222;
inline constexpr int kAdvStartRevisionPick = 1208;
inline constexpr int kAdvIgnoreAncestry = 1292;
inline constexpr int kAdvStartIsEnd = 1293;
// Merge: where it ends.
inline constexpr int kAdvEndGroup = 1295;
inline constexpr int kAdvEndBranch = 1296;
inline constexpr int kAdvEndTag = 1297;
inline constexpr int kAdvEndPathKind = 1298;
inline constexpr int kAdvEndPathLabel = 1299;
inline constexpr int kAdvEndPath = 1300;
inline constexpr int kAdvEndPathBrowse = 1301;
inline constexpr int kAdvEndNameLabel = 1302;
inline constexpr int kAdvEndName = 1303;  // list
inline constexpr int kAdvEndRevisionLabel = 1223;
inline constexpr int kAdvEndRevision = 1225;
inline constexpr int kAdvEndRevisionPick = 1227;
inline constexpr int kAdvDryRun = 1177;
inline constexpr int kAdvMergeFolders = 1294;

// The warning (1060).
inline constexpr int kAdvWarningText = 1061;
inline constexpr int kAdvWarningDontShow = 1062;

ui::DialogTemplate AdvancedGetDialogTemplate();
ui::DialogTemplate AdvancedGetWarningDialogTemplate();

}  // namespace harbrook::resources
