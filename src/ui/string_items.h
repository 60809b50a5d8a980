#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace harbrook::ui {

// The items and the single selection that list boxes and combo boxes share:
// texts with a data word each, kept in order (sorted ignoring case when the
// control asks for it), and a selection that follows its item as others are
// inserted or deleted. Out-of-range indexes answer "none" rather than fail.
class StringItems {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Contains(int index) const { return index >= 0 && index < Count(); }

    // Answers the new item's index: at the end, or before the first item
    // that sorts after it when `sorted`.
    int Add(std::string_view text, bool sorted);
    // index -1 (or past the end) appends.
    int Insert(int index, std::string_view text);
    // False when out of range; the selection goes when its item goes.
    bool Delete(int index);
    void Clear();

    // Empty / 0 for an index out of range.
    std::string Text(int index) const;
    bool SetData(int index, uintptr_t data);
    uintptr_t Data(int index) const;

    int Selection() const { return selection_; }
    // -1 or an index out of range clears it; answers the selection.
    int Select(int index);

    // The first item after `startAfter` (-1: from the top), wrapping around,
    // equal to `text` (`exact`) or starting with it, ignoring case; -1 when
    // none.
    int Find(int startAfter, std::string_view text, bool exact) const;

  private:
    struct Item {
        std::string text;
        uintptr_t data = 0;
    };
    std::vector<Item> items_;
    int selection_ = -1;
};

}  // namespace harbrook::ui
