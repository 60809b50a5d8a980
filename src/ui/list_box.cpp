#include "ui/list_box.h"

#include "platform/text_case.h"
#include "ui/styles.h"

namespace harbrook::ui {

int ListBox::AddString(std::string_view text) {
    if ((Style() & LBS_SORT) == 0) {
        return InsertString(-1, text);
    }
    const platform::LessIgnoringCase less;
    int index = 0;
    while (index < GetCount() && !less(text, items_[static_cast<size_t>(index)].text)) {
        ++index;
    }
    return InsertString(index, text);
}

int ListBox::InsertString(int index, std::string_view text) {
    if (index < 0 || index > GetCount()) {
        index = GetCount();
    }
    items_.insert(items_.begin() + index, Item{std::string(text), 0});
    if (selection_ >= index) {
        ++selection_;
    }
    return index;
}

bool ListBox::DeleteString(int index) {
    if (index < 0 || index >= GetCount()) {
        return false;
    }
    items_.erase(items_.begin() + index);
    if (selection_ == index) {
        selection_ = -1;
    } else if (selection_ > index) {
        --selection_;
    }
    return true;
}

void ListBox::ResetContent() {
    items_.clear();
    selection_ = -1;
}

std::string ListBox::GetText(int index) const {
    if (index < 0 || index >= GetCount()) {
        return {};
    }
    return items_[static_cast<size_t>(index)].text;
}

bool ListBox::SetItemData(int index, uintptr_t data) {
    if (index < 0 || index >= GetCount()) {
        return false;
    }
    items_[static_cast<size_t>(index)].data = data;
    return true;
}

uintptr_t ListBox::GetItemData(int index) const {
    if (index < 0 || index >= GetCount()) {
        return 0;
    }
    return items_[static_cast<size_t>(index)].data;
}

int ListBox::SetCurSel(int index) {
    selection_ = index >= 0 && index < GetCount() ? index : -1;
    return selection_;
}

int ListBox::FindStringExact(int startAfter, std::string_view text) const {
    const int count = GetCount();
    const int first = startAfter < 0 || startAfter >= count ? 0 : startAfter + 1;
    for (int step = 0; step < count; ++step) {
        const int index = (first + step) % count;
        if (platform::EqualsIgnoringCase(items_[static_cast<size_t>(index)].text, text)) {
            return index;
        }
    }
    return -1;
}

bool ListBox::UserSelect(int index) {
    if (index < 0 || index >= GetCount()) {
        return false;
    }
    SetFocus();
    selection_ = index;
    NotifyCommand(LBN_SELCHANGE);
    return true;
}

}  // namespace harbrook::ui
