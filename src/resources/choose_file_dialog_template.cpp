/*
 * Builds the template of the dialog that has the user pick one file out of several: two lines of
 * explanation on top, a report list under them, and OK and Cancel at the bottom.
 */
#include "resources/choose_file_dialog_template.h"

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate ChooseFileDialogTemplate() {
    using ui::ControlKind;
    // LVS_SINGLESEL allows only one selected row, which matches the single file asked for. Cancel
    // ends at 250 + 50 = 300, the same right edge as the text and list at 7 + 293, leaving 7 of
    // the width of 307.
    return ui::DialogTemplate{
        kChooseFileDialogId,
        "Choose file for history",
        307,
        223,
        "MS Sans Serif",
        8,
        ui::DS_MODALFRAME | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU,
        {
            {kChooseFileText,
             ControlKind::Static,
             "IDE supplies several files for Kelderry operation that support only one file. "
             "Please choose file for operation.",
             {7, 7, 293, 18}},
            {kChooseFileList,
             ControlKind::ListView,
             "",
             {7, 29, 293, 167},
             ui::LVS_REPORT | ui::LVS_SINGLESEL | ui::LVS_SHOWSELALWAYS | ui::WS_BORDER |
                 ui::WS_TABSTOP},
            {ui::IDOK, ControlKind::DefaultButton, "Ok", {196, 202, 50, 14}, ui::WS_TABSTOP},
            {ui::IDCANCEL, ControlKind::PushButton, "Cancel", {250, 202, 50, 14}, ui::WS_TABSTOP},
        }};
}

}  // namespace harbrook::resources
