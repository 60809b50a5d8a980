#pragma once

// The session records that all providers of the process share, one per
// project URL, and the default project strings. Everything here is guarded
// by ProviderLock(): hold it for as long as a pointer or reference from these
// functions is used. Both tables are the providers' process tables:
// ClearProviderTables() and ClearProcessTables() empty them (call either
// with ProviderLock() held, the lock order being the provider lock first,
// then the table list's lock).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "infra/ref_counted.h"
#include "platform/com_object.h"
#include "platform/text_case.h"
#include "provider/externals_definition.h"
#include "provider/folder_items.h"
#include "provider/folder_status_cache.h"

namespace harbrook::provider {

// Bits of a path's flags in the session cache.
inline constexpr uint32_t kPathControlled = 1;     // a working-copy folder
inline constexpr uint32_t kPathNotControlled = 2;  // found not to be one
inline constexpr uint32_t kPathCaseFailed = 4;     // the last CorrectPathCase of it failed

// What a project keeps for one burst of IDE calls. Every container here is
// dropped together when a burst ends (Clear); units that cache more per burst
// add their containers here and to Clear.
//
// Folder keys are the folder's PathParts full form; names are relative to
// their folder. Keys of every table here ignore letter case.
class CSessionCache {
  public:
    using ValueMap = std::map<std::string, std::vector<std::string>>;
    // Full path (PathParts form) to its flags, ignoring letter case.
    using PathFlagMap = std::map<std::string, uint32_t, platform::LessIgnoringCase>;
    using NameSet = std::set<std::string, platform::LessIgnoringCase>;
    // Name to a text, ignoring letter case.
    using NameTextMap = std::map<std::string, std::string, platform::LessIgnoringCase>;
    // Folder to what each of its names has.
    using FolderTextMap = std::map<std::string, NameTextMap, platform::LessIgnoringCase>;
    using FolderNameSets = std::map<std::string, NameSet, platform::LessIgnoringCase>;

    // Per-project values (GetProjectValue/SetProjectValue): name to list.
    ValueMap values;
    PathFlagMap pathFlags;
    // The status code of each item of a loaded folder, and what the client's
    // status text of each item holds after its status columns; a folder is
    // loaded once it has an entry, even an empty one.
    std::map<std::string, FolderItems, platform::LessIgnoringCase> loadedFolders;
    // Folders whose status was loaded asking for the repository's data, also
    // when the repository was found offline: within a burst asking again
    // would only repeat the same answer.
    NameSet serverCheckedFolders;
    // A load with the repository's data failed in this burst: the rest of the
    // burst is offline, whatever the remembered answer says.
    bool repositoryFailed = false;
    // The names each folder's checkout marker file lists, read once per burst.
    FolderNameSets markerSets;
    // Each folder's names as the repository spells them.
    FolderTextMap folderEntryNames;
    // The svn:externals entries of each working-copy folder asked about.
    std::map<std::string, std::vector<ExternalsEntry>, platform::LessIgnoringCase> externals;
    // Each working-copy folder's names as the working copy spells them; made
    // by FolderStatus() on first use. Hold a reference to ask it without
    // ProviderLock(): a question may call the client.
    infra::RefPtr<CFolderStatusCache> folderStatus;

    // The folder status cache, made when missing.
    infra::RefPtr<CFolderStatusCache> FolderStatus();

    // One item of a loaded folder as its status load gave it.
    using LoadedItem = FolderItems::Item;
    // What the cache answers for one item; valid while ProviderLock() is
    // held and the folder is not stored or forgotten again.
    using ItemStatus = FolderItems::Found;
    // Replaces what `folder` (PathParts full form) had by `items`; of names
    // equal ignoring letter case the last in `items` stays. A folder stored
    // with no items is loaded and empty.
    void StoreFolderItems(const std::string& folder, std::vector<LoadedItem> items);
    // Whether `folder` has been stored in this burst.
    bool FolderLoaded(const std::string& folder) const;
    // The status of `name` in a loaded `folder`; nullopt when either is unknown.
    std::optional<ItemStatus> FindItem(const std::string& folder, const std::string& name) const;

    // ORs `set` into the path's flags (a new entry gets `set`), then takes
    // `clear` out.
    void SetPathFlags(const std::string& path, uint32_t set, uint32_t clear);
    // True only when the path has flags and all bits of `mask` are among them.
    bool HasPathFlags(const std::string& path, uint32_t mask) const;

    // Drops what is known about `folder` (any path form) after a command
    // changed it: the next status question about one of its files loads it
    // again.
    void ForgetFolder(const std::string& folder);
    // ForgetFolder for `folder` and every folder below it, after a command
    // that changed the whole tree.
    void ForgetTree(const std::string& folder);

    // Replaces every container by an empty one.
    void Clear();
};

struct CProjectSession {
    uint32_t lastUse = 0;                  // tick of the last BeginOperation or EndOperation
    int32_t nesting = 0;                   // operations currently inside the bracket
    bool online = true;                    // last known reachability of the repository
    bool checked = false;                  // a real reachability check has been made
    bool spare = false;                    // kept false
    std::unique_ptr<CSessionCache> cache;  // made by the first BeginOperation
    std::string url;                       // the table key
    std::string user;                      // user name when the record was made
    int32_t authCookie = 0;                // 0 before the first authentication set-up
    // Keeps the component's context of authCookie while the record lives, so
    // that a password typed once serves every later open of the project; the
    // context goes (and its passwords with it) once the record and every
    // client that selected it are gone.
    platform::ComPtr<platform::IUnknown> authHold;
};

using SessionMap = std::map<std::string, CProjectSession>;

// The whole table, keyed by project URL.
SessionMap& Sessions();

// The record of `url`, or null.
CProjectSession* FindSession(const std::string& url);

// The record of `url`; made when missing with the given user and last use.
CProjectSession& OpenSession(const std::string& url, const std::string& user, uint32_t now);

// The cache of `url` while it is in use: the record exists, has a cache and
// at least one operation is running on it. Null otherwise.
CSessionCache* ActiveCache(const std::string& url);

// The last project path, URL and user name set by any provider: they stand
// in for a provider's own when those are empty.
struct DefaultProjectStrings {
    std::string path;
    std::string url;
    std::string user;
};

DefaultProjectStrings& LastProjectStrings();

}  // namespace harbrook::provider
