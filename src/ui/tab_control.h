#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace harbrook::ui {

// A strip of tabs. SetCurSel by code notifies nobody; a user's click on
// another tab tells TCN_SELCHANGING (refusable) and TCN_SELCHANGE.
class TabControl : public Control {
  public:
    TabControl() : Control(ControlKind::Tab) {}

    // index past the end appends; answers the tab's index.
    int InsertItem(int index, std::string_view text);
    bool DeleteItem(int index);
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(tabs_.size()); }
    std::string GetItemText(int index) const;
    int GetCurSel() const { return selection_; }
    // Answers the tab selected before, -1 when `index` is out of range.
    int SetCurSel(int index);

    // False when the tab does not exist; clicking the current tab does nothing.
    bool UserSelect(int index);

  private:
    std::vector<std::string> tabs_;
    int selection_ = -1;
};

}  // namespace harbrook::ui
