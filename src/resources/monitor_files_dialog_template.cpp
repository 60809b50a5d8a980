/*
 * One private builder lays out both monitoring dialogs, and the public functions pass only the
 * resource id, caption and second line. The fixed first line and the chosen second line read as
 * one sentence above a check-box tree of files. Below the tree come a comment edit, a log output
 * edit and a box that switches the monitoring off.
 */
#include "resources/monitor_files_dialog_template.h"

#include <string>
#include <utility>

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {
namespace {

constexpr uint32_t kDialogStyle =
    ui::DS_MODALFRAME | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU;
constexpr uint32_t kTab = ui::WS_TABSTOP;
// Shared by the comment and log edits: several lines, with Enter taken as a newline,
// auto-scrolling down as text grows, plus a scroll bar, border and tab stop.
constexpr uint32_t kMultiLine = ui::ES_MULTILINE | ui::ES_AUTOVSCROLL | ui::ES_WANTRETURN |
                                ui::WS_VSCROLL | ui::WS_BORDER | kTab;

// caption and secondLine are taken by value and moved into the template, so the caller's strings
// are not copied twice.
ui::DialogTemplate MonitorFilesDialogTemplate(int resourceId, std::string caption,
                                              std::string secondLine) {
    using ui::ControlKind;
    return ui::DialogTemplate{
        resourceId,
        std::move(caption),
        450,
        322,
        "MS Sans Serif",
        8,
        kDialogStyle,
        {
            {ui::IDOK, ControlKind::DefaultButton, "Ok", {392, 7, 50, 14}, kTab},
            {ui::IDCANCEL, ControlKind::PushButton, "Cancel", {392, 24, 50, 14}, kTab},
            {kMonFirstLine,
             ControlKind::Static,
             "Kelderry detected that following files inside the project",
             {7, 7, 379, 8}},
            {kMonSecondLine, ControlKind::Static, std::move(secondLine), {7, 18, 380, 8}},
            {kMonListLabel, ControlKind::Static, "File(s) :", {7, 33, 384, 8}},
            {kMonFiles,
             ControlKind::TreeView,
             "",
             {7, 42, 435, 139},
             ui::TVS_CHECKBOXES | ui::TVS_SHOWSELALWAYS | ui::WS_BORDER | kTab},
            {kMonCommentLabel, ControlKind::Static, "Comment :", {8, 185, 384, 8}},
            {kMonComment, ControlKind::Edit, "", {7, 194, 435, 48}, kMultiLine},
            {kMonOutputLabel, ControlKind::Static, "Log out :", {8, 246, 384, 8}},
            {kMonOutput, ControlKind::Edit, "", {7, 255, 435, 48}, kMultiLine},
            {kMonSwitchOff,
             ControlKind::CheckBox,
             "Disable file rename monitoring",
             {7, 304, 435, 10},
             ui::BS_AUTOCHECKBOX | kTab},
        }};
}

}  // namespace

// Removal wording for resource 1035; the layout is the one shared with renames.
ui::DialogTemplate RemoveFilesDialogTemplate() {
    return MonitorFilesDialogTemplate(kRemoveFilesDialogId, "Remove file(s)",
                                      "was removed. Should this remove will be applied to SVN.");
}

// Rename wording for resource 1033; otherwise identical to the removal dialog.
ui::DialogTemplate RenameFilesDialogTemplate() {
    return MonitorFilesDialogTemplate(kRenameFilesDialogId, "Rename file(s)",
                                      "was renamed. Should this rename will be applied to SVN.");
}

}  // namespace harbrook::resources
