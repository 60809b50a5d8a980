/*
 * Lists the language catalogue folders as entries and finds a stored language among them.
 * FindLanguageEntry gives an index into the list LanguageEntries builds, so a stored value is
 * matched against the expanded names, not the raw folder names.
 */
#include "dialogs/language_entries.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace harbrook::dialogs {

std::vector<std::string> LanguageEntries(const std::string& localeFolder) {
    std::vector<std::string> names;
    std::error_code error;
    // Errors end the loop instead of throwing: a missing or unreadable folder yields no names, and
    // a failure partway keeps the names read so far.
    for (std::filesystem::directory_iterator entry(localeFolder, error), end;
         !error && entry != end; entry.increment(error)) {
        // Only a folder can hold a catalogue; a stray file names no language.
        std::error_code kindError;
        if (!entry->is_directory(kindError)) {
            continue;
        }
        names.push_back(entry->path().filename().string());
    }
    // Sorting happens before the names are expanded: "fr", "de", "en_GB" give "de_DE", "en_GB",
    // "fr_FR".
    std::sort(names.begin(), names.end());
    std::vector<std::string> entries;
    for (const std::string& name : names) {
        // A two-letter name is repeated in upper case as its region: "de" becomes "de_DE".
        if (name.size() == 2) {
            std::string region = name;
            for (char& c : region) {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            entries.push_back(name + "_" + region);
        } else {
            entries.push_back(name);
        }
    }
    if (entries.empty()) {
        entries.emplace_back("en_US");
    }
    return entries;
}

int FindLanguageEntry(const std::vector<std::string>& entries, const std::string& stored) {
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    for (size_t index = 0; index < entries.size(); ++index) {
        const std::string& entry = entries[index];
        // The check is a case-blind prefix match and the first hit wins: with the list sorted,
        // "EN" finds "en_GB" before "en_US".
        if (entry.size() >= stored.size() &&
            std::equal(stored.begin(), stored.end(), entry.begin(),
                       [&](char a, char b) { return lower(a) == lower(b); })) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

}  // namespace harbrook::dialogs
