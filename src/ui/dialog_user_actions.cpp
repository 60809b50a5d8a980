// What a user can do to a dialog, as the toolkit carries it out.

#include <string>
#include <vector>

#include "platform/text_case.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/dialog.h"
#include "ui/edit.h"
#include "ui/list_box.h"
#include "ui/list_view.h"
#include "ui/message_loop.h"
#include "ui/rich_edit.h"
#include "ui/tab_control.h"
#include "ui/tree_view.h"
#include "ui/ui_errors.h"

namespace harbrook::ui {
namespace {

// Names a control as its kind word and id, e.g. "check box 1001", to start error messages.
std::string Describe(const Control& control) {
    return std::string(ControlKindName(control.Kind())) + " " + std::to_string(control.Id());
}

// Every refusal ends the action with a UserActionError naming the control, so no later step of it
// runs.
[[noreturn]] void Refuse(const Control& control, const std::string& why) {
    throw UserActionError(Describe(control) + " " + why);
}

template <class T>
T& As(Control& control, const char* action) {
    T* typed = dynamic_cast<T*>(&control);
    if (typed == nullptr) {
        Refuse(control, std::string("cannot take '") + action + "'");
    }
    return *typed;
}

// The first item whose text equals `text`, else one that equals it ignoring
// case; -1 when none.
template <class Texts>
int IndexOfText(int count, const Texts& textAt, std::string_view text) {
    // An exact match wins even when an earlier item matches only ignoring case: with items "abc"
    // and "ABC", looking for "ABC" gives 1.
    for (int i = 0; i < count; ++i) {
        if (textAt(i) == text) {
            return i;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (platform::EqualsIgnoringCase(textAt(i), text)) {
            return i;
        }
    }
    return -1;
}

}  // namespace

// Checks in order that the dialog is created, used on its owner thread, not ended, shown and
// enabled in its parents; the thread check throws std::logic_error, every other one
// UserActionError.
void Dialog::CheckUsable() const {
    const std::string name = "dialog " + std::to_string(template_.resourceId);
    if (!IsCreated()) {
        throw UserActionError(name + " is not open");
    }
    if (!OnOwnerThread()) {
        throw std::logic_error(name + " used from a thread that does not own it");
    }
    if (ended_) {
        throw UserActionError(name + " has ended");
    }
    if (!IsVisibleInParents()) {
        throw UserActionError(name + " is not shown");
    }
    if (!IsEnabledInParents()) {
        throw UserActionError(name + " is disabled");
    }
}

// Finds the control in the dialog or page that ActionTarget picks for `id`, and refuses it unless
// it is both visible and enabled in its parents, as a user could not reach it otherwise.
Control& Dialog::Reachable(int id) {
    Dialog& part = ActionTarget(id);
    Control* control = part.FindControl(id);
    if (control == nullptr) {
        throw UserActionError("dialog " + std::to_string(template_.resourceId) +
                              " has no control " + std::to_string(id));
    }
    if (!control->IsVisibleInParents()) {
        Refuse(*control, "is hidden");
    }
    if (!control->IsEnabledInParents()) {
        Refuse(*control, "is disabled");
    }
    return *control;
}

void Dialog::AfterUserStep() {
    const PumpOutcome pumped = PumpPendingMessages();
    if (pumped.quit) {
        // The thread's loop must see it too; a modal dialog ends on it.
        PostQuitMessage(pumped.exitCode);
        // Only a modal dialog that has not ended yet is ended, with IDCANCEL.
        if (modal_ && !ended_) {
            EndDialog(IDCANCEL);
        }
    }
}

void Dialog::UserClick(Control& control) {
    auto& button = As<Button>(control, "click");
    // A group box passes the Button cast but is refused.
    if (button.Kind() == ControlKind::GroupBox) {
        Refuse(control, "cannot be clicked");
    }
    // Before an automatic radio button takes the click, every other automatic radio in its group
    // is unchecked; non-automatic ones keep their state, and a button whose parent is not a Dialog
    // has no group to clear.
    if (button.Kind() == ControlKind::RadioButton && button.IsAutomatic()) {
        // The group is the one of the dialog (or page) the button lives in.
        auto* home = dynamic_cast<Dialog*>(button.Parent());
        for (Control* other :
             home == nullptr ? std::vector<Control*>() : home->RadioGroup(button)) {
            auto* radio = dynamic_cast<Button*>(other);
            if (radio != nullptr && radio != &button && radio->IsAutomatic()) {
                radio->SetCheck(BST_UNCHECKED);
            }
        }
    }
    button.UserClick();
}

void Dialog::Click(int id) {
    UserStep([&] { UserClick(Reachable(id)); });
}

void Dialog::Type(int id, std::string_view text) {
    UserStep([&] {
        Control& control = Reachable(id);
        // An editable combo box takes the text in its edit field, a non-editable one is refused;
        // any other control must be an Edit that is not read-only.
        if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
            if (!combo->IsEditable()) {
                Refuse(control, "has no text to type into");
            }
            combo->UserType(text);
            return;
        }
        auto& edit = As<Edit>(control, "type");
        if (edit.IsReadOnly()) {
            Refuse(control, "is read-only");
        }
        edit.UserType(text);
    });
}

void Dialog::Select(int id, int index) {
    UserStep([&] {
        Control& control = Reachable(id);
        bool done = false;
        // Each item control reports whether `index` exists; a list view takes it as a plain, not
        // Ctrl, row click, the same as ClickRow.
        if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
            done = combo->UserSelect(index);
        } else if (auto* list = dynamic_cast<ListBox*>(&control)) {
            done = list->UserSelect(index);
        } else if (auto* tabs = dynamic_cast<TabControl*>(&control)) {
            done = tabs->UserSelect(index);
        } else if (auto* rows = dynamic_cast<ListView*>(&control)) {
            done = rows->UserClickRow(index, false);
        } else {
            Refuse(control, "has no items to select");
        }
        if (!done) {
            Refuse(control, "has no item " + std::to_string(index));
        }
    });
}

