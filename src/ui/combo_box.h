#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/string_items.h"

namespace harbrook::ui {

// A combo box: a drop-down list (the default), a drop-down with an editable
// text (CBS_DROPDOWN) or a simple one (CBS_SIMPLE); CBS_SORT keeps the items
// in order ignoring case. The window text is the edit text, or the chosen
// item's text for a drop-down list.
//
// Setters notify nobody. What a user does is UserType, UserSelect and
// UserDropDown.
class ComboBox : public Control {
  public:
    ComboBox() : Control(ControlKind::ComboBox) {}

    enum class Variant { Simple, DropDown, DropDownList };
    Variant GetVariant() const;
    bool IsEditable() const { return GetVariant() != Variant::DropDownList; }

    // Answer the new item's index.
    int AddString(std::string_view text);
    // index -1 appends.
    int InsertString(int index, std::string_view text);
    bool DeleteString(int index);
    // Empties the list and the edit text.
    void ResetContent();
    int GetCount() const { return items_.Count(); }
    // Empty for an index out of range.
    std::string GetLBText(int index) const;
    bool SetItemData(int index, uintptr_t data);
    uintptr_t GetItemData(int index) const;

    // -1 for none.
    int GetCurSel() const { return items_.Selection(); }
    // Selects and shows the item (-1 clears both); answers the index, -1 when
    // out of range.
    int SetCurSel(int index);
    // The first item after `startAfter` (-1: from the top), wrapping around,
    // equal to `text` / starting with it, ignoring case; -1 when none.
    int FindStringExact(int startAfter, std::string_view text) const;
    int FindString(int startAfter, std::string_view prefix) const;
    // FindString, then SetCurSel.
    int SelectString(int startAfter, std::string_view prefix);

    // The edit text; on a drop-down list, selects the item with that text.
    void SetText(std::string_view text) override;
    void LimitText(size_t limit) { limit_ = limit; }
    size_t GetLimitText() const { return limit_; }

    // Typing into the edit part: CBN_EDITUPDATE and CBN_EDITCHANGE; the
    // typed text is no longer the chosen item, so the selection goes.
    void UserType(std::string_view text);
    // Picking item `index` from the list with the mouse: CBN_DROPDOWN (a
    // handler may refill the list), then the selection, CBN_SELCHANGE,
    // CBN_SELENDOK and CBN_CLOSEUP. The edit text shows the item before
    // CBN_SELCHANGE. False when the index is not in the list once dropped.
    bool UserSelect(int index);
    // Opening the list and closing it without a choice.
    void UserDropDown();

  protected:
    void OnCreated() override;
    void OnFocusChanged(bool gained) override;

  private:
    StringItems items_;
    size_t limit_ = 0;
};

}  // namespace harbrook::ui
