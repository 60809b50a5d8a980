/*
 * Builds the template of a small dialog holding one edit line over OK and Cancel; its caption is
 * empty so the caller can set it.
 */
#include "resources/edit_param_dialog_template.h"

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate EditParamDialogTemplate() {
    using ui::ControlKind;
    // The edit and Cancel both end at 179, 7 short of the width of 186, and OK ends at 75 + 50 =
    // 125, 4 before Cancel.
    return ui::DialogTemplate{
        kEditParamDialogId,
        "",
        186,
        55,
        "MS Sans Serif",
        8,
        ui::DS_MODALFRAME | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU,
        {
            {kEditParamValue,
             ControlKind::Edit,
             "",
             {7, 9, 172, 14},
             ui::ES_AUTOHSCROLL | ui::WS_BORDER | ui::WS_TABSTOP},
            {ui::IDOK, ControlKind::DefaultButton, "OK", {75, 34, 50, 14}, ui::WS_TABSTOP},
            {ui::IDCANCEL, ControlKind::PushButton, "Cancel", {129, 34, 50, 14}, ui::WS_TABSTOP},
        }};
}

}  // namespace harbrook::resources
