/*
 * Builds the status list's path-sorted entries with a path-to-position index, and the indexed
 * accessors of log entries and property lists. Every indexed accessor goes through CheckedIndex,
 * so indexes start at 1 and out-of-range values throw.
 */
#include "result_objects.h"

#include <algorithm>

namespace harbrook::component {

StatusList::StatusList(std::vector<StatusEntryData> entries, int32_t repositoryRevision)
    : repositoryRevision_(repositoryRevision) {
    // stable_sort keeps the given order among equal paths, which lets the replacement below keep
    // the last one. For example, input [b, a(1), a(2)] sorts to a(1), a(2), b, and a(2) overwrites
    // a(1).
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.path < b.path; });
    for (auto& entry : entries) {
        if (!paths_.empty() && paths_.back() == entry.path) {
            // Overwriting the last slot keeps byPath_ and paths_ pointing at the same position.
            entries_.back() = MakeAs<client::ISvnStatusEntry, StatusEntry>(std::move(entry));
            continue;
        }
        // The position is taken before the push_back, so it is the index the new entry gets.
        byPath_.emplace(entry.path, entries_.size());
        paths_.push_back(entry.path);
        entries_.push_back(MakeAs<client::ISvnStatusEntry, StatusEntry>(std::move(entry)));
    }
}

ComPtr<client::ISvnStatusEntry> StatusList::Item(int32_t index) {
    return entries_[CheckedIndex(index, entries_.size())];
}

ComPtr<client::ISvnPathList> StatusList::Paths() {
    return MakeAs<client::ISvnPathList, PathList>(paths_);
}

std::string StatusList::TextOf(const std::string& path) {
    const auto found = byPath_.find(path);
    // A path not in the list gives empty text rather than an error.
    return found == byPath_.end() ? std::string() : entries_[found->second]->Text();
}

ComPtr<client::ISvnStatusEntry> StatusList::EntryOf(const std::string& path) {
    const auto found = byPath_.find(path);
    return found == byPath_.end() ? nullptr : entries_[found->second];
}

ComPtr<client::ISvnChangedPath> LogEntry::ChangedPath(int32_t index) {
    // Each call builds a new ChangedPath object from the stored data.
    return MakeAs<client::ISvnChangedPath, component::ChangedPath>(
        d_.changedPaths[CheckedIndex(index, d_.changedPaths.size())]);
}

PropertyList::PropertyList(std::string path, std::map<std::string, std::string> properties)
    : path_(std::move(path)), properties_(properties.begin(), properties.end()) {}

std::string PropertyList::Name(int32_t index) {
    return properties_[CheckedIndex(index, properties_.size())].first;
}

std::string PropertyList::Value(int32_t index) {
    return properties_[CheckedIndex(index, properties_.size())].second;
}

}  // namespace harbrook::component
