#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "infra/setting_names.h"

namespace harbrook::infra {

// The four settings operations of the provider. They work on the user's
// registry hive, or on the in-memory table once test mode is on. Nothing is
// cached: every read sees the latest write of any process. Failures are
// silent; a failed read leaves the caller's default in place.

// Replaces value and answers true when the setting is stored (in the
// registry: as a non-empty text).
bool GetSetting(std::string_view name, std::string& value);
bool SetSetting(std::string_view name, std::string_view value);
// Appends the stored items (test mode: replaces the list); true when the
// whole list could be read.
bool GetSettingList(std::string_view name, std::vector<std::string>& items);
bool SetSettingList(std::string_view name, const std::vector<std::string>& items);

// A switch is on only when its text is exactly "1": "true", "yes" or " 1"
// are off.
constexpr bool IsSwitchOn(std::string_view text) {
    return text == "1";
}

// Reads with the table's run-time default, or with the caller's own where a
// use differs from it (e.g. SettingText(settings::kDiff2Param, "")).
std::string SettingText(const Setting& setting);
std::string SettingText(const Setting& setting, std::string_view fallback);
bool SettingOn(const Setting& setting);
bool SettingOn(const Setting& setting, std::string_view fallback);

}  // namespace harbrook::infra
