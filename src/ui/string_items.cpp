/*
 * Keeps each item's text and data word in a vector, together with one selection index. Add finds a
 * case-insensitive sorted position and hands it to Insert. Insert and Delete shift the selection
 * so that it keeps pointing at the same item, or clear it when that item is deleted.
 */
#include "ui/string_items.h"

#include "platform/text_case.h"

namespace harbrook::ui {

int StringItems::Add(std::string_view text, bool sorted) {
    if (!sorted) {
        return Insert(-1, text);
    }
    // Steps past every item that does not sort after the new text, so equal texts go after the
    // existing ones: adding "b" to "A","B","c" stops at index 2.
    const platform::LessIgnoringCase less;
    int index = 0;
    while (index < Count() && !less(text, items_[static_cast<size_t>(index)].text)) {
        ++index;
    }
    return Insert(index, text);
}

int StringItems::Insert(int index, std::string_view text) {
    if (index < 0 || index > Count()) {
        index = Count();
    }
    items_.insert(items_.begin() + index, Item{std::string(text), 0});
    // An insert at or before the selected item pushes the selection down one, so with selection 2
    // an insert at 1 makes it 3; a selection of -1 is never moved, since the index here is never
    // negative.
    if (selection_ >= index) {
        ++selection_;
    }
    return index;
}

bool StringItems::Delete(int index) {
    if (!Contains(index)) {
        return false;
    }
    items_.erase(items_.begin() + index);
    // A selection after the deleted item moves up one to stay on its item: with selection 3,
    // deleting index 1 makes it 2.
    if (selection_ == index) {
        selection_ = -1;
    } else if (selection_ > index) {
        --selection_;
    }
    return true;
}

void StringItems::Clear() {
    items_.clear();
    selection_ = -1;
}

std::string StringItems::Text(int index) const {
    return Contains(index) ? items_[static_cast<size_t>(index)].text : std::string();
}

bool StringItems::SetData(int index, uintptr_t data) {
    if (!Contains(index)) {
        return false;
    }
    items_[static_cast<size_t>(index)].data = data;
    return true;
}

uintptr_t StringItems::Data(int index) const {
    return Contains(index) ? items_[static_cast<size_t>(index)].data : 0;
}

int StringItems::Select(int index) {
    selection_ = Contains(index) ? index : -1;
    return selection_;
}

int StringItems::Find(int startAfter, std::string_view text, bool exact) const {
    const int count = Count();
    if (count == 0) {
        return -1;
    }
    // A startAfter that is out of range starts at the top; otherwise the search begins one past it
    // and wraps, so with 5 items and startAfter 3 the order is 4,0,1,2,3.
    const int first = startAfter < 0 || startAfter >= count ? 0 : startAfter + 1;
    for (int step = 0; step < count; ++step) {
        const int index = (first + step) % count;
        const std::string_view item = items_[static_cast<size_t>(index)].text;
        // A prefix match needs the item to be at least as long as the text, so the substr never
        // cuts short.
        const bool found =
            exact ? platform::EqualsIgnoringCase(item, text)
                  : item.size() >= text.size() &&
                        platform::EqualsIgnoringCase(item.substr(0, text.size()), text);
        if (found) {
            return index;
        }
    }
    return -1;
}

}  // namespace harbrook::ui
