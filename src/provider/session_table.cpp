/*
 * Keeps the process-wide session records and default project strings in two process tables, each
 * emptied under ProviderLock(). It also does CSessionCache's bookkeeping. The folder tables are
 * keyed by PathParts full form. ForgetFolder and ForgetTree drop entries from those tables and
 * pass the same key to the folder status cache, while Clear empties every container but keeps that
 * cache object. OpenSession makes records, FindSession looks them up, and ActiveCache yields a
 * cache only while an operation is nested on its record.
 */
#include "provider/session_table.h"

#include <mutex>

#include "infra/path_parts.h"
#include "infra/process_tables.h"
#include "provider/provider_lock.h"

namespace harbrook::provider {
namespace {

class SessionTable final : public infra::ProcessTable {
  public:
    SessionMap sessions;

    void Clear() override {
        const std::lock_guard guard(ProviderLock());
        sessions.clear();
    }

  private:
    infra::ProcessTableRegistration registration_{*this};
};

class DefaultStringsTable final : public infra::ProcessTable {
  public:
    DefaultProjectStrings strings;

    void Clear() override {
        const std::lock_guard guard(ProviderLock());
        strings = {};
    }

  private:
    infra::ProcessTableRegistration registration_{*this};
};

// Built at load rather than on first use, so that registering them never
// takes the table list's lock while a caller holds ProviderLock().
SessionTable sessionTable;
DefaultStringsTable defaultStrings;

}  // namespace

void CSessionCache::Clear() {
    values = {};
    pathFlags = {};
    loadedFolders = {};
    serverCheckedFolders = {};
    repositoryFailed = false;
    markerSets = {};
    folderEntryNames = {};
    externals = {};
    // The object stays, with its client; what it read goes.
    if (folderStatus) {
        folderStatus->ForgetAll();
    }
}

void CSessionCache::ForgetFolder(const std::string& folder) {
    // The key is normalised to PathParts full form before erasing. pathFlags, values, externals
    // and repositoryFailed are left as they are.
    const std::string key = infra::PathParts(folder).Full();
    loadedFolders.erase(key);
    serverCheckedFolders.erase(key);
    markerSets.erase(key);
    folderEntryNames.erase(key);
    if (folderStatus) {
        folderStatus->Forget(key);
    }
}

void CSessionCache::ForgetTree(const std::string& folder) {
    const std::string top = infra::PathParts(folder).Full();
    const auto below = [&](const auto& entry) {
        // Maps hold key/value pairs and sets hold bare keys, and the requires test picks the key
        // from either, so one predicate serves all four containers.
        if constexpr (requires { entry.first; }) {
            return IsSameOrBelowFolder(entry.first, top);
        } else {
            return IsSameOrBelowFolder(entry, top);
        }
    };
    std::erase_if(loadedFolders, below);
    std::erase_if(serverCheckedFolders, below);
    std::erase_if(markerSets, below);
    std::erase_if(folderEntryNames, below);
    if (folderStatus) {
        folderStatus->ForgetTree(top);
    }
}

infra::RefPtr<CFolderStatusCache> CSessionCache::FolderStatus() {
    if (!folderStatus) {
        folderStatus = MakeFolderStatusCache();
    }
    return folderStatus;
}

void CSessionCache::StoreFolderItems(const std::string& folder, std::vector<LoadedItem> items) {
    // Unlike ForgetFolder, `folder` is used as given here, in FolderLoaded and in FindItem, so
    // callers must pass the PathParts full form themselves. insert_or_assign replaces any earlier
    // entry for the folder in this burst.
    loadedFolders.insert_or_assign(folder, FolderItems(items));
}

bool CSessionCache::FolderLoaded(const std::string& folder) const {
    return loadedFolders.contains(folder);
}

std::optional<CSessionCache::ItemStatus> CSessionCache::FindItem(const std::string& folder,
                                                                 const std::string& name) const {
    const auto found = loadedFolders.find(folder);
    if (found == loadedFolders.end()) {
        return std::nullopt;
    }
    return found->second.Find(name);
}

void CSessionCache::SetPathFlags(const std::string& path, uint32_t set, uint32_t clear) {
    // operator[] makes a zero entry for a new path. So set=kPathControlled,
    // clear=kPathNotControlled gives 1 on a fresh path, and also 1 on flags 3, since (3|1)&~2 is
    // 1.
    uint32_t& flags = pathFlags[path];
    flags = (flags | set) & ~clear;
}

bool CSessionCache::HasPathFlags(const std::string& path, uint32_t mask) const {
    const auto found = pathFlags.find(path);
    // A mask of 0 is true for any path with an entry and false for one without.
    return found != pathFlags.end() && (found->second & mask) == mask;
}

SessionMap& Sessions() {
    return sessionTable.sessions;
}

CProjectSession* FindSession(const std::string& url) {
    const auto found = sessionTable.sessions.find(url);
    return found == sessionTable.sessions.end() ? nullptr : &found->second;
}

CProjectSession& OpenSession(const std::string& url, const std::string& user, uint32_t now) {
    // try_emplace leaves an existing record untouched, so a second OpenSession keeps the first
    // user and lastUse.
    auto [entry, made] = sessionTable.sessions.try_emplace(url);
    if (made) {
        entry->second.lastUse = now;
        entry->second.url = url;
        entry->second.user = user;
    }
    return entry->second;
}

CSessionCache* ActiveCache(const std::string& url) {
    CProjectSession* session = FindSession(url);
    // A nesting of zero or below means no operation is inside the bracket, even when a cache from
    // an earlier burst is still present.
    if (session == nullptr || !session->cache || session->nesting <= 0) {
        return nullptr;
    }
    return session->cache.get();
}

DefaultProjectStrings& LastProjectStrings() {
    return defaultStrings.strings;
}

}  // namespace harbrook::provider
