// How the advanced get dialog's option controls follow the user: the tag or
// branch to create, and the lines to switch to or merge from.
#include <map>
#include <string>

#include "dialogs/advanced_get_dialog.h"
#include "dialogs/advanced_get_lines.h"
#include "resources/advanced_get_dialog_template.h"
#include "ui/combo_box.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

// Any button state other than checked counts as a branch; the create list, the destination and
// OK's default-module checks all choose between tags and branches through this.
bool CAdvancedGetDialog::CreatesTag() const {
    return IsDlgButtonChecked(kAdvCreateTag) == ui::BST_CHECKED;
}

// Only the names (the keys) of the chosen kind go into the list, never their paths; the list is
// emptied first so a kind change never mixes tag and branch names.
void CAdvancedGetDialog::FillCreateNames() {
    auto& list = Item<ui::ComboBox>(kAdvName);
    list.ResetContent();
    for (const auto& [name, path] : CreatesTag() ? binding_.tagPaths : binding_.branchPaths) {
        list.AddString(name);
    }
}

// Ignored until ready_ is set; otherwise the list is refilled, the first name selected when there
// is one, and the destination rebuilt from it.
void CAdvancedGetDialog::OnCreateKind() {
    if (!ready_) return;
    FillCreateNames();
    auto& list = Item<ui::ComboBox>(kAdvName);
    if (list.GetCount() > 0) {
        list.SetCurSel(0);
    }
    FollowName();
}

// The destination is the chosen kind's default module, a slash and the name: module "tags" with
// name "v1" gives "tags/v1". While advanced copy is checked the destination is the user's own and
// is left alone.
void CAdvancedGetDialog::FollowName() {
    if (!ready_ || IsDlgButtonChecked(kAdvAdvancedCopy) == ui::BST_CHECKED) return;
    const std::string& module = CreatesTag() ? binding_.tags.path : binding_.branches.path;
    SetItemText(kAdvDestination, module + "/" + GetItemText(kAdvName));
}

// Unchecking puts the source back to the unified root at "HEAD" and rebuilds the destination;
// checking only enables the fields and keeps their contents for editing.
void CAdvancedGetDialog::OnAdvancedCopy() {
    if (!ready_) return;
    const bool advanced = IsDlgButtonChecked(kAdvAdvancedCopy) == ui::BST_CHECKED;
    EnableCopyFields(advanced);
    if (!advanced) {
        SetItemText(kAdvSource, binding_.unifiedRoot.path);
        SetItemText(kAdvSourceRevision, "HEAD");
        FollowName();
    }
}

void CAdvancedGetDialog::EnableCopyFields(bool enable) {
    for (const int id : {kAdvSource, kAdvSourceBrowse, kAdvSourceRevision, kAdvSourceRevisionPick,
                         kAdvDestination, kAdvDestinationBrowse}) {
        EnableItem(id, enable);
    }
}

// The line's radio choice as a number: 1 for tag, 2 for a typed path, 0 for branch, also when
// nothing is checked. FillNames, EnableLine and CopyStartToEnd use the same numbers.
int CAdvancedGetDialog::Kind(const ui::Dialog& dialog, const LineControls& line) {
    if (dialog.IsDlgButtonChecked(line.tag) == ui::BST_CHECKED) return 1;
    if (dialog.IsDlgButtonChecked(line.pathKind) == ui::BST_CHECKED) return 2;
    return 0;
}

void CAdvancedGetDialog::FillNames(const LineControls& line, int kind) {
    auto& list = Item<ui::ComboBox>(line.nameList);
    list.ResetContent();
    // A typed path (kind 2) has no names, so its list stays empty.
    if (kind == 2) return;
    for (const auto& [name, path] : kind == 1 ? binding_.tagPaths : binding_.branchPaths) {
        list.AddString(name);
    }
}

// The radios follow `enable` alone; when enabled, the path field and its browse button are live
// only for kind 2 and the name list only for the other kinds.
void CAdvancedGetDialog::EnableLine(const LineControls& line, int kind, bool enable) {
    for (const int radio : {line.branch, line.tag, line.pathKind}) {
        EnableItem(radio, enable);
    }
    EnableItem(line.path, enable && kind == 2);
    EnableItem(line.pathBrowse, enable && kind == 2);
    EnableItem(line.nameList, enable && kind != 2);
}

// After a kind change the first name is selected and its path written, so the path field keeps its
// old text only for kind 2 or an empty list.
void CAdvancedGetDialog::OnLineKind(const LineControls& line) {
    if (!ready_) return;
    const int kind = Kind(*this, line);
    FillNames(line, kind);
    EnableLine(line, kind, true);
    if (kind != 2) {
        auto& list = Item<ui::ComboBox>(line.nameList);
        if (list.GetCount() > 0) {
            list.SetCurSel(0);
            OnLineName(line);
        }
    }
    // Compares addresses: only the kStartLine object itself passes on its change to the end line.
    if (&line == &kStartLine) {
        OnStartChanged();
    }
}

void CAdvancedGetDialog::OnLineName(const LineControls& line) {
    if (!ready_) return;
    // A line of kind 2 looks its name up among the branches.
    const auto& paths = Kind(*this, line) == 1 ? binding_.tagPaths : binding_.branchPaths;
    const auto found = paths.find(GetItemText(line.nameList));
    // A name not in the map, such as one typed by hand, leaves the path as it was.
    if (found != paths.end()) {
        // The start path's change notification brings the end along.
        SetItemText(line.path, found->second);
    }
}

void CAdvancedGetDialog::OnStartChanged() {
    if (ready_ && IsDlgButtonChecked(kAdvStartIsEnd) == ui::BST_CHECKED) {
        CopyStartToEnd();
    }
}

// Checking copies the start line over and locks the end line; unchecking only re-enables the end
// line with the kind it now holds, so the copied values stay.
void CAdvancedGetDialog::OnStartIsEnd() {
    if (!ready_) return;
    const bool same = IsDlgButtonChecked(kAdvStartIsEnd) == ui::BST_CHECKED;
    if (same) {
        CopyStartToEnd();
    }
    EnableLine(kEndLine, Kind(*this, kEndLine), !same);
}

// The end's radios are set to the start's kind, its list is refilled for that kind and the start's
// name is looked up there by exact match; the path is copied as text.
void CAdvancedGetDialog::CopyStartToEnd() {
    const int kind = Kind(*this, kStartLine);
    CheckDlgButton(kEndLine.branch, kind == 0 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    CheckDlgButton(kEndLine.tag, kind == 1 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    CheckDlgButton(kEndLine.pathKind, kind == 2 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    FillNames(kEndLine, kind);
    auto& end = Item<ui::ComboBox>(kEndLine.nameList);
    const std::string name = GetItemText(kStartLine.nameList);
    // An empty start name clears the end's selection instead of searching.
    end.SetCurSel(name.empty() ? -1 : end.FindStringExact(-1, name));
    SetItemText(kEndLine.path, GetItemText(kStartLine.path));
    if (IsDlgButtonChecked(kAdvStartIsEnd) == ui::BST_CHECKED) {
        EnableLine(kEndLine, kind, false);
    }
}

}  // namespace harbrook::dialogs
