/*
 * Describes the About page as a child dialog with a caption, 250 by 200 dialog units, in 8-point
 * MS Sans Serif, with three group boxes. The two numbered controls start with empty text:
 * kAboutPluginVersion is a centred static, and kAboutClientVersion is a read-only multi-line edit
 * with a vertical scroll bar, so longer text can scroll. Every other control uses IDC_STATIC and
 * carries fixed text.
 */
#include "resources/about_prop_page_template.h"

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate AboutPropPageTemplate() {
    using ui::ControlKind;
    using ui::IDC_STATIC;
    return ui::DialogTemplate{
        kAboutPropPageId,
        "About (copyrights)",
        250,
        200,
        "MS Sans Serif",
        8,
        ui::WS_CHILD | ui::WS_CAPTION,
        {
            {IDC_STATIC, ControlKind::GroupBox, "Vestrel Harbrook plug-in", {7, 7, 236, 36}},
            {kAboutPluginVersion, ControlKind::Static, "", {14, 21, 222, 16}, ui::SS_CENTER},
            {IDC_STATIC, ControlKind::GroupBox, "Subversion", {7, 47, 236, 82}},
            {kAboutClientVersion,
             ControlKind::Edit,
             "",
             {14, 59, 222, 64},
             ui::ES_MULTILINE | ui::ES_READONLY | ui::ES_AUTOVSCROLL | ui::WS_VSCROLL},
            {IDC_STATIC,
             ControlKind::GroupBox,
             "Built-in diff and conflict editor",
             {7, 133, 236, 60}},
            {IDC_STATIC,
             ControlKind::Static,
             "tanglefix, the built-in viewer and conflict editor, is part of Vestrel Harbrook. "
             "It shows a file or the differences of two through your pager, and opens a "
             "conflicted file in your own editor.",
             {14, 145, 222, 42},
             ui::SS_CENTER},
        }};
}

}  // namespace harbrook::resources
