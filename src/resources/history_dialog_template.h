#pragma once

// Dialog resource 1001: a file's log, its project's history and the
// repository graph of its path, on three tabs (dialogs/history_dialog.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kHistoryDialogId = 1001;
inline constexpr int kHistoryTabs = 1135;
inline constexpr int kHistoryUrlLabel = 1136;
inline constexpr int kHistoryUrl = 1130;           // edit: the URL of the project or graph tab
inline constexpr int kHistoryUrlBrowse = 1134;     // "...": the repository browser
inline constexpr int kHistoryRefresh = 1131;       // "Refresh": reload with the typed URL
inline constexpr int kHistoryRevisions = 1026;     // report list: one row per revision
inline constexpr int kHistoryNextPage = 1133;      // "Next 20 revisions"
inline constexpr int kHistoryChangedPaths = 1032;  // report list: the selected revision's paths
inline constexpr int kHistoryTypeLabel = 1088;
inline constexpr int kHistoryType = 1021;  // editable combo box: MIME types
inline constexpr int kHistoryChangeType = 1051;
inline constexpr int kHistorySolveConflict = 1048;
inline constexpr int kHistoryGet = 1047;  // "Get (overwrite)"
inline constexpr int kHistoryDifference = 1044;
inline constexpr int kHistoryView = 1045;
inline constexpr int kHistoryAnnotate = 1046;
inline constexpr int kHistoryLogLabel = 1087;
inline constexpr int kHistoryLog = 1008;  // rich edit: the selected revision's message
inline constexpr int kHistoryUpdateLog = 1127;
inline constexpr int kHistoryUpdateDate = 1128;
inline constexpr int kHistoryUpdateAuthor = 1129;
inline constexpr int kHistoryGraph = 1132;  // tree view: the repository graph

ui::DialogTemplate HistoryDialogTemplate();

}  // namespace harbrook::resources
