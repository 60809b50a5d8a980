#pragma once

// The status of one loaded folder's items, as compact as a burst over a big
// tree needs: every name, code and extra text of the folder in one block
// (each held once, no allocation per item), and an index sorted by name
// ignoring letter case. Made once per load and never changed: a folder that
// changes is loaded again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrook::provider {

class FolderItems {
  public:
    struct Item {
        std::string name;
        std::string code;
        std::string extra;
    };
    struct Found {
        std::string_view code;
        std::string_view extra;
    };

    FolderItems() = default;
    // Of names equal ignoring letter case the last in `items` stays.
    explicit FolderItems(const std::vector<Item>& items);

    // Views into this object, valid while it lives.
    std::optional<Found> Find(std::string_view name) const;
    size_t Size() const { return index_.size(); }

  private:
    // One item: its name, code and extra text follow one another in the block.
    struct Entry {
        uint32_t offset;
        uint32_t nameLength;
        uint32_t codeLength;
        uint32_t extraLength;
    };
    std::string_view NameOf(const Entry& entry) const;

    std::string block_;
    std::vector<Entry> index_;
};

}  // namespace harbrook::provider
