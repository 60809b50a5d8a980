/*
 * Forwards each list box operation to its StringItems store; the control itself adds only the sort
 * flag read from its style and the user-click path, which focuses, selects and then notifies the
 * parent.
 */
#include "ui/list_box.h"

#include "ui/styles.h"

namespace harbrook::ui {

int ListBox::AddString(std::string_view text) {
    // The sort flag is read at each add, so a style change affects only later additions.
    return items_.Add(text, (Style() & LBS_SORT) != 0);
}

int ListBox::InsertString(int index, std::string_view text) {
    return items_.Insert(index, text);
}

bool ListBox::DeleteString(int index) {
    return items_.Delete(index);
}

void ListBox::ResetContent() {
    items_.Clear();
}

std::string ListBox::GetText(int index) const {
    return items_.Text(index);
}

bool ListBox::SetItemData(int index, uintptr_t data) {
    return items_.SetData(index, data);
}

uintptr_t ListBox::GetItemData(int index) const {
    return items_.Data(index);
}

int ListBox::SetCurSel(int index) {
    return items_.Select(index);
}

int ListBox::FindStringExact(int startAfter, std::string_view text) const {
    return items_.Find(startAfter, text, /*exact=*/true);
}

bool ListBox::UserSelect(int index) {
    // Tested before focusing, so an out-of-range click changes nothing and sends nothing.
    if (!items_.Contains(index)) {
        return false;
    }
    SetFocus();
    // Selection comes before the notification, so an LBN_SELCHANGE handler already reads the new
    // index from GetCurSel.
    items_.Select(index);
    NotifyCommand(LBN_SELCHANGE);
    return true;
}

}  // namespace harbrook::ui
