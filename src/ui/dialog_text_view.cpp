/*
 * Turns a live dialog into text lines. RenderDialog walks each visible part of the dialog, writes
 * a heading for it, then hands every visible control to RenderControl. RenderControl builds one
 * summary line per control and adds indented lines below it for items, rows or tree nodes.
 * ItemList, Marked and IdText format the shared pieces, and RenderTree recurses only into expanded
 * tree items. The first part is headed "Dialog" and every later one "Page".
 */
#include "ui/dialog_text_view.h"

#include <algorithm>

#include "ui/animation.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/dialog.h"
#include "ui/edit.h"
#include "ui/list_box.h"
#include "ui/list_view.h"
#include "ui/progress_bar.h"
#include "ui/rich_edit.h"
#include "ui/script_line.h"
#include "ui/static_text.h"
#include "ui/styles.h"
#include "ui/tab_control.h"
#include "ui/tree_view.h"

namespace harbrook::ui {
namespace {

// Controls with the IDC_STATIC id show as [-], all others as their number in brackets.
std::string IdText(int id) {
    return id == IDC_STATIC ? "[-]" : "[" + std::to_string(id) + "]";
}

// A leading * marks the selected entry; the text itself goes through QuoteWord.
std::string Marked(bool marked, const std::string& text) {
    return (marked ? "*" : "") + QuoteWord(text);
}

template <class TextAt>
std::string ItemList(int count, int selection, const TextAt& textAt) {
    std::string line;
    for (int i = 0; i < count; ++i) {
        line += (i == 0 ? "" : ", ") + std::to_string(i) + ":" + Marked(i == selection, textAt(i));
    }
    return line.empty() ? "(empty)" : line;
}

// Writes one line per child of `parent` and descends two spaces deeper only into expanded items,
// so collapsed branches stay hidden. The prefix is "- " for an expanded and "+ " for a collapsed
// item with children, two spaces for a leaf, then a check box when the tree has TVS_CHECKBOXES.
void RenderTree(const TreeView& tree, TreeItem parent, const std::string& indent,
                std::vector<std::string>& lines) {
    const bool checkBoxes = (tree.Style() & TVS_CHECKBOXES) != 0;
    for (const TreeItem item : tree.Children(parent)) {
        std::string line = indent;
        line += tree.ItemHasChildren(item) ? (tree.IsExpanded(item) ? "- " : "+ ") : "  ";
        if (checkBoxes) {
            line += tree.GetCheck(item) ? "[x] " : "[ ] ";
        }
        line += Marked(tree.GetSelectedItem() == item, tree.GetItemText(item));
        line += " (image " + std::to_string(tree.GetItemImage(item)) + ")";
        lines.push_back(line);
        if (tree.IsExpanded(item)) {
            RenderTree(tree, item, indent + "  ", lines);
        }
    }
}

// Builds the control's main line from its id and kind word, then adds what its kind shows; longer
// content (combo and list items, list view rows, tree items) is gathered in `below` and appended
// after the main line so it reads beneath it.
void RenderControl(const Control& control, std::vector<std::string>& lines) {
    std::string line = "  " + IdText(control.Id()) + " " + ControlKindName(control.Kind());
    // Indentation for the lines under a control.
    const std::string more = "       ";
    std::vector<std::string> below;
    switch (control.Kind()) {
        case ControlKind::CheckBox:
            // The reference casts rely on each kind being built as its matching class; otherwise
            // std::bad_cast is thrown.
            line += dynamic_cast<const Button&>(control).IsChecked() ? " [x] " : " [ ] ";
            line += QuoteWord(control.Text());
            break;
        case ControlKind::RadioButton:
            line += dynamic_cast<const Button&>(control).IsChecked() ? " (o) " : " ( ) ";
            line += QuoteWord(control.Text());
            break;
        case ControlKind::Edit:
        case ControlKind::RichEdit: {
            const auto& edit = dynamic_cast<const Edit&>(control);
            // A password edit shows one * per byte of its text, never the text.
            line += " " + QuoteWord(edit.IsPassword() ? std::string(edit.Text().size(), '*')
                                                      : edit.Text());
            if (edit.IsReadOnly()) {
                line += " (read-only)";
            }
            if (edit.IsNumberOnly()) {
                line += " (digits)";
            }
            // Rich edits also list each link as a half-open byte range [start,end).
            if (const auto* rich = dynamic_cast<const RichEdit*>(&control)) {
                for (const CharRange& link : rich->Links()) {
                    line += " link[" + std::to_string(link.start) + "," + std::to_string(link.end) +
                            ")";
                }
            }
            break;
        }
        case ControlKind::ComboBox: {
            const auto& combo = dynamic_cast<const ComboBox&>(control);
            line += " " + QuoteWord(combo.Text());
            below.push_back(more +
                            "items: " + ItemList(combo.GetCount(), combo.GetCurSel(), [&](int i) {
                                return combo.GetLBText(i);
                            }));
            break;
        }
        case ControlKind::ListBox: {
            const auto& list = dynamic_cast<const ListBox&>(control);
            below.push_back(more +
                            "items: " + ItemList(list.GetCount(), list.GetCurSel(), [&](int i) {
                                return list.GetText(i);
                            }));
            break;
        }
        case ControlKind::Tab: {
            const auto& tabs = dynamic_cast<const TabControl&>(control);
            // Tabs fit on the main line; combo and list items go below it.
            line += " " + ItemList(tabs.GetItemCount(), tabs.GetCurSel(),
                                   [&](int i) { return tabs.GetItemText(i); });
            break;
        }
        case ControlKind::ListView: {
            const auto& view = dynamic_cast<const ListView&>(control);
            std::string columns;
            for (int c = 0; c < view.ColumnCount(); ++c) {
                columns += (c == 0 ? "" : " | ") + QuoteWord(view.Column(c).text);
            }
            line += " columns: " + (columns.empty() ? std::string("(none)") : columns);
            for (int row = 0; row < view.GetItemCount(); ++row) {
                std::string cells;
                // At least one cell per row, so a view with no columns still shows each item's
                // first text.
                for (int c = 0; c < std::max(1, view.ColumnCount()); ++c) {
                    cells += (c == 0 ? "" : " | ") + QuoteWord(view.GetItemText(row, c));
                }
                // A starred row number marks a selected row; the box appears only in views with
                // check boxes.
                const bool selected = view.GetItemState(row, LVIS_SELECTED) != 0;
                const std::string box = !view.HasCheckBoxes()     ? ""
                                        : view.GetCheckState(row) ? "[x] "
                                                                  : "[ ] ";
                below.push_back(more + "row " + std::to_string(row) + (selected ? "*" : "") + ": " +
                                box + cells);
            }
            break;
        }
        case ControlKind::TreeView:
            // The walk starts from item 0 as the parent, so its children make the top lines.
            RenderTree(dynamic_cast<const TreeView&>(control), 0, more, below);
            break;
        case ControlKind::ProgressBar: {
            const auto& bar = dynamic_cast<const ProgressBar&>(control);
            // Reads as "pos of lower..upper", e.g. "40 of 0..100".
            line += " " + std::to_string(bar.GetPos()) + " of " + std::to_string(bar.GetLower()) +
                    ".." + std::to_string(bar.GetUpper());
            break;
        }
        case ControlKind::Animation: {
            const auto& animation = dynamic_cast<const Animation&>(control);
            line +=
                animation.IsOpen() ? " " + std::to_string(animation.OpenedResource()) : " (none)";
            line += animation.IsPlaying() ? " playing" : "";
            break;
        }
        default:
            line += " " + QuoteWord(control.Text());
            break;
    }
    // Flags common to all kinds come last: right alignment for static text, then disabled and
    // focus.
    if (const auto* label = dynamic_cast<const StaticText*>(&control);
        label != nullptr && label->IsRightAligned()) {
        line += " (right)";
    }
    if (!control.IsEnabled()) {
        line += " (disabled)";
    }
    if (control.HasFocus()) {
        line += " (focus)";
    }
    lines.push_back(line);
    lines.insert(lines.end(), below.begin(), below.end());
}

}  // namespace

std::vector<std::string> RenderDialog(const Dialog& dialog) {
    std::vector<std::string> lines;
    bool first = true;
    for (const Dialog* part : dialog.VisibleParts()) {
        std::string heading = first ? "Dialog " : "Page ";
        heading += std::to_string(part->ResourceId()) + " " + QuoteWord(part->Text());
        // A disabled part is still listed with its controls, only marked.
        if (!part->IsEnabled()) {
            heading += " (disabled)";
        }
        lines.push_back(heading);
        for (const auto& control : part->Controls()) {
            // Hidden controls produce no line at all.
            if (control->IsVisible()) {
                RenderControl(*control, lines);
            }
        }
        first = false;
    }
    return lines;
}

}  // namespace harbrook::ui
