/*
 * Builds the template of the dialog that picks a project's repository URL, module, revision and
 * local folder. It is laid out as three group boxes over a read-only help box and OK and Cancel.
 * Each combo or path edit has a "..." button beside it at x 288, and each of the two upper groups
 * has a status line with Check and Create buttons.
 */
#include "resources/connect_dialog_template.h"

#include <cstdint>

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate ConnectDialogTemplate() {
    using ui::ControlKind;
    using ui::IDC_STATIC;
    // Shared style sets. Every input takes a tab stop, kCombo makes an editable drop-down with a
    // scrolling list, and kLine lets a one-line edit scroll past its width.
    constexpr uint32_t kTab = ui::WS_TABSTOP;
    constexpr uint32_t kCombo = ui::CBS_DROPDOWN | ui::WS_VSCROLL | ui::WS_TABSTOP;
    constexpr uint32_t kLine = ui::ES_AUTOHSCROLL | ui::WS_TABSTOP;
    // The style is 0, unlike the other templates, so no frame, caption or popup flag comes from
    // here even though a caption text is given. kConnectUrl is also 1000, the same number as the
    // dialog id. Among the labels, only the revision label has its own id instead of IDC_STATIC,
    // so it alone can be reached by id.
    return ui::DialogTemplate{
        kConnectDialogId,
        "Select CVSROOT, module and local path",
        323,
        277,
        "MS Sans Serif",
        8,
        0,
        {
            // Repository.
            {IDC_STATIC, ControlKind::GroupBox, "SVNURL", {7, 7, 309, 66}},
            {kConnectUrl, ControlKind::ComboBox, "", {14, 19, 270, 100}, kCombo},
            {kConnectUrlBrowse, ControlKind::PushButton, "...", {288, 19, 21, 13}, kTab},
            {kConnectUrlStatus, ControlKind::Static, "Status unknown", {14, 39, 178, 8}},
            {kConnectUrlCheck, ControlKind::PushButton, "Check", {198, 36, 50, 14}, kTab},
            {kConnectUrlCreate, ControlKind::PushButton, "Create", {252, 36, 57, 14}, kTab},
            {IDC_STATIC, ControlKind::Static, "User name:", {14, 56, 40, 8}},
            {kConnectUserName, ControlKind::Edit, "", {58, 54, 110, 13}, kLine},
            // Module inside it, and the revision to pull.
            {IDC_STATIC, ControlKind::GroupBox, "SVN MODULE", {7, 77, 309, 64}},
            {kConnectModule, ControlKind::ComboBox, "", {14, 89, 270, 100}, kCombo},
            {kConnectModuleBrowse, ControlKind::PushButton, "...", {288, 89, 21, 13}, kTab},
            {kConnectModuleStatus, ControlKind::Static, "Status unknown", {14, 108, 178, 8}},
            {kConnectModuleCheck, ControlKind::PushButton, "Check", {198, 105, 50, 14}, kTab},
            {kConnectModuleCreate, ControlKind::PushButton, "Create", {252, 105, 57, 14}, kTab},
            {kConnectRevisionLabel, ControlKind::Static, "Revision:", {14, 125, 40, 8}},
            {kConnectRevision, ControlKind::Edit, "", {58, 123, 60, 13}, kLine},
            {kConnectRevisionBrowse, ControlKind::PushButton, "...", {122, 123, 21, 13}, kTab},
            // The local folder.
            {IDC_STATIC, ControlKind::GroupBox, "LOCAL PATH", {7, 145, 309, 32}},
            {kConnectLocalPath, ControlKind::Edit, "", {14, 157, 270, 13}, kLine},
            {kConnectLocalBrowse, ControlKind::PushButton, "...", {288, 157, 21, 13}, kTab},
            {kConnectHelp,
             ControlKind::Edit,
             "",
             {7, 182, 309, 68},
             ui::ES_MULTILINE | ui::ES_READONLY | ui::ES_AUTOVSCROLL | ui::WS_VSCROLL},
            {ui::IDOK, ControlKind::DefaultButton, "OK", {205, 256, 50, 14}, kTab},
            {ui::IDCANCEL, ControlKind::PushButton, "Cancel", {266, 256, 50, 14}, kTab},
        }};
}

}  // namespace harbrook::resources
