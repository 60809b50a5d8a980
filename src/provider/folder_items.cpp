/*
 * Builds the compact folder status. The constructor sorts item indices by name ignoring case,
 * keeps only the last item of each run of equal names, and appends each kept name, code and extra
 * text to one string while the index records its offset and three lengths. Find binary-searches
 * that index and cuts views out of the block.
 */
#include "provider/folder_items.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "platform/text_case.h"

namespace harbrook::provider {

FolderItems::FolderItems(const std::vector<Item>& items) {
    // Sorted stably, so that of equal names the last given is the last of its run.
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const platform::LessIgnoringCase less;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return less(items[a].name, items[b].name); });
    size_t total = 0;
    for (const Item& item : items) {
        total += item.name.size() + item.code.size() + item.extra.size();
    }
    // Offsets and lengths are uint32_t; checking the sum of all texts first guarantees that every
    // offset and length fits, and an oversized folder throws before anything is stored.
    if (total > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error("folder status too large");
    }
    // The reserve counts dropped duplicates too; the shrink below returns that spare room.
    block_.reserve(total);
    index_.reserve(items.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const Item& item = items[order[i]];
        if (i + 1 < order.size() && !less(item.name, items[order[i + 1]].name)) {
            continue;  // a later spelling of the same name follows and stays
        }
        index_.push_back(
            {static_cast<uint32_t>(block_.size()), static_cast<uint32_t>(item.name.size()),
             static_cast<uint32_t>(item.code.size()), static_cast<uint32_t>(item.extra.size())});
        block_ += item.name;
        block_ += item.code;
        block_ += item.extra;
    }
    block_.shrink_to_fit();
    index_.shrink_to_fit();
}

std::string_view FolderItems::NameOf(const Entry& entry) const {
    return std::string_view(block_).substr(entry.offset, entry.nameLength);
}

std::optional<FolderItems::Found> FolderItems::Find(std::string_view name) const {
    const platform::LessIgnoringCase less;
    const auto found = std::lower_bound(
        index_.begin(), index_.end(), name,
        [&](const Entry& entry, std::string_view key) { return less(NameOf(entry), key); });
    // lower_bound gives the first entry not less than the name; it matches only when the name is
    // also not less than that entry, i.e. equal ignoring case.
    if (found == index_.end() || less(name, NameOf(*found))) {
        return std::nullopt;
    }
    const std::string_view block(block_);
    // The code starts right after the name, and the extra text right after the code.
    const uint32_t code = found->offset + found->nameLength;
    return Found{block.substr(code, found->codeLength),
                 block.substr(code + found->codeLength, found->extraLength)};
}

}  // namespace harbrook::provider
