#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace harbrook::infra {

// Every setting of the library lives below this key of the user's hive.
inline constexpr const char* kSettingsRoot = "Software\\Vestrel Software\\Harbrook";

// Where a single setting lives: "/SVN/FAKESTATUS" is the value "FAKESTATUS"
// of the key "<root>\SVN"; "/LANG" is the value "LANG" of the root itself.
struct SettingLocation {
    std::string key;
    std::string valueName;
};
SettingLocation MapSetting(std::string_view name);
// The key of a list setting: each item is one of its values.
std::string MapSettingList(std::string_view name);

// The settings as the registry keeps them. Every failure is silent: a read
// falls back to what the caller passed in, a write answers false.
namespace registry_settings {

// Replaces value when the setting exists as a non-empty text; otherwise
// false with the caller's default left in place.
bool Get(std::string_view name, std::string& value);
// Writes the text, creating the key when needed.
bool Set(std::string_view name, std::string_view value);
// Appends the text items in stored order, skipping values of other types;
// false with nothing appended when the key cannot be read.
bool GetList(std::string_view name, std::vector<std::string>& items);
// Replaces the stored list: every old item goes, the non-empty new items are
// written as "0", "1", ... in order. False when any step fails.
bool SetList(std::string_view name, const std::vector<std::string>& items);

}  // namespace registry_settings
}  // namespace harbrook::infra
