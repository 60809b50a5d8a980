/*
 * Builds the two module dialogs from one style set and one id set, so code that drives the shared
 * edit, "..." button and OK/Cancel works on either. Resource 1048 explains the root module in a
 * static text. Resource 1050 shows the root module read-only above the edit, and its template
 * leaves the caption, group text and edit label empty.
 */
#include "resources/module_dialog_templates.h"

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {
namespace {

// A modal pop-up with a caption and system menu, used by both templates.
constexpr uint32_t kDialogStyle =
    ui::DS_MODALFRAME | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU;
// Only the module edit uses this style; the read-only root edit in 1050 is given no tab stop.
constexpr uint32_t kEditStyle = ui::ES_AUTOHSCROLL | ui::WS_BORDER | ui::WS_TABSTOP;

}  // namespace

ui::DialogTemplate RootModuleDialogTemplate() {
    using ui::ControlKind;
    return ui::DialogTemplate{
        kRootModuleDialogId,
        "Please specify the Unified root MODULE",
        260,
        100,
        "MS Sans Serif",
        8,
        kDialogStyle,
        {
            {kModuleGroup,
             ControlKind::GroupBox,
             "Select the Unified root MODULE",
             {7, 7, 246, 64}},
            {kModuleText,
             ControlKind::Static,
             "In order to perform some operations, Source Code Control system have to know "
             "Unified root MODULE of the current project. Please, select the Unified root MODULE "
             "in the repository:",
             {14, 18, 232, 26}},
            {kModuleEdit, ControlKind::Edit, "", {14, 48, 210, 14}, kEditStyle},
            {kModuleBrowse, ControlKind::PushButton, "...", {228, 48, 18, 14}, ui::WS_TABSTOP},
            {ui::IDOK, ControlKind::DefaultButton, "OK", {149, 78, 50, 14}, ui::WS_TABSTOP},
            {ui::IDCANCEL, ControlKind::PushButton, "Cancel", {203, 78, 50, 14}, ui::WS_TABSTOP},
        }};
}

// This dialog is ten units taller than 1048. The root label and read-only root edit push the group
// to 74 high, the module edit down to 59 and the buttons down to 88.
ui::DialogTemplate DefaultModuleDialogTemplate() {
    using ui::ControlKind;
    return ui::DialogTemplate{
        kDefaultModuleDialogId,
        "",
        260,
        110,
        "MS Sans Serif",
        8,
        kDialogStyle,
        {
            {kModuleGroup, ControlKind::GroupBox, "", {7, 7, 246, 74}},
            {kModuleRootLabel, ControlKind::Static, "Unified root MODULE", {14, 19, 232, 8}},
            {kModuleRoot,
             ControlKind::Edit,
             "",
             {14, 29, 232, 14},
             ui::ES_AUTOHSCROLL | ui::ES_READONLY | ui::WS_BORDER},
            {kModuleEditLabel, ControlKind::Static, "", {14, 49, 232, 8}},
            {kModuleEdit, ControlKind::Edit, "", {14, 59, 210, 14}, kEditStyle},
            {kModuleBrowse, ControlKind::PushButton, "...", {228, 59, 18, 14}, ui::WS_TABSTOP},
            {ui::IDOK, ControlKind::DefaultButton, "OK", {149, 88, 50, 14}, ui::WS_TABSTOP},
            {ui::IDCANCEL, ControlKind::PushButton, "Cancel", {203, 88, 50, 14}, ui::WS_TABSTOP},
        }};
}

}  // namespace harbrook::resources
