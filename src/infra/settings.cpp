/*
 * Sends each settings read and write either to the in-memory test table or to the registry store,
 * checking the test-mode flag on every call, so turning test mode on redirects all later calls.
 * The typed readers build on GetSetting: they seed the result with a fallback and let a successful
 * read overwrite it.
 */
#include "infra/settings.h"

#include "infra/settings_registry.h"
#include "infra/test_mode.h"
#include "infra/test_settings.h"

namespace harbrook::infra {

bool GetSetting(std::string_view name, std::string& value) {
    if (IsTestMode()) {
        return TestSettingsTable::Instance().Get(name, value);
    }
    return registry_settings::Get(name, value);
}

bool SetSetting(std::string_view name, std::string_view value) {
    if (IsTestMode()) {
        // The table write is taken to succeed, so in test mode both setters always answer true.
        TestSettingsTable::Instance().Set(name, value);
        return true;
    }
    return registry_settings::Set(name, value);
}

bool GetSettingList(std::string_view name, std::vector<std::string>& items) {
    if (IsTestMode()) {
        return TestSettingsTable::Instance().GetList(name, items);
    }
    return registry_settings::GetList(name, items);
}

bool SetSettingList(std::string_view name, const std::vector<std::string>& items) {
    if (IsTestMode()) {
        TestSettingsTable::Instance().SetList(name, items);
        return true;
    }
    return registry_settings::SetList(name, items);
}

std::string SettingText(const Setting& setting) {
    return SettingText(setting, setting.fallback);
}

std::string SettingText(const Setting& setting, std::string_view fallback) {
    std::string value(fallback);
    // The result is ignored on purpose: after a failed read the value still holds the fallback, so
    // kCheckExtRev read with "0" yields "0" when nothing is stored.
    GetSetting(setting.name, value);
    return value;
}

bool SettingOn(const Setting& setting) {
    return IsSwitchOn(SettingText(setting));
}

bool SettingOn(const Setting& setting, std::string_view fallback) {
    return IsSwitchOn(SettingText(setting, fallback));
}

}  // namespace harbrook::infra
