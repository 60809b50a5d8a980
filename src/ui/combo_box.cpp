#include "ui/combo_box.h"

#include "platform/text_case.h"
#include "ui/styles.h"

namespace harbrook::ui {

ComboBox::Variant ComboBox::GetVariant() const {
    switch (Style() & CBS_KINDMASK) {
        case CBS_SIMPLE:
            return Variant::Simple;
        case CBS_DROPDOWN:
            return Variant::DropDown;
        default:
            return Variant::DropDownList;
    }
}

void ComboBox::OnCreated() {
    // A drop-down list shows only its items: a resource text has no place.
    if (!IsEditable()) {
        Window::SetText("");
    }
}

int ComboBox::AddString(std::string_view text) {
    if ((Style() & CBS_SORT) == 0) {
        return InsertString(-1, text);
    }
    const platform::LessIgnoringCase less;
    int index = 0;
    while (index < GetCount() && !less(text, items_[static_cast<size_t>(index)].text)) {
        ++index;
    }
    return InsertString(index, text);
}

int ComboBox::InsertString(int index, std::string_view text) {
    if (index < 0 || index > GetCount()) {
        index = GetCount();
    }
    items_.insert(items_.begin() + index, Item{std::string(text), 0});
    if (selection_ >= index) {
        ++selection_;
    }
    return index;
}

bool ComboBox::DeleteString(int index) {
    if (index < 0 || index >= GetCount()) {
        return false;
    }
    items_.erase(items_.begin() + index);
    if (selection_ == index) {
        selection_ = -1;
        if (!IsEditable()) {
            Window::SetText("");
        }
    } else if (selection_ > index) {
        --selection_;
    }
    return true;
}

void ComboBox::ResetContent() {
    items_.clear();
    selection_ = -1;
    Window::SetText("");
}

std::string ComboBox::GetLBText(int index) const {
    if (index < 0 || index >= GetCount()) {
        return {};
    }
    return items_[static_cast<size_t>(index)].text;
}

bool ComboBox::SetItemData(int index, uintptr_t data) {
    if (index < 0 || index >= GetCount()) {
        return false;
    }
    items_[static_cast<size_t>(index)].data = data;
    return true;
}

uintptr_t ComboBox::GetItemData(int index) const {
    if (index < 0 || index >= GetCount()) {
        return 0;
    }
    return items_[static_cast<size_t>(index)].data;
}

int ComboBox::SetCurSel(int index) {
    if (index < 0 || index >= GetCount()) {
        selection_ = -1;
        Window::SetText("");
        return -1;
    }
    selection_ = index;
    Window::SetText(items_[static_cast<size_t>(index)].text);
    return index;
}

int ComboBox::Find(int startAfter, std::string_view text, bool exact) const {
    const int count = GetCount();
    if (count == 0) {
        return -1;
    }
    const int first = startAfter < 0 || startAfter >= count ? 0 : startAfter + 1;
    for (int step = 0; step < count; ++step) {
        const int index = (first + step) % count;
        const std::string& item = items_[static_cast<size_t>(index)].text;
        if (exact ? platform::EqualsIgnoringCase(item, text)
                  : item.size() >= text.size() &&
                        platform::EqualsIgnoringCase(std::string_view(item).substr(0, text.size()),
                                                     text)) {
            return index;
        }
    }
    return -1;
}

int ComboBox::FindStringExact(int startAfter, std::string_view text) const {
    return Find(startAfter, text, true);
}

int ComboBox::FindString(int startAfter, std::string_view prefix) const {
    return Find(startAfter, prefix, false);
}

int ComboBox::SelectString(int startAfter, std::string_view prefix) {
    const int index = FindString(startAfter, prefix);
    return index < 0 ? -1 : SetCurSel(index);
}

void ComboBox::SetText(std::string_view text) {
    if (IsEditable()) {
        Window::SetText(text);
        return;
    }
    const int index = FindStringExact(-1, text);
    if (index >= 0) {
        SetCurSel(index);
    }
}

void ComboBox::UserType(std::string_view text) {
    SetFocus();
    std::string typed(text);
    if (limit_ != 0 && typed.size() > limit_) {
        size_t cut = limit_;
        while (cut > 0 && (static_cast<unsigned char>(typed[cut]) & 0xC0u) == 0x80u) {
            --cut;  // never inside a UTF-8 sequence
        }
        typed.resize(cut);
    }
    Window::SetText(typed);
    selection_ = -1;
    NotifyCommand(CBN_EDITUPDATE);
    NotifyCommand(CBN_EDITCHANGE);
}

bool ComboBox::UserSelect(int index) {
    SetFocus();
    const bool dropsDown = GetVariant() != Variant::Simple;
    if (dropsDown) {
        NotifyCommand(CBN_DROPDOWN);
    }
    if (index < 0 || index >= GetCount()) {
        if (dropsDown) {
            NotifyCommand(CBN_SELENDCANCEL);
            NotifyCommand(CBN_CLOSEUP);
        }
        return false;
    }
    SetCurSel(index);
    NotifyCommand(CBN_SELCHANGE);
    NotifyCommand(CBN_SELENDOK);
    if (dropsDown) {
        NotifyCommand(CBN_CLOSEUP);
    }
    return true;
}

void ComboBox::UserDropDown() {
    SetFocus();
    if (GetVariant() == Variant::Simple) {
        return;
    }
    NotifyCommand(CBN_DROPDOWN);
    NotifyCommand(CBN_SELENDCANCEL);
    NotifyCommand(CBN_CLOSEUP);
}

void ComboBox::OnFocusChanged(bool gained) {
    NotifyCommand(gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

}  // namespace harbrook::ui
