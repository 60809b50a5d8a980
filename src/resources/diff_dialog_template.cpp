/*
 * Builds the template of the compare dialog. The first group holds three rows (first, second and
 * ancestor), each with a file combo, a "..." button and a version list. A second group chooses the
 * compare tool, its outside program and its two- and three-file command lines. A shift-key check
 * box sits beside GO and Cancel.
 */
#include "resources/diff_dialog_template.h"

#include <cstdint>

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate DiffDialogTemplate() {
    using ui::ControlKind;
    // kFileList is an editable drop-down, so a path can be typed or picked, while kVersionList is
    // a pick-only drop-down list. The tool combo reuses kVersionList, so a tool can only be chosen
    // from its list.
    constexpr uint32_t kTab = ui::WS_TABSTOP;
    constexpr uint32_t kFileList = ui::CBS_DROPDOWN | ui::WS_VSCROLL | kTab;
    constexpr uint32_t kVersionList = ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL | kTab;
    // The file rows sit 40 apart at y 19, 59 and 99, and each version row is 17 below its file. A
    // file combo ends at 66 + 236 = 302 and its "..." starts at 306. The version combos run on to
    // 66 + 259 = 325, the inner edge of the group boxes, which end at 7 + 325 = 332 in the 339
    // width.
    return ui::DialogTemplate{
        kDiffDialogId,
        "Diff local file with source control version",
        339,
        262,
        "MS Sans Serif",
        8,
        ui::DS_MODALFRAME | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU,
        {
            {kDiffFilesGroup, ControlKind::GroupBox, "Diff these files", {7, 7, 325, 134}},
            {kDiffFirstFileLabel, ControlKind::Static, "Diff file :", {14, 21, 50, 8}},
            {kDiffFirstFile, ControlKind::ComboBox, "", {66, 19, 236, 100}, kFileList},
            {kDiffFirstBrowse, ControlKind::PushButton, "...", {306, 19, 19, 13}, kTab},
            {kDiffFirstVersionLabel, ControlKind::Static, "version :", {14, 38, 50, 8}},
            {kDiffFirstVersion, ControlKind::ComboBox, "", {66, 36, 259, 120}, kVersionList},
            {kDiffSecondFileLabel, ControlKind::Static, "With file :", {14, 61, 50, 8}},
            {kDiffSecondFile, ControlKind::ComboBox, "", {66, 59, 236, 100}, kFileList},
            {kDiffSecondBrowse, ControlKind::PushButton, "...", {306, 59, 19, 13}, kTab},
            {kDiffSecondVersionLabel, ControlKind::Static, "version :", {14, 78, 50, 8}},
            {kDiffSecondVersion, ControlKind::ComboBox, "", {66, 76, 259, 120}, kVersionList},
            {kDiffAncestorFileLabel, ControlKind::Static, "Ancestor file :", {14, 101, 50, 8}},
            {kDiffAncestorFile, ControlKind::ComboBox, "", {66, 99, 236, 100}, kFileList},
            {kDiffAncestorBrowse, ControlKind::PushButton, "...", {306, 99, 19, 13}, kTab},
            {kDiffAncestorVersionLabel, ControlKind::Static, "version :", {14, 118, 50, 8}},
            {kDiffAncestorVersion, ControlKind::ComboBox, "", {66, 116, 259, 120}, kVersionList},
            {kDiffToolGroup, ControlKind::GroupBox, "Diff tool selection", {7, 147, 325, 88}},
            {kDiffToolLabel, ControlKind::Static, "Use for diff :", {14, 161, 50, 8}},
            {kDiffTool, ControlKind::ComboBox, "", {66, 159, 259, 80}, kVersionList},
            {kDiffProgramLabel, ControlKind::Static, "External exe :", {14, 179, 50, 8}},
            {kDiffProgram, ControlKind::Edit, "", {66, 177, 236, 13}, ui::ES_AUTOHSCROLL | kTab},
            {kDiffProgramBrowse, ControlKind::PushButton, "...", {306, 177, 19, 13}, kTab},
            {kDiffTwoWayLabel, ControlKind::Static, "2-way cmd :", {14, 197, 50, 8}},
            {kDiffTwoWay, ControlKind::Edit, "", {66, 195, 259, 13}, ui::ES_AUTOHSCROLL | kTab},
            {kDiffThreeWayLabel, ControlKind::Static, "3-way cmd :", {14, 215, 50, 8}},
            {kDiffThreeWay, ControlKind::Edit, "", {66, 213, 259, 13}, ui::ES_AUTOHSCROLL | kTab},
            {kDiffOnlyWithShift,
             ControlKind::CheckBox,
             "Display only if shift key is down",
             {7, 243, 170, 10},
             ui::BS_AUTOCHECKBOX | kTab},
            {ui::IDOK, ControlKind::DefaultButton, "GO", {228, 241, 50, 14}, kTab},
            {ui::IDCANCEL, ControlKind::PushButton, "Cancel", {282, 241, 50, 14}, kTab},
        }};
}

}  // namespace harbrook::resources
