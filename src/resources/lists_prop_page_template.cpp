/*
 * Builds the 250 by 200 "Known lists" child page. A drop-down list at the top picks the list type.
 * Below it, a group holds the entries list box with Up and Down buttons beside it, then an edit
 * with Replace, Add and Delete buttons under it.
 */
#include "resources/lists_prop_page_template.h"

#include <cstdint>

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate ListsPropPageTemplate() {
    using ui::ControlKind;
    constexpr uint32_t kTab = ui::WS_TABSTOP;
    // Rectangles read left, top, width, height. The group starts at 7 with width 236 and ends at
    // 243, which leaves the same 7-unit margin as on the left of the 250-wide page. The list box
    // ends at 55 + 96 = 151, just above the edit at 155.
    return ui::DialogTemplate{
        kListsPropPageId,
        "Known lists",
        250,
        200,
        "MS Sans Serif",
        8,
        ui::WS_CHILD | ui::WS_CAPTION,
        {
            {kListsTypeGroup, ControlKind::GroupBox, "Select list type", {7, 7, 236, 32}},
            {kListsType,
             ControlKind::ComboBox,
             "",
             {14, 19, 222, 60},
             ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL | kTab},
            {kListsEntriesGroup, ControlKind::GroupBox, "List", {7, 43, 236, 150}},
            {kListsEntries,
             ControlKind::ListBox,
             "",
             {14, 55, 190, 96},
             ui::LBS_NOTIFY | ui::WS_VSCROLL | ui::WS_BORDER | kTab},
            // The framework draws no images, so the up and down buttons carry words
            // where icon resources 1038 and 1039 would be.
            {kListsUp, ControlKind::PushButton, "Up", {210, 55, 26, 14}, kTab},
            {kListsDown, ControlKind::PushButton, "Down", {210, 73, 26, 14}, kTab},
            {kListsEdit, ControlKind::Edit, "", {14, 155, 222, 13}, ui::ES_AUTOHSCROLL | kTab},
            {kListsReplace, ControlKind::PushButton, "Replace", {14, 173, 60, 14}, kTab},
            {kListsAdd, ControlKind::PushButton, "Add", {95, 173, 60, 14}, kTab},
            {kListsDelete, ControlKind::PushButton, "Delete", {176, 173, 60, 14}, kTab},
        }};
}

}  // namespace harbrook::resources
