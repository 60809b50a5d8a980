/*
 * Builds resource 1051: a group holding the explanation text and a report-style list view of the
 * changed bindings, plus three buttons. IDOK is labelled Save, and a separate Don't save button
 * sits between it and Cancel.
 */
#include "resources/save_binding_dialog_template.h"

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate SaveBindingDialogTemplate() {
    using ui::ControlKind;
    // The list view allows a single selection and keeps it shown without focus. The explanation
    // text names the "Advanced 'Get Latest...' options" dialog as where the saved values are used.
    return ui::DialogTemplate{
        kSaveBindingDialogId,
        "Save Repository Binding",
        300,
        150,
        "MS Sans Serif",
        8,
        ui::DS_MODALFRAME | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU,
        {
            {kSaveBindingGroup,
             ControlKind::GroupBox,
             "Please select the items you wish to save to repository",
             {7, 7, 286, 114}},
            {kSaveBindingText,
             ControlKind::Static,
             "The following Repository Bindings were changed. You can save these settings in the "
             "repository. Harbrook will use stored values next time the \"Advanced 'Get "
             "Latest...' options\" dialog opens.",
             {14, 18, 272, 32}},
            {kSaveBindingItems,
             ControlKind::ListView,
             "",
             {14, 54, 272, 60},
             ui::LVS_REPORT | ui::LVS_SINGLESEL | ui::LVS_SHOWSELALWAYS | ui::WS_BORDER |
                 ui::WS_TABSTOP},
            {ui::IDOK, ControlKind::DefaultButton, "Save", {133, 128, 50, 14}, ui::WS_TABSTOP},
            {kSaveBindingDontSave,
             ControlKind::PushButton,
             "Don't save",
             {188, 128, 50, 14},
             ui::WS_TABSTOP},
            {ui::IDCANCEL, ControlKind::PushButton, "Cancel", {243, 128, 50, 14}, ui::WS_TABSTOP},
        }};
}

}  // namespace harbrook::resources
