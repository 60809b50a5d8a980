#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace harbrook::ui {

struct ListColumn {
    std::string text;
    int width = 0;  // pixels
    int format = 0;
};

// A list view in report mode: columns with widths, rows with sub-item texts,
// item data and states (LVIS_SELECTED, LVIS_FOCUSED). Several rows may be
// selected unless the style has LVS_SINGLESEL.
//
// Every change of a row's state, by code or by the user, goes to the parent
// as LVN_ITEMCHANGING (a nonzero result refuses it) and LVN_ITEMCHANGED, as
// the toolkit does. Inserting and deleting rows notify nobody.
//
// With LVS_EX_CHECKBOXES each row has a check box, kept as the toolkit keeps
// it: state image 1 (unchecked) or 2 (checked) in LVIS_STATEIMAGEMASK, so a
// tick is a state change with the same notifications.
class ListView : public Control {
  public:
    ListView() : Control(ControlKind::ListView) {}

    int InsertColumn(int index, std::string_view text, int width, int format = 0);
    bool DeleteColumn(int index);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const ListColumn& Column(int index) const { return columns_.at(static_cast<size_t>(index)); }
    bool SetColumnWidth(int index, int width);

    // index 0 inserts at the top; past the end appends. Answers the row.
    int InsertItem(int index, std::string_view text);
    bool SetItemText(int row, int column, std::string_view text);
    std::string GetItemText(int row, int column) const;
    bool DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(rows_.size()); }
    bool SetItemData(int row, uintptr_t data);
    uintptr_t GetItemData(int row) const;

    uint32_t GetItemState(int row, uint32_t mask) const;
    // row -1 changes every row. Selecting a row of a single-selection list,
    // or focusing any row, takes that state from the others first.
    bool SetItemState(int row, uint32_t state, uint32_t mask);
    // The next row after `start` (-1: from the top) with all `flags`
    // (LVNI_SELECTED, LVNI_FOCUSED; LVNI_ALL for any); -1 when none.
    int GetNextItem(int start, uint32_t flags) const;
    int GetSelectedCount() const;
    std::vector<int> SelectedRows() const;
    bool IsSingleSelection() const;

    uint32_t GetExtendedStyle() const { return extendedStyle_; }
    // Giving LVS_EX_CHECKBOXES makes every row unchecked; taking it away
    // drops the check boxes. Neither notifies.
    void SetExtendedStyle(uint32_t style);

    bool HasCheckBoxes() const;
    // False for a row without a check box (or no such row).
    bool GetCheckState(int row) const;
    // False without check boxes, for no such row, or when refused.
    bool SetCheckState(int row, bool checked);

    // A click on a row (-1: on no row): the other rows lose selection and
    // focus, the row gets both, then NM_CLICK. With Ctrl in a multi-selection
    // list only the row's selection flips and the focus moves to it. False
    // when the row does not exist.
    bool UserClickRow(int row, bool ctrl);
    // The user clicked the row's check box so that it becomes `checked`; the
    // selection stays. False without check boxes or when the row does not
    // exist.
    bool UserTickRow(int row, bool checked);

  private:
    struct Row {
        std::vector<std::string> texts;
        uintptr_t data = 0;
        uint32_t state = 0;
    };
    // Changes one row's state with its notifications; false when refused.
    bool ChangeState(int row, uint32_t newState);

    std::vector<ListColumn> columns_;
    std::vector<Row> rows_;
    uint32_t extendedStyle_ = 0;
};

}  // namespace harbrook::ui
