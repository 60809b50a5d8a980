/*
 * Keeps the report-mode list as vectors of columns and rows, each row holding its sub-item texts,
 * item data and a state word. Every state change funnels through ChangeState, which asks the
 * parent with LVN_ITEMCHANGING and reports with LVN_ITEMCHANGED; SetItemState, the check-box
 * methods and the user-click paths only compute a new state word and pass it there. Because parent
 * handlers run in between, loops re-read GetItemCount on each step and rows are re-checked after
 * notifications.
 */
#include "ui/list_view.h"

#include "ui/styles.h"

namespace harbrook::ui {
namespace {

// State image of a check box: 1 unchecked, 2 checked.
uint32_t CheckStateImage(bool checked) {
    // The state image index sits in the state word shifted left by 12 bits, inside
    // LVIS_STATEIMAGEMASK.
    return checked ? 0x2000u : 0x1000u;
}

}  // namespace

int ListView::InsertColumn(int index, std::string_view text, int width, int format) {
    // Any out-of-range index, negative or past the end, appends: with three columns, index 7
    // becomes 3.
    if (index < 0 || index > ColumnCount()) {
        index = ColumnCount();
    }
    columns_.insert(columns_.begin() + index, ListColumn{std::string(text), width, format});
    return index;
}

bool ListView::DeleteColumn(int index) {
    if (index < 0 || index >= ColumnCount()) {
        return false;
    }
    columns_.erase(columns_.begin() + index);
    for (Row& row : rows_) {
        // A row holds texts only up to the last column set, so a shorter row has nothing to
        // remove.
        if (static_cast<int>(row.texts.size()) > index) {
            row.texts.erase(row.texts.begin() + index);
        }
    }
    return true;
}

bool ListView::SetColumnWidth(int index, int width) {
    if (index < 0 || index >= ColumnCount()) {
        return false;
    }
    columns_[static_cast<size_t>(index)].width = width;
    return true;
}

int ListView::InsertItem(int index, std::string_view text) {
    // Every negative index appends, not just -1.
    if (index < 0 || index > GetItemCount()) {
        index = GetItemCount();
    }
    Row row;
    // Column 0 is the item text; further sub-items grow on demand in SetItemText.
    row.texts.emplace_back(text);
    if (HasCheckBoxes()) {
        // Without check boxes the state starts at 0: not selected, not focused, no state image.
        row.state = CheckStateImage(false);
    }
    rows_.insert(rows_.begin() + index, std::move(row));
    return index;
}

bool ListView::SetItemText(int row, int column, std::string_view text) {
    if (row < 0 || row >= GetItemCount() || column < 0) {
        return false;
    }
    auto& texts = rows_[static_cast<size_t>(row)].texts;
    // Setting column 4 on a row with one text grows it to five, the gap filled with empty strings.
    if (static_cast<int>(texts.size()) <= column) {
        texts.resize(static_cast<size_t>(column) + 1);
    }
    texts[static_cast<size_t>(column)] = text;
    return true;
}

std::string ListView::GetItemText(int row, int column) const {
    if (row < 0 || row >= GetItemCount() || column < 0) {
        return {};
    }
    const auto& texts = rows_[static_cast<size_t>(row)].texts;
    return column < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(column)]
                                                   : std::string();
}

bool ListView::DeleteItem(int row) {
    if (row < 0 || row >= GetItemCount()) {
        return false;
    }
    rows_.erase(rows_.begin() + row);
    return true;
}

void ListView::DeleteAllItems() {
    rows_.clear();
}

bool ListView::SetItemData(int row, uintptr_t data) {
    if (row < 0 || row >= GetItemCount()) {
        return false;
    }
    rows_[static_cast<size_t>(row)].data = data;
    return true;
}

uintptr_t ListView::GetItemData(int row) const {
    if (row < 0 || row >= GetItemCount()) {
        return 0;
    }
    return rows_[static_cast<size_t>(row)].data;
}

uint32_t ListView::GetItemState(int row, uint32_t mask) const {
    if (row < 0 || row >= GetItemCount()) {
        return 0;
    }
    return rows_[static_cast<size_t>(row)].state & mask;
}

bool ListView::ChangeState(int row, uint32_t newState) {
    Row& entry = rows_[static_cast<size_t>(row)];
    // An unchanged state succeeds without notifying the parent.
    if (entry.state == newState) {
        return true;
    }
    Notification notification;
    notification.item = row;
    notification.oldState = entry.state;
    notification.newState = newState;
    notification.changed = LVIF_STATE;
    notification.treeItem = 0;
    // The same notification goes with both messages, so LVN_ITEMCHANGED carries the old and new
    // states the parent was asked about.
    if (NotifyParent(LVN_ITEMCHANGING, notification) != 0) {
        return false;
    }
    // A handler may have emptied the list meanwhile.
    if (row >= GetItemCount()) {
        return false;
    }
    // Indexed again instead of through entry, because a handler that inserted rows may have
    // reallocated rows_ and left that reference dangling.
    rows_[static_cast<size_t>(row)].state = newState;
    // The LVN_ITEMCHANGED result is ignored; the change is already made.
    NotifyParent(LVN_ITEMCHANGED, notification);
    return true;
}

