/*
 * Ids of the "SVN options" page: the page resource 1013 and the controls of its misc, status,
 * conflicts, concurrent and compatibility groups. The template built for 1013 has an empty control
 * list, so none of these controls is created from it.
 */
#pragma once

// Dialog resource 1013: the "SVN options" page of the options sheet
// (dialogs/options_prop_page.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kOptionsPropPageId = 1013;

// Every id below is distinct within this page. The same numbers recur in other resources; for
// example, 1049 appears here and in the monitoring dialogs.
inline constexpr int kOptionsMiscGroup = 1091;
inline constexpr int kOptionsShowProgress = 1033;   // check box: "/PROGRESS/SHOW"
inline constexpr int kOptionsProgressDelay = 1034;  // edit: seconds
inline constexpr int kOptionsSecondsLabel = 1092;
inline constexpr int kOptionsAutoOnline = 1037;
inline constexpr int kOptionsRenameMonitor = 1049;
inline constexpr int kOptionsRemoveMonitor = 1050;
inline constexpr int kOptionsNetNet = 1053;
inline constexpr int kOptionsNoAuthCache = 1054;
inline constexpr int kOptionsNoGraph = 1055;
inline constexpr int kOptionsCheckExternals = 1311;
inline constexpr int kOptionsAskMessageLabel = 1122;
inline constexpr int kOptionsAskMessage = 1123;  // drop-down list: "/SVN/ASKMESSAGE"
inline constexpr int kOptionsLanguageLabel = 1097;
inline constexpr int kOptionsLanguage = 1047;  // drop-down list: "/LANG"
inline constexpr int kOptionsStatusGroup = 1139;
inline constexpr int kOptionsCheckoutReadOnly = 1051;
inline constexpr int kOptionsServerStatus = 1042;
inline constexpr int kOptionsCheckoutLocked = 1052;
// Label for the three Consider ids that follow.
inline constexpr int kOptionsConsiderLabel = 1140;
inline constexpr int kOptionsConsiderLock = 1058;
inline constexpr int kOptionsConsiderMod = 1057;
inline constexpr int kOptionsConsiderIde = 1056;
inline constexpr int kOptionsFakeStatus = 1059;
inline constexpr int kOptionsConflictsGroup = 1094;
inline constexpr int kOptionsLaunchConflict = 1038;
inline constexpr int kOptionsConcurrentGroup = 1095;
inline constexpr int kOptionsReservedCheckout = 1039;
inline constexpr int kOptionsReservedBinary = 1040;
inline constexpr int kOptionsSetNeedsLock = 1041;
inline constexpr int kOptionsCompatibilityGroup = 1096;
inline constexpr int kOptionsUpdateCheckout = 1043;
inline constexpr int kOptionsUpdateBinaryCheckout = 1044;

ui::DialogTemplate OptionsPropPageTemplate();

}  // namespace harbrook::resources
