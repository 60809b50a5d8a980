/*
 * Builds resource 1015 as a modal "Select desired module or project file" dialog with one tree
 * view above Ok and Cancel.
 */
#include "resources/repository_browser_dialog_template.h"

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate RepositoryBrowserDialogTemplate() {
    using ui::ControlKind;
    // The tree shows expand buttons and lines, including at the root, and keeps its selection
    // visible while the buttons have focus. It ends at 7 + 227 = 234, above the buttons at 241.
    return ui::DialogTemplate{
        kRepositoryBrowserDialogId,
        "Select desired module or project file",
        251,
        262,
        "MS Sans Serif",
        8,
        ui::DS_MODALFRAME | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU,
        {
            {kRepositoryBrowserTree,
             ControlKind::TreeView,
             "",
             {7, 7, 237, 227},
             ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_LINESATROOT | ui::TVS_SHOWSELALWAYS |
                 ui::WS_BORDER | ui::WS_TABSTOP},
            {ui::IDOK, ControlKind::DefaultButton, "Ok", {140, 241, 50, 14}, ui::WS_TABSTOP},
            {ui::IDCANCEL, ControlKind::PushButton, "Cancel", {194, 241, 50, 14}, ui::WS_TABSTOP},
        }};
}

}  // namespace harbrook::resources
