/*
 * Reads the language and the administrative-folder name from the registry once, through a
 * function-local static set up on the first call, and then hands out references to those fixed
 * values.
 */
#include "infra/startup.h"

#include "infra/settings_registry.h"
#include "platform/registry_store.h"

namespace harbrook::infra {

std::string LanguageCodeFrom(const std::optional<std::string>& lang) {
    if (!lang || lang->empty()) {
        return "en_US";
    }
    // Longer texts are cut to five characters, so "de_DE.UTF-8" gives "de_DE"; shorter ones stay
    // whole.
    return lang->substr(0, 5);
}

std::string AdminFolderNameFrom(const std::optional<std::string>& netNet) {
    return netNet && *netNet == "1" ? "_svn" : ".svn";
}

StartupValues ReadStartupValues() {
    using platform::Hive;
    // NET_NET lives in the SVN subkey, while LANG lives in the root itself.
    const std::string svnKey = std::string(kSettingsRoot) + "\\SVN";
    return StartupValues{
        LanguageCodeFrom(platform::RegGetText(Hive::CurrentUser, kSettingsRoot, "LANG")),
        AdminFolderNameFrom(platform::RegGetText(Hive::CurrentUser, svnKey, "NET_NET")),
    };
}

const StartupValues& Startup() {
    static const StartupValues values = ReadStartupValues();
    return values;
}

const std::string& LanguageCode() {
    return Startup().languageCode;
}

const std::string& AdminFolderName() {
    return Startup().adminFolderName;
}

}  // namespace harbrook::infra
