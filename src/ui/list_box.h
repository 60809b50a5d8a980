#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/control.h"
#include "ui/string_items.h"

namespace harbrook::ui {

// A single-selection list box; LBS_SORT keeps the items in order ignoring
// case. Setters notify nobody; UserSelect is a click on an item.
class ListBox : public Control {
  public:
    ListBox() : Control(ControlKind::ListBox) {}

    int AddString(std::string_view text);
    // index -1 appends.
    int InsertString(int index, std::string_view text);
    bool DeleteString(int index);
    void ResetContent();
    int GetCount() const { return items_.Count(); }
    std::string GetText(int index) const;
    bool SetItemData(int index, uintptr_t data);
    uintptr_t GetItemData(int index) const;
    int GetCurSel() const { return items_.Selection(); }
    // -1 clears; answers the index or -1.
    int SetCurSel(int index);
    // Ignoring case, from the item after `startAfter` (-1: the top), wrapping.
    int FindStringExact(int startAfter, std::string_view text) const;

    // Selects the item and tells the parent LBN_SELCHANGE; false when out of
    // range.
    bool UserSelect(int index);

  private:
    StringItems items_;
};

}  // namespace harbrook::ui
