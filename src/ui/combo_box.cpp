/*
 * Acts as a combo box whose items live in a StringItems list and whose window text is the edit
 * text. Setters change items, selection and text quietly. The User* methods act as a user would:
 * they move the focus and send the CBN_ notifications in order.
 */
#include "ui/combo_box.h"

#include "ui/styles.h"

namespace harbrook::ui {

ComboBox::Variant ComboBox::GetVariant() const {
    // Styles that are neither simple nor drop-down, including none, read as a drop-down list.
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
    return items_.Add(text, (Style() & CBS_SORT) != 0);
}

int ComboBox::InsertString(int index, std::string_view text) {
    return items_.Insert(index, text);
}

bool ComboBox::DeleteString(int index) {
    // Checked before deleting, since deletion may move the selection.
    const bool selected = index == items_.Selection();
    if (!items_.Delete(index)) {
        return false;
    }
    // A drop-down list that loses its chosen item has nothing to show; an editable box keeps what
    // was typed.
    if (selected && !IsEditable()) {
        Window::SetText("");
    }
    return true;
}

void ComboBox::ResetContent() {
    items_.Clear();
    Window::SetText("");
}

std::string ComboBox::GetLBText(int index) const {
    return items_.Text(index);
}

bool ComboBox::SetItemData(int index, uintptr_t data) {
    return items_.SetData(index, data);
}

uintptr_t ComboBox::GetItemData(int index) const {
    return items_.Data(index);
}

int ComboBox::SetCurSel(int index) {
    const int selection = items_.Select(index);
    // An index out of range yields -1 and empty text, so the shown text is cleared too.
    Window::SetText(items_.Text(selection));
    return selection;
}

int ComboBox::FindStringExact(int startAfter, std::string_view text) const {
    return items_.Find(startAfter, text, /*exact=*/true);
}

int ComboBox::FindString(int startAfter, std::string_view prefix) const {
    return items_.Find(startAfter, prefix, /*exact=*/false);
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
    // A drop-down list can only show an item, so text matching none is ignored and the old
    // selection stays.
    const int index = FindStringExact(-1, text);
    if (index >= 0) {
        SetCurSel(index);
    }
}

void ComboBox::UserType(std::string_view text) {
    SetFocus();
    std::string typed(text);
    // Limit 0 means no limit. With limit 3, "abé" (a, b, then a two-byte é) would be cut inside é,
    // so the cut steps back to 2 and leaves "ab".
    if (limit_ != 0 && typed.size() > limit_) {
        size_t cut = limit_;
        while (cut > 0 && (static_cast<unsigned char>(typed[cut]) & 0xC0u) == 0x80u) {
            --cut;  // never inside a UTF-8 sequence
        }
        typed.resize(cut);
    }
    Window::SetText(typed);
    // Clears the selection directly rather than through SetCurSel, which would replace the text
    // just typed.
    items_.Select(-1);
    NotifyCommand(CBN_EDITUPDATE);
    NotifyCommand(CBN_EDITCHANGE);
}

bool ComboBox::UserSelect(int index) {
    SetFocus();
    const bool dropsDown = GetVariant() != Variant::Simple;
    if (dropsDown) {
        NotifyCommand(CBN_DROPDOWN);
    }
    // Checked after CBN_DROPDOWN because its handler may have refilled the list.
    if (!items_.Contains(index)) {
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
    // A simple box never drops down, so only the focus moves.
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
