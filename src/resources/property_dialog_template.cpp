/*
 * Builds the "Add property" dialog. An editable combo takes the name. Below it, a "Property value"
 * group places a From file box, a path edit and a "..." button above a multi-line value edit, with
 * OK and Cancel beneath the group.
 */
#include "resources/property_dialog_template.h"

#include <cstdint>

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate PropertyDialogTemplate() {
    using ui::ControlKind;
    constexpr uint32_t kTab = ui::WS_TABSTOP;
    // The name combo is CBS_DROPDOWN, unlike the drop-down lists of the other pages, so a name not
    // in its list can be typed. The value edit takes Enter as a newline, so Enter there does not
    // press the default OK button.
    return ui::DialogTemplate{
        kPropertyDialogId,
        "Add property",
        263,
        215,
        "MS Sans Serif",
        8,
        ui::DS_MODALFRAME | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU,
        {
            {kPropertyNameLabel, ControlKind::Static, "Property name:", {7, 9, 60, 8}},
            {kPropertyName,
             ControlKind::ComboBox,
             "",
             {70, 7, 186, 100},
             ui::CBS_DROPDOWN | ui::WS_VSCROLL | kTab},
            {kPropertyValueGroup, ControlKind::GroupBox, "Property value:", {7, 27, 249, 160}},
            {kPropertyFromFile,
             ControlKind::CheckBox,
             "From file",
             {14, 40, 80, 10},
             ui::BS_AUTOCHECKBOX | kTab},
            {kPropertyPathLabel, ControlKind::Static, "Path to file:", {14, 57, 50, 8}},
            {kPropertyFilePath,
             ControlKind::Edit,
             "",
             {66, 55, 160, 13},
             ui::ES_AUTOHSCROLL | kTab},
            {kPropertyFileBrowse, ControlKind::PushButton, "...", {230, 55, 19, 13}, kTab},
            {kPropertyValueLabel, ControlKind::Static, "Value:", {14, 74, 50, 8}},
            {kPropertyValue,
             ControlKind::Edit,
             "",
             {14, 85, 235, 95},
             ui::ES_MULTILINE | ui::ES_WANTRETURN | ui::ES_AUTOVSCROLL | ui::WS_VSCROLL | kTab},
            {ui::IDOK, ControlKind::DefaultButton, "OK", {152, 194, 50, 14}, kTab},
            {ui::IDCANCEL, ControlKind::PushButton, "Cancel", {206, 194, 50, 14}, kTab},
        }};
}

}  // namespace harbrook::resources
