/*
 * Maps control kinds to the words renderings use and converts dialog-unit rectangles to pixels
 * from the font's point size.
 */
#include "ui/dialog_template.h"

namespace harbrook::ui {

const char* ControlKindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Static:
            return "static";
        case ControlKind::Edit:
            return "edit";
        case ControlKind::PushButton:
            return "button";
        case ControlKind::DefaultButton:
            return "default button";
        case ControlKind::CheckBox:
            return "check box";
        case ControlKind::RadioButton:
            return "radio";
        case ControlKind::GroupBox:
            return "group";
        case ControlKind::ComboBox:
            return "combo box";
        case ControlKind::ListBox:
            return "list box";
        case ControlKind::ListView:
            return "list view";
        case ControlKind::TreeView:
            return "tree view";
        case ControlKind::Tab:
            return "tabs";
        case ControlKind::RichEdit:
            return "rich edit";
        case ControlKind::ProgressBar:
            return "progress";
        case ControlKind::Animation:
            return "animation";
    }
    // Reached only for a value outside the enumerators, such as an integer cast to ControlKind.
    return "control";
}

Rect DialogUnitsToPixels(const Rect& units, int fontSize) {
    // A size of zero or less falls back to 8 points.
    const int points = fontSize > 0 ? fontSize : 8;
    // Rounded to nearest: 8 points gives baseX (48+4)/8 = 6 and baseY (104+4)/8 = 13; 10 points
    // gives 8 and 16.
    const int baseX = (6 * points + 4) / 8;
    const int baseY = (13 * points + 4) / 8;
    // At 8 points, 100 units give (600+2)/4 = 150 pixels across and (1300+4)/8 = 163 down.
    auto horizontal = [baseX](int value) { return (value * baseX + 2) / 4; };
    auto vertical = [baseY](int value) { return (value * baseY + 4) / 8; };
    return Rect{horizontal(units.x), vertical(units.y), horizontal(units.width),
                vertical(units.height)};
}

}  // namespace harbrook::ui