bool ListView::SetItemState(int row, uint32_t state, uint32_t mask) {
    if (row < -1 || row >= GetItemCount()) {
        return false;
    }
    // Row -1 applies the same masked change to each row; `&& all` comes last so every row is still
    // tried after a refusal, and the result is true only when none refused.
    if (row == -1) {
        bool all = true;
        for (int i = 0; i < GetItemCount(); ++i) {
            const uint32_t old = rows_[static_cast<size_t>(i)].state;
            all = ChangeState(i, (old & ~mask) | (state & mask)) && all;
        }
        return all;
    }
    // Only the bits in mask change: old 0x3, state 0x1, mask 0x2 gives (0x3 & ~0x2) | (0x1 & 0x2)
    // = 0x1.
    const uint32_t wanted = (rows_[static_cast<size_t>(row)].state & ~mask) | (state & mask);
    // Only one row holds the focus, and only one the selection of a
    // single-selection list: the others give it up first.
    uint32_t exclusive = wanted & LVIS_FOCUSED;
    if (IsSingleSelection()) {
        exclusive |= wanted & LVIS_SELECTED;
    }
    // The other rows lose the flag before this row gains it, so the parent is never told of two
    // rows holding it at once.
    if (exclusive != 0) {
        for (int i = 0; i < GetItemCount(); ++i) {
            const uint32_t old = rows_[static_cast<size_t>(i)].state;
            if (i != row && (old & exclusive) != 0) {
                ChangeState(i, old & ~exclusive);
            }
        }
    }
    // Tested again because handlers of the other rows' changes may have deleted rows.
    return row < GetItemCount() && ChangeState(row, wanted);
}

int ListView::GetNextItem(int start, uint32_t flags) const {
    // A negative start searches from row 0; flags of 0 match every row, since any state masked by
    // 0 equals 0.
    for (int row = start < 0 ? 0 : start + 1; row < GetItemCount(); ++row) {
        if ((rows_[static_cast<size_t>(row)].state & flags) == flags) {
            return row;
        }
    }
    return -1;
}

int ListView::GetSelectedCount() const {
    int count = 0;
    for (const Row& row : rows_) {
        count += (row.state & LVIS_SELECTED) != 0 ? 1 : 0;
    }
    return count;
}

std::vector<int> ListView::SelectedRows() const {
    std::vector<int> selected;
    for (int row = 0; row < GetItemCount(); ++row) {
        if ((rows_[static_cast<size_t>(row)].state & LVIS_SELECTED) != 0) {
            selected.push_back(row);
        }
    }
    return selected;
}

bool ListView::IsSingleSelection() const {
    return (Style() & LVS_SINGLESEL) != 0;
}

void ListView::SetExtendedStyle(uint32_t style) {
    const bool had = HasCheckBoxes();
    extendedStyle_ = style;
    // Only a change of the check-box bit touches the rows; other style bits are just stored.
    if (had == HasCheckBoxes()) {
        return;
    }
    for (Row& row : rows_) {
        // Gaining check boxes puts image 1 on each row; losing them clears the state image bits;
        // selection and focus bits are kept either way.
        row.state = (row.state & ~LVIS_STATEIMAGEMASK) | (had ? 0u : CheckStateImage(false));
    }
}

bool ListView::HasCheckBoxes() const {
    return (extendedStyle_ & LVS_EX_CHECKBOXES) != 0;
}

bool ListView::GetCheckState(int row) const {
    // Comparing with image 2 makes a row with image 1 or no state image read as unchecked.
    return HasCheckBoxes() && GetItemState(row, LVIS_STATEIMAGEMASK) == CheckStateImage(true);
}

bool ListView::SetCheckState(int row, bool checked) {
    if (!HasCheckBoxes() || row < 0 || row >= GetItemCount()) {
        return false;
    }
    // Goes through SetItemState, so the parent can refuse through LVN_ITEMCHANGING and the false
    // comes back.
    return SetItemState(row, CheckStateImage(checked), LVIS_STATEIMAGEMASK);
}

bool ListView::UserTickRow(int row, bool checked) {
    if (!HasCheckBoxes() || row < 0 || row >= GetItemCount()) {
        return false;
    }
    // Focus moves first; a handler run by it may delete rows, so the row is tested again below.
    SetFocus();
    // The parent may refuse the change; the click still happened.
    if (row < GetItemCount()) {
        const uint32_t old = rows_[static_cast<size_t>(row)].state;
        ChangeState(row, (old & ~LVIS_STATEIMAGEMASK) | CheckStateImage(checked));
    }
    return true;
}

bool ListView::UserClickRow(int row, bool ctrl) {
    if (row < -1 || row >= GetItemCount()) {
        return false;
    }
    SetFocus();
    // Ctrl on a single-selection list, or on no row, falls back to a plain click.
    if (ctrl && !IsSingleSelection() && row >= 0) {
        const uint32_t old = rows_[static_cast<size_t>(row)].state;
        // XOR flips only the selection bit; the focus bit goes through SetItemState, which first
        // takes focus from every other row.
        SetItemState(row, (old ^ LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else {
        for (int i = 0; i < GetItemCount(); ++i) {
            const uint32_t old = rows_[static_cast<size_t>(i)].state;
            // A click on no row (-1) clears every row's selection and focus.
            if (i != row && (old & (LVIS_SELECTED | LVIS_FOCUSED)) != 0) {
                ChangeState(i, old & ~(LVIS_SELECTED | LVIS_FOCUSED));
            }
        }
        // Tested again because handlers run during the clearing loop may have removed rows.
        if (row >= 0 && row < GetItemCount()) {
            ChangeState(row, rows_[static_cast<size_t>(row)].state | LVIS_SELECTED | LVIS_FOCUSED);
        }
    }
    // NM_CLICK follows every accepted click, even on no row or after a refused change; only item
    // is set.
    Notification click;
    click.item = row;
    NotifyParent(NM_CLICK, click);
    return true;
}

}  // namespace harbrook::ui