void Dialog::Choose(int id, std::string_view itemText) {
    // The item is found by text before any step runs, and the selection itself is the step Select
    // takes, so Choose acts as Select with the found index. List views are refused here though
    // Select takes them.
    CheckUsable();
    int index = -1;
    Control& control = Reachable(id);
    if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
        index = IndexOfText(
            combo->GetCount(), [&](int i) { return combo->GetLBText(i); }, itemText);
    } else if (auto* list = dynamic_cast<ListBox*>(&control)) {
        index = IndexOfText(
            list->GetCount(), [&](int i) { return list->GetText(i); }, itemText);
    } else if (auto* tabs = dynamic_cast<TabControl*>(&control)) {
        index = IndexOfText(
            tabs->GetItemCount(), [&](int i) { return tabs->GetItemText(i); }, itemText);
    } else {
        Refuse(control, "has no items to choose from");
    }
    if (index < 0) {
        Refuse(control, "has no item \"" + std::string(itemText) + "\"");
    }
    Select(id, index);
}

void Dialog::Tick(int id, bool checked) {
    UserStep([&] {
        Control& control = Reachable(id);
        auto& button = As<Button>(control, "tick");
        if (!button.IsCheckable()) {
            Refuse(control, "has no check mark");
        }
        // A radio button can only be set: ticking clicks it when unchecked, asking to clear it is
        // refused, and an already checked one is left alone.
        if (button.Kind() == ControlKind::RadioButton) {
            if (!checked) {
                Refuse(control, "cannot be cleared by a click");
            }
            if (!button.IsChecked()) {
                UserClick(button);
            }
            return;
        }
        // A check box is clicked only when its state differs, so ticking twice does not toggle it
        // back.
        if (button.IsChecked() != checked) {
            UserClick(button);
        }
    });
}

void Dialog::DropDown(int id) {
    UserStep([&] { As<ComboBox>(Reachable(id), "drop down").UserDropDown(); });
}

void Dialog::ClickRow(int id, int row) {
    UserStep([&] {
        Control& control = Reachable(id);
        if (!As<ListView>(control, "click a row").UserClickRow(row, false)) {
            Refuse(control, "has no row " + std::to_string(row));
        }
    });
}

