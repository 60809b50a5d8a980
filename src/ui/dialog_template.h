#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/command_ids.h"
#include "ui/window_types.h"

namespace harbrook::ui {

// Variants of a kind come from the style bits (ui/styles.h): SS_RIGHT for a
// right-aligned static, ES_MULTILINE / ES_READONLY / ES_NUMBER for edits,
// CBS_DROPDOWN / CBS_DROPDOWNLIST for combo boxes, LVS_REPORT and
// LVS_SINGLESEL for list views, TVS_CHECKBOXES for tree views, ...
enum class ControlKind {
    Static,
    Edit,
    PushButton,
    DefaultButton,
    CheckBox,
    RadioButton,
    GroupBox,
    ComboBox,
    ListBox,
    ListView,
    TreeView,
    Tab,
    RichEdit,
    ProgressBar,
    Animation,
};

// The word used for the kind in renderings and scripts: "static", "edit",
// "button", "default button", "check box", ...
const char* ControlKindName(ControlKind kind);

// One control of a template, as a resource script writes it: controls are
// visible unless `hidden` (the script's NOT WS_VISIBLE); WS_DISABLED starts
// them disabled; WS_GROUP starts a group of radio buttons.
struct ControlTemplate {
    int id = IDC_STATIC;
    ControlKind kind = ControlKind::Static;
    std::string text;
    Rect place;  // dialog units
    uint32_t style = 0;
    bool hidden = false;
};

// A dialog resource as data. Texts are the resource's own (English); dialogs
// translate what they show at run time.
struct DialogTemplate {
    int resourceId = 0;
    std::string caption;
    int width = 0;  // dialog units
    int height = 0;
    std::string fontName = "MS Sans Serif";
    int fontSize = 8;
    // WS_VISIBLE shows a modeless dialog as soon as it is created.
    uint32_t style = 0;
    std::vector<ControlTemplate> controls;
};

// Dialog units to pixels, from the average character size of the dialog's
// font at 96 dots per inch: 6 x 13 pixels for 8 points, in proportion for
// other sizes (a horizontal unit is a quarter, a vertical one an eighth).
Rect DialogUnitsToPixels(const Rect& units, int fontSize);

}  // namespace harbrook::ui
