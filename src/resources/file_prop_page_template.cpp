/*
 * Builds the template of the file information page. A column of labels and read-only fields shows
 * the URL, path, branch or tag, version and lock. Below them come the property list with Add, Edit
 * and Remove buttons, a box for the selected value, and a button that saves that value to a file.
 */
#include "resources/file_prop_page_template.h"

#include <cstdint>

#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate FilePropPageTemplate() {
    using ui::ControlKind;
    constexpr uint32_t kTab = ui::WS_TABSTOP;
    // kShown fields are read-only but keep a tab stop, so their text can still be reached and
    // selected.
    constexpr uint32_t kShown = ui::ES_READONLY | ui::ES_AUTOHSCROLL | kTab;
    // WS_CHILD with no popup flag makes the page a child window inside its sheet. Labels are 62
    // wide from x 7 and fields start at 72. Every right edge lands at 243, 7 short of the width of
    // 250, as with the Save button at 163 + 80.
    return ui::DialogTemplate{
        kFilePropPageId,
        "File info",
        250,
        200,
        "MS Sans Serif",
        8,
        ui::WS_CHILD | ui::WS_CAPTION,
        {
            {kFileUrlLabel, ControlKind::Static, "SVN URL:", {7, 9, 62, 8}},
            {kFileUrl, ControlKind::Edit, "", {72, 7, 171, 12}, kShown},
            {kFilePathLabel, ControlKind::Static, "Full file path:", {7, 24, 62, 8}},
            {kFilePath, ControlKind::Edit, "", {72, 22, 171, 12}, kShown},
            {kFileLineLabel, ControlKind::Static, "Current branch/tag:", {7, 39, 62, 8}},
            {kFileLine, ControlKind::Edit, "", {72, 37, 171, 12}, kShown},
            {kFileVersionLabel, ControlKind::Static, "Version:", {7, 54, 62, 8}},
            {kFileVersion, ControlKind::Edit, "", {72, 52, 50, 12}, kShown},
            {kFileLockLabel, ControlKind::Static, "Lock:", {128, 54, 22, 8}},
            {kFileLock, ControlKind::Edit, "", {152, 52, 91, 12}, kShown},
            {kFilePropertiesLabel, ControlKind::Static, "Properties:", {7, 70, 62, 8}},
            {kFileProperties,
             ControlKind::ListBox,
             "",
             {7, 80, 180, 50},
             ui::LBS_NOTIFY | ui::WS_VSCROLL | ui::WS_BORDER | kTab},
            {kFileAddProperty, ControlKind::PushButton, "Add", {193, 80, 50, 14}, kTab},
            {kFileEditProperty, ControlKind::PushButton, "Edit", {193, 97, 50, 14}, kTab},
            {kFileRemoveProperty, ControlKind::PushButton, "Remove", {193, 114, 50, 14}, kTab},
            {kFileValueLabel, ControlKind::Static, "Property value:", {7, 135, 62, 8}},
            {kFilePropertyValue,
             ControlKind::Edit,
             "",
             {7, 145, 236, 30},
             ui::ES_MULTILINE | ui::ES_READONLY | ui::ES_AUTOVSCROLL | ui::WS_VSCROLL | kTab},
            {kFileSaveValue,
             ControlKind::PushButton,
             "Save content to file",
             {163, 180, 80, 14},
             kTab},
        }};
}

}  // namespace harbrook::resources