void Dialog::CtrlClickRow(int id, int row) {
    UserStep([&] {
        Control& control = Reachable(id);
        if (!As<ListView>(control, "click a row").UserClickRow(row, true)) {
            Refuse(control, "has no row " + std::to_string(row));
        }
    });
}

void Dialog::SelectRows(int id, const std::vector<int>& rows) {
    // The first row replaces the selection and each later one is added as by Ctrl-click; each is
    // its own step, so a refusal midway leaves the earlier rows selected. An empty list does
    // nothing.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == 0) {
            ClickRow(id, rows[i]);
        } else {
            CtrlClickRow(id, rows[i]);
        }
    }
}

void Dialog::TickRow(int id, int row, bool checked) {
    UserStep([&] {
        Control& control = Reachable(id);
        auto& view = As<ListView>(control, "tick a row");
        // The range is checked here so that UserTickRow returning false means only that the view
        // lacks check boxes.
        if (row < 0 || row >= view.GetItemCount()) {
            Refuse(control, "has no row " + std::to_string(row));
        }
        if (!view.UserTickRow(row, checked)) {
            Refuse(control, "has no check boxes");
        }
    });
}

void Dialog::ClickTreeItem(int id, TreeItem item) {
    UserStep([&] {
        Control& control = Reachable(id);
        auto& tree = As<TreeView>(control, "click an item");
        // Item handles are checked against the tree before use.
        if (!tree.Exists(item)) {
            Refuse(control, "has no such item");
        }
        tree.UserClick(item);
    });
}

void Dialog::ExpandTreeItem(int id, TreeItem item, bool expand) {
    UserStep([&] {
        Control& control = Reachable(id);
        auto& tree = As<TreeView>(control, "expand an item");
        if (!tree.Exists(item)) {
            Refuse(control, "has no such item");
        }
        tree.UserExpand(item, expand);
    });
}

void Dialog::TickTreeItem(int id, TreeItem item, bool checked) {
    UserStep([&] {
        Control& control = Reachable(id);
        auto& tree = As<TreeView>(control, "tick an item");
        if (!tree.Exists(item)) {
            Refuse(control, "has no such item");
        }
        // A false result here means the tree has no check boxes, since the item's existence was
        // checked above.
        if (!tree.UserTick(item, checked)) {
            Refuse(control, "has no check boxes");
        }
    });
}

void Dialog::ClickLink(int id, int position) {
    UserStep([&] {
        Control& control = Reachable(id);
        if (!As<RichEdit>(control, "click a link").UserClickLink(position)) {
            Refuse(control, "has no link at " + std::to_string(position));
        }
    });
}

// Sends BN_CLICKED for the default button id to the dialog's command handling even when no control
// has that id (handle 0); a present but hidden or disabled default button makes Enter do nothing.
void Dialog::PressEnter() {
    UserStep([&] {
        const int id = DefaultButtonId();
        const Control* button = FindControl(id);
        if (button != nullptr && (!button->IsVisibleInParents() || !button->IsEnabledInParents())) {
            return;
        }
        OnChildCommand(id, BN_CLICKED, button == nullptr ? 0 : button->Handle());
    });
}

// Escape acts as IDCANCEL whether or not a cancel button exists, and only a disabled one stops it;
// unlike Enter, visibility is not checked and only the control's own enabled state counts.
void Dialog::PressEscape() {
    UserStep([&] {
        const Control* cancel = FindControl(IDCANCEL);
        if (cancel != nullptr && !cancel->IsEnabled()) {
            return;
        }
        OnChildCommand(IDCANCEL, BN_CLICKED, cancel == nullptr ? 0 : cancel->Handle());
    });
}

void Dialog::Close() {
    UserStep([&] { OnClose(); });
}

// Always refuses in Dialog; the page index is unused.
void Dialog::SelectPage(int) {
    throw UserActionError("dialog " + std::to_string(template_.resourceId) +
                          " is not a property sheet");
}

}  // namespace harbrook::ui
