/*
 * Builds the template of the commit message dialog: a rich edit for the message, a check box under
 * it and a single OK button with no Cancel.
 */
#include "resources/commit_message_dialog_template.h"

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate CommitMessageDialogTemplate() {
    using ui::ControlKind;
    // OK at x 118 is centred, since (287 - 50) / 2 is 118.5. ES_WANTRETURN makes Enter start a new
    // line in the message instead of pressing the default OK button.
    return ui::DialogTemplate{
        kCommitMessageDialogId,
        "Commit message",
        287,
        122,
        "MS Sans Serif",
        8,
        ui::DS_MODALFRAME | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU,
        {
            {ui::IDOK, ControlKind::DefaultButton, "OK", {118, 104, 50, 14}, ui::WS_TABSTOP},
            {kCommitMessageText,
             ControlKind::RichEdit,
             "",
             {4, 4, 278, 84},
             ui::ES_MULTILINE | ui::ES_WANTRETURN | ui::ES_AUTOHSCROLL | ui::WS_BORDER |
                 ui::WS_TABSTOP},
            {kCommitMessageNoMore,
             ControlKind::CheckBox,
             "Disable Ask message monitoring",
             {4, 91, 278, 10},
             ui::BS_AUTOCHECKBOX | ui::WS_TABSTOP},
        }};
}

}  // namespace harbrook::resources
