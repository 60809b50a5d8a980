/*
 * Keeps the test-mode settings in one process-wide map behind a single mutex, and turns the test
 * driver's arrays into calls on it. Every accessor takes the lock itself, so callers need no
 * particular order. A list setting is a plain text edited item by item, each item ending in ";".
 * ApplyTestOptions walks its arrays in order and stops at the first bad entry.
 */
#include "infra/test_settings.h"

namespace harbrook::infra {

TestSettingsTable& TestSettingsTable::Instance() {
    // A function-local static is built on the first call, and C++ makes that construction happen
    // once even when threads race to it.
    static TestSettingsTable table;
    return table;
}

bool TestSettingsTable::Get(std::string_view name, std::string& value) const {
    const std::lock_guard guard(lock_);
    const auto found = entries_.find(name);
    if (found == entries_.end()) {
        return false;
    }
    value = found->second;
    return true;
}

void TestSettingsTable::Set(std::string_view name, std::string_view value) {
    const std::lock_guard guard(lock_);
    // insert_or_assign replaces an existing value, so setting a name twice keeps only the second
    // text.
    entries_.insert_or_assign(std::string(name), std::string(value));
}

bool TestSettingsTable::GetList(std::string_view name, std::vector<std::string>& items) const {
    const std::lock_guard guard(lock_);
    const auto found = entries_.find(name);
    if (found == entries_.end()) {
        return false;
    }
    items.clear();
    const std::string& stored = found->second;
    size_t start = 0;
    // Each ";" ends one item, and the next search starts just past it: "a;;b;" gives "a", "" and
    // "b".
    for (size_t end = stored.find(';'); end != std::string::npos; end = stored.find(';', start)) {
        items.push_back(stored.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

void TestSettingsTable::SetList(std::string_view name, const std::vector<std::string>& items) {
    // The text is built before locking, so the lock covers only the store; {"x", ""} is stored as
    // "x;;".
    std::string stored;
    for (const std::string& item : items) {
        stored += item;
        stored += ';';
    }
    const std::lock_guard guard(lock_);
    entries_.insert_or_assign(std::string(name), std::move(stored));
}

void TestSettingsTable::Remove(std::string_view name) {
    const std::lock_guard guard(lock_);
    const auto found = entries_.find(name);
    if (found != entries_.end()) {
        entries_.erase(found);
    }
}

void TestSettingsTable::AppendItem(std::string_view name, std::string_view value) {
    // Lookup, creation and append share one lock, so concurrent appends to the same name each
    // land.
    const std::lock_guard guard(lock_);
    auto found = entries_.find(name);
    if (found == entries_.end()) {
        found = entries_.emplace(std::string(name), std::string()).first;
    }
    found->second += value;
    found->second += ';';
}

void TestSettingsTable::RemoveItem(std::string_view name, std::string_view value) {
    const std::lock_guard guard(lock_);
    const auto found = entries_.find(name);
    if (found == entries_.end()) {
        return;
    }
    // Whole items only: a plain text search would take "a" out of "ab;a;"
    // from the middle of the first item and corrupt the list.
    std::string& stored = found->second;
    size_t start = 0;
    // Removing "a" from "ab;a;": the piece "ab" differs and start moves to 3, then the piece "a"
    // matches and erase(3, 2) leaves "ab;".
    while (start < stored.size()) {
        size_t end = stored.find(';', start);
        const size_t pieceEnd = end == std::string::npos ? stored.size() : end;
        if (std::string_view(stored).substr(start, pieceEnd - start) == value) {
            // A last piece with no ";" after it is erased alone, as there is no separator to take
            // with it.
            stored.erase(start, pieceEnd - start + (end == std::string::npos ? 0 : 1));
            return;
        }
        if (end == std::string::npos) {
            return;
        }
        start = end + 1;
    }
}

std::optional<std::string> TestSettingsTable::Find(std::string_view name) const {
    const std::lock_guard guard(lock_);
    const auto found = entries_.find(name);
    if (found == entries_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void TestSettingsTable::Clear() {
    const std::lock_guard guard(lock_);
    entries_.clear();
}

int32_t ApplyTestOptions(int32_t count, const char* const* keys, const char* const* values,
                         const int32_t* kinds) {
    // With count zero or below the arrays are never read, so null arrays are accepted and the
    // answer is 1.
    if (count > 0 && (keys == nullptr || values == nullptr || kinds == nullptr)) {
        return 0;
    }
    TestSettingsTable& table = TestSettingsTable::Instance();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t kind = kinds[i];
        // Kind 1 only removes a name, so it alone may come with a null value text.
        if (kind < 0 || kind > 3 || keys[i] == nullptr || (kind != 1 && values[i] == nullptr)) {
            return 0;
        }
        switch (kind) {
            case 0:
                table.Set(keys[i], values[i]);
                break;
            case 1:
                table.Remove(keys[i]);
                break;
            case 2:
                table.AppendItem(keys[i], values[i]);
                break;
            default:
                table.RemoveItem(keys[i], values[i]);
                break;
        }
    }
    return 1;
}

}  // namespace harbrook::infra
