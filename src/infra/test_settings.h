#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "infra/process_tables.h"

namespace harbrook::infra {

// The settings of test mode: an in-memory map from setting name to text,
// process-wide and empty at load. A list is kept as its items, each
// followed by ";". The test driver sets them before any provider exists and
// between sessions, so they outlive the providers: only the driver's clean
// slate empties them.
class TestSettingsTable final : public ProcessTable {
  public:
    static TestSettingsTable& Instance();

    // Unlike the registry, a stored empty text is a value like any other.
    bool Get(std::string_view name, std::string& value) const;
    void Set(std::string_view name, std::string_view value);
    // Empties items, then appends every piece that is followed by ";" (a
    // trailing piece without one is dropped). False with items untouched
    // when the name is absent.
    bool GetList(std::string_view name, std::vector<std::string>& items) const;
    // Every item followed by ";", empty items included.
    void SetList(std::string_view name, const std::vector<std::string>& items);

    void Remove(std::string_view name);
    // Appends value + ";"; an absent setting starts empty.
    void AppendItem(std::string_view name, std::string_view value);
    // Removes the first item equal to value together with its ";". An absent
    // setting stays absent; a present one stays, possibly empty.
    void RemoveItem(std::string_view name, std::string_view value);

    std::optional<std::string> Find(std::string_view name) const;
    void Clear() override;

  private:
    TestSettingsTable() = default;

    mutable std::mutex lock_;
    std::map<std::string, std::string, std::less<>> entries_;
    ProcessTableRegistration registration_{*this, TableLife::Process};
};

// What the test driver's export does with its arrays: for each entry by its
// kind, 0 sets keys[i] to values[i], 1 removes keys[i], 2 appends values[i]
// as a list item, 3 removes the list item values[i]. Answers 1 after the
// last entry (also for count <= 0) and 0 at once on any other kind, with the
// entries before it applied. Null arrays, or a null text an entry needs,
// answer 0 like an unknown kind.
int32_t ApplyTestOptions(int32_t count, const char* const* keys, const char* const* values,
                         const int32_t* kinds);

}  // namespace harbrook::infra
