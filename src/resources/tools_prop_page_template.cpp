/*
 * Builds the 320 by 262 "SVN executables" page. A GUI program edit with a browse button and a hint
 * comes first, then a group of three tool rows for diff/merge, conflict resolving and viewing, and
 * a final check box for non-modal windows. Each tool row is a label and drop-down list over a
 * program edit with its "..." button. The diff row adds 2-way and 3-way command edits, and the
 * conflict row adds a parameters edit, a variable hint and a conflict-markers box.
 */
#include "resources/tools_prop_page_template.h"

#include <cstdint>

#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate ToolsPropPageTemplate() {
    using ui::ControlKind;
    constexpr uint32_t kTab = ui::WS_TABSTOP;
    // Every single-line edit scrolls its text sideways and takes a tab stop.
    constexpr uint32_t kField = ui::ES_AUTOHSCROLL | kTab;
    // Tool choices use drop-down lists, so a tool is picked from the list rather than typed.
    constexpr uint32_t kList = ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL | kTab;
    // Both check boxes toggle themselves when clicked.
    constexpr uint32_t kBox = ui::BS_AUTOCHECKBOX | kTab;
    // Right edges line up at 307: each "..." button spans 288 + 19, each combo 78 + 229, the 3-way
    // edit 200 + 107 and the parameters edit 56 + 251. That is six units inside the group, which
    // ends at 7 + 306 = 313.
    return ui::DialogTemplate{
        kToolsPropPageId,
        "SVN executables",
        320,
        262,
        "MS Sans Serif",
        8,
        ui::WS_CHILD | ui::WS_CAPTION,
        {
            {kToolsGuiGroup, ControlKind::GroupBox, "GUI executable", {7, 7, 306, 42}},
            {kToolsGuiProgram, ControlKind::Edit, "", {14, 18, 270, 13}, kField},
            {kToolsGuiBrowse, ControlKind::PushButton, "...", {288, 18, 19, 13}, kTab},
            {kToolsGuiHint,
             ControlKind::Static,
             "You can use %URL and %PATH definitions.",
             {14, 35, 290, 8}},
            {kToolsUseGroup, ControlKind::GroupBox, "Use following tools for:", {7, 54, 306, 186}},
            {kToolsDiffLabel, ControlKind::Static, "Diff/merge", {14, 67, 60, 8}},
            {kToolsDiffTool, ControlKind::ComboBox, "", {78, 65, 229, 80}, kList},
            {kToolsDiffProgram, ControlKind::Edit, "", {14, 82, 270, 13}, kField},
            {kToolsDiffBrowse, ControlKind::PushButton, "...", {288, 82, 19, 13}, kTab},
            {kToolsTwoWayLabel, ControlKind::Static, "2-way cmd", {14, 100, 40, 8}},
            {kToolsTwoWay, ControlKind::Edit, "", {56, 98, 94, 13}, kField},
            {kToolsThreeWayLabel, ControlKind::Static, "3-way cmd", {158, 100, 40, 8}},
            {kToolsThreeWay, ControlKind::Edit, "", {200, 98, 107, 13}, kField},
            {kToolsConflictLabel, ControlKind::Static, "Conflicts resolving", {14, 120, 60, 8}},
            {kToolsConflictTool, ControlKind::ComboBox, "", {78, 118, 229, 80}, kList},
            {kToolsConflictProgram, ControlKind::Edit, "", {14, 135, 270, 13}, kField},
            {kToolsConflictBrowse, ControlKind::PushButton, "...", {288, 135, 19, 13}, kTab},
            {kToolsConflictParamLabel, ControlKind::Static, "Parameters :", {14, 153, 40, 8}},
            {kToolsConflictParam, ControlKind::Edit, "", {56, 151, 251, 13}, kField},
            {kToolsConflictHint,
             ControlKind::Static,
             "Command line for conflict tool can contain %mine, %theirs, %base and %merged "
             "variables.",
             {14, 167, 293, 16}},
            {kToolsConflictMarkers,
             ControlKind::CheckBox,
             "Restore the conflict markers in the conflicting file (%merged) before tool "
             "invocation.",
             {14, 184, 293, 10},
             kBox},
            {kToolsViewLabel, ControlKind::Static, "Viewing", {14, 204, 60, 8}},
            {kToolsViewTool, ControlKind::ComboBox, "", {78, 202, 229, 80}, kList},
            {kToolsViewProgram, ControlKind::Edit, "", {14, 219, 270, 13}, kField},
            {kToolsViewBrowse, ControlKind::PushButton, "...", {288, 219, 19, 13}, kTab},
            {kToolsNonModal,
             ControlKind::CheckBox,
             "Allow non-modal view and compare windows (cause temporary files remain on disc).",
             {7, 246, 306, 10},
             kBox},
        }};
}

}  // namespace harbrook::resources
