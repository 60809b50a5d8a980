/*
 * Maps slash-separated setting names onto keys and values below kSettingsRoot in the current
 * user's hive, and implements the registry side of the settings operations. A single setting
 * splits its mapped path at the last backslash into key and value name. A list setting uses the
 * whole mapped path as a key whose values are its items.
 */
#include "infra/settings_registry.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "platform/registry_store.h"

namespace harbrook::infra {
namespace {

using platform::Hive;
using platform::RegKey;

// "/SVN/FAKESTATUS" becomes the root followed by "\SVN\FAKESTATUS", because every slash turns into
// a backslash, including the leading one that joins the name to the root.
std::string MappedPath(std::string_view name) {
    std::string path = kSettingsRoot;
    path += name;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace

SettingLocation MapSetting(std::string_view name) {
    std::string path = MappedPath(name);
    const size_t split = path.rfind('\\');
    // The root holds a backslash, so there is always one to split at.
    return SettingLocation{path.substr(0, split), path.substr(split + 1)};
}

std::string MapSettingList(std::string_view name) {
    return MappedPath(name);
}

namespace registry_settings {

bool Get(std::string_view name, std::string& value) {
    const SettingLocation location = MapSetting(name);
    // A value of another type counts as a failed read: the default stays.
    auto text = platform::RegGetText(Hive::CurrentUser, location.key, location.valueName);
    // A stored empty text counts as unset, so the caller's default wins.
    if (!text || text->empty()) {
        return false;
    }
    value = std::move(*text);
    return true;
}

bool Set(std::string_view name, std::string_view value) {
    const SettingLocation location = MapSetting(name);
    return platform::RegSetText(Hive::CurrentUser, location.key, location.valueName, value);
}

bool GetList(std::string_view name, std::vector<std::string>& items) {
    const auto values = platform::RegEnumValues(Hive::CurrentUser, MapSettingList(name));
    if (!values) {
        return false;
    }
    for (const auto& [valueName, value] : *values) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            items.push_back(*text);
        }
    }
    return true;
}

bool SetList(std::string_view name, const std::vector<std::string>& items) {
    const auto key = RegKey::Create(Hive::CurrentUser, MapSettingList(name));
    if (!key) {
        return false;
    }
    const auto old = key->EnumValues();
    if (!old) {
        return false;
    }
    bool ok = true;
    for (const auto& [valueName, value] : *old) {
        // DeleteValue is evaluated before ok, so every old value is still tried after a failure,
        // and ok records that a failure happened.
        ok = key->DeleteValue(valueName) && ok;
    }
    unsigned counter = 0;
    for (const std::string& item : items) {
        // Empty items are dropped, so {"a", "", "b"} is stored as "0"="a" and "1"="b".
        if (item.empty()) {
            continue;
        }
        // Names stay contiguous even when an item cannot be stored.
        if (key->SetText(std::to_string(counter), item)) {
            ++counter;
        } else {
            ok = false;
        }
    }
    return ok;
}

}  // namespace registry_settings
}  // namespace harbrook::infra
