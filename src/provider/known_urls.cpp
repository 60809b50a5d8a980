/*
 * Keeps, for the whole process, a map from folder URL to the entry names that folder's listing
 * returned. URLs and names compare ignoring case. Lookups answer the name as it was stored. Adding
 * or dropping one name changes only a folder that is already listed. ForgetKnownFolders drops a
 * folder together with its subtree. Clear is the only member that takes ProviderLock() itself;
 * callers of the free functions hold it.
 */
#include "provider/known_urls.h"

#include <map>
#include <mutex>
#include <utility>

#include "infra/process_tables.h"
#include "provider/provider_lock.h"

namespace harbrook::provider {
namespace {

class KnownUrlTable final : public infra::ProcessTable {
  public:
    std::map<std::string, KnownNameSet, platform::LessIgnoringCase> folders;

    void Clear() override {
        const std::lock_guard guard(ProviderLock());
        folders.clear();
    }

  private:
    // Registers this table in the process-table list when the table is constructed.
    infra::ProcessTableRegistration registration_{*this};
};

// Built at load, as the session table is, so that registering it never takes
// the table list's lock under ProviderLock().
KnownUrlTable knownUrls;

}  // namespace

std::optional<std::string> FindKnownEntry(const std::string& folderUrl, const std::string& name) {
    const auto folder = knownUrls.folders.find(folderUrl);
    if (folder == knownUrls.folders.end()) {
        return std::nullopt;
    }
    const auto entry = folder->second.find(name);
    if (entry == folder->second.end()) {
        return std::nullopt;
    }
    // Answers the stored spelling, not the one asked for: asking "readme" where "README" is stored
    // answers "README".
    return *entry;
}

void StoreKnownEntries(const std::string& folderUrl, KnownNameSet names) {
    // On an existing key the key keeps its spelling and the whole name set is replaced.
    knownUrls.folders.insert_or_assign(folderUrl, std::move(names));
}

void AddKnownEntry(const std::string& folderUrl, const std::string& name) {
    const auto folder = knownUrls.folders.find(folderUrl);
    if (folder != knownUrls.folders.end()) {
        folder->second.insert(name);
    }
}

void ForgetKnownEntry(const std::string& folderUrl, const std::string& name) {
    const auto folder = knownUrls.folders.find(folderUrl);
    if (folder != knownUrls.folders.end()) {
        folder->second.erase(name);
    }
}

void ForgetKnownFolders(const std::string& folderUrl) {
    // The slash keeps siblings safe: for ".../lib" this drops ".../lib" and ".../lib/x", but not
    // ".../library".
    const std::string below = folderUrl + "/";
    std::erase_if(knownUrls.folders, [&](const auto& entry) {
        return platform::EqualsIgnoringCase(entry.first, folderUrl) ||
               (entry.first.size() > below.size() &&
                platform::EqualsIgnoringCase(entry.first.substr(0, below.size()), below));
    });
}

}  // namespace harbrook::provider
