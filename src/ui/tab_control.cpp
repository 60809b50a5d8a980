/*
 * Holds the tab captions in a vector with a selected index. SetCurSel changes that index silently,
 * while UserSelect acts like a click: it takes the focus and lets the parent refuse the change
 * before announcing it.
 */
#include "ui/tab_control.h"

namespace harbrook::ui {

int TabControl::InsertItem(int index, std::string_view text) {
    if (index < 0 || index > GetItemCount()) {
        index = GetItemCount();
    }
    tabs_.insert(tabs_.begin() + index, std::string(text));
    // With no selection, index 0 becomes selected whatever the insert position; otherwise an
    // insert at or before the selected tab shifts the selection one on, so it stays on the same
    // tab.
    if (selection_ < 0) {
        selection_ = 0;
    } else if (selection_ >= index && GetItemCount() > 1) {
        ++selection_;
    }
    return index;
}

bool TabControl::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount()) {
        return false;
    }
    tabs_.erase(tabs_.begin() + index);
    if (selection_ == index) {
        selection_ = -1;
    } else if (selection_ > index) {
        --selection_;
    }
    return true;
}

void TabControl::DeleteAllItems() {
    tabs_.clear();
    selection_ = -1;
}

std::string TabControl::GetItemText(int index) const {
    if (index < 0 || index >= GetItemCount()) {
        return {};
    }
    return tabs_[static_cast<size_t>(index)];
}

int TabControl::SetCurSel(int index) {
    if (index < 0 || index >= GetItemCount()) {
        return -1;
    }
    // The old selection is answered even when it was -1, so -1 from here can also mean that no tab
    // had been selected.
    const int before = selection_;
    selection_ = index;
    return before;
}

bool TabControl::UserSelect(int index) {
    if (index < 0 || index >= GetItemCount()) {
        return false;
    }
    SetFocus();
    if (index == selection_) {
        return true;
    }
    Notification notification;
    // A nonzero answer to TCN_SELCHANGING keeps the old tab, but the call still answers true
    // because the tab exists.
    if (NotifyParent(TCN_SELCHANGING, notification) != 0) {
        return true;
    }
    selection_ = index;
    NotifyParent(TCN_SELCHANGE, notification);
    return true;
}

}  // namespace harbrook::ui
