/*
 * Builds the template of the history dialog. A tab control covers almost the whole dialog, and
 * over it lie the URL line, the list of revisions with a next-page button, the list of changed
 * paths and a row of action buttons. Below those come the log text with its update buttons, and a
 * tree view.
 */
#include "resources/history_dialog_template.h"

#include <cstdint>

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate HistoryDialogTemplate() {
    using ui::ControlKind;
    constexpr uint32_t kTab = ui::WS_TABSTOP;
    // Both list views share kReport: report mode, with the selection still shown when focus moves
    // elsewhere.
    constexpr uint32_t kReport = ui::LVS_REPORT | ui::LVS_SHOWSELALWAYS | ui::WS_BORDER | kTab;
    // The tab control spans 5 to 474 across and 5 to 298 down in the 480 by 303 dialog, leaving 5
    // on every side, and every other control lies inside it. The tree view at {9, 39, 461, 235}
    // overlaps the area of the two lists and the action row. The action buttons are 57 wide and
    // start 62 apart from x 104 to 352. Close and OK are both of the default-button kind, and OK
    // alone passes the extra trailing true.
    return ui::DialogTemplate{
        kHistoryDialogId,
        "History view",
        480,
        303,
        "MS Sans Serif",
        8,
        ui::DS_MODALFRAME | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU,
        {
            {kHistoryTabs, ControlKind::Tab, "", {5, 5, 469, 293}, kTab},
            {kHistoryUrlLabel, ControlKind::Static, "SVNURL:", {9, 23, 36, 8}},
            {kHistoryUrl, ControlKind::Edit, "", {49, 20, 357, 14}, ui::ES_AUTOHSCROLL | kTab},
            {kHistoryUrlBrowse, ControlKind::PushButton, "...", {411, 20, 16, 14}, kTab},
            {kHistoryRefresh, ControlKind::PushButton, "Set URL", {431, 20, 39, 14}, kTab},
            {kHistoryRevisions, ControlKind::ListView, "", {9, 37, 461, 102}, kReport},
            {kHistoryNextPage,
             ControlKind::PushButton,
             "Next 20 revisions",
             {406, 142, 64, 14},
             kTab},
            {kHistoryChangedPaths, ControlKind::ListView, "", {9, 160, 461, 62}, kReport},
            {kHistoryTypeLabel, ControlKind::Static, "Type :", {9, 231, 21, 8}},
            {kHistoryType,
             ControlKind::ComboBox,
             "",
             {34, 226, 66, 176},
             ui::CBS_DROPDOWN | ui::WS_VSCROLL | kTab},
            {kHistoryChangeType, ControlKind::PushButton, "Change type", {104, 225, 57, 14}, kTab},
            {kHistorySolveConflict,
             ControlKind::PushButton,
             "Solve conflict",
             {166, 225, 57, 14},
             kTab},
            {kHistoryGet, ControlKind::PushButton, "Get (overwrite)", {228, 225, 57, 14}, kTab},
            {kHistoryDifference, ControlKind::PushButton, "Difference", {290, 225, 57, 14}, kTab},
            {kHistoryView, ControlKind::PushButton, "View", {352, 225, 57, 14}, kTab},
            {kHistoryAnnotate, ControlKind::PushButton, "Annotate", {413, 225, 57, 14}, kTab},
            {kHistoryLogLabel, ControlKind::Static, "Lof info :", {9, 247, 47, 8}},
            {kHistoryLog,
             ControlKind::RichEdit,
             "",
             {62, 245, 287, 48},
             ui::ES_MULTILINE | ui::ES_WANTRETURN | ui::ES_AUTOVSCROLL | ui::WS_VSCROLL |
                 ui::WS_BORDER | kTab},
            {kHistoryUpdateLog, ControlKind::PushButton, "Update log", {352, 245, 57, 14}, kTab},
            {kHistoryUpdateDate, ControlKind::PushButton, "Update date", {352, 262, 57, 14}, kTab},
            {kHistoryUpdateAuthor,
             ControlKind::PushButton,
             "Update author",
             {352, 279, 57, 14},
             kTab},
            {ui::IDCANCEL, ControlKind::DefaultButton, "Close", {414, 279, 57, 14}, kTab},
            {ui::IDOK, ControlKind::DefaultButton, "OK", {414, 262, 57, 14}, kTab, true},
            {kHistoryGraph,
             ControlKind::TreeView,
             "",
             {9, 39, 461, 235},
             ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_LINESATROOT | ui::TVS_SHOWSELALWAYS |
                 ui::WS_BORDER | kTab},
        }};
}

}  // namespace harbrook::resources
