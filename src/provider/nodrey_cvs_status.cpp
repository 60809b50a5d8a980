// The status of files and folders, per burst: each folder's status is asked
// of the client once (and once more when the repository's data is wanted
// later) and kept in the session cache, where every question about one of
// its files is answered.
//
// ProviderLock() guards the cache and the event tables; it is never held
// across a call into the client (status, working-copy questions, the
// online check), so each step takes it only around what it reads or stores.

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "infra/debug_log.h"
#include "infra/path_parts.h"
#include "infra/setting_names.h"
#include "infra/settings.h"
#include "infra/texts.h"
#include "provider/checkout_marker.h"
#include "provider/com_error_convention.h"
#include "provider/event_tables.h"
#include "provider/nodrey_cvs.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"
#include "provider/status_bits.h"
#include "provider/wc_layout.h"
#include "ui/command_ids.h"
#include "ui/desktop.h"

namespace harbrook::provider {
namespace {

// A file as the cache keys it: its folder's full form and its name.
struct FileKey {
    std::string folder;
    std::string name;
};

FileKey KeyOf(const infra::PathParts& parts) {
    return {infra::PathParts(parts.Folder()).Full(), parts.Name()};
}

FileKey KeyOf(const std::string& path) {
    return KeyOf(infra::PathParts(path));
}

void Log(const std::string& line) {
    infra::WriteDebugLog(line.c_str());
}

}  // namespace

bool CNodreyCvs::LoadFolderItems(const std::string& folder, bool withServer,
                                 std::vector<LoadedItem>& items) {
    Log(infra::FormatDebugText("Get Status for folder >> %s : ", folder.c_str()));
    return CallComponent([&] {
        const auto result =
            Require(client_).Status(folder, false, "", true, withServer, false, false);
        const auto paths = Require(result).Paths();
        const std::string prefix = folder + "/";
        for (int32_t i = Require(paths).Count(); i >= 1; --i) {
            const std::string path = paths->Item(i);
            // The folder itself is listed too; only its items have a name.
            if (path.size() <= prefix.size() ||
                !platform::EqualsIgnoringCase(path.substr(0, prefix.size()), prefix)) {
                continue;
            }
            const auto entry = result->EntryOf(path);
            const int32_t change = entry ? entry->RepositoryChangeKind() : client::kStatusNone;
            LoadedItem item{path.substr(prefix.size()),
                            MakeStatusCode(result->TextOf(path), change)};
            Log(infra::FormatDebugText("Put File status >> %s = [%s,%s]", item.name.c_str(),
                                       item.status.code.substr(0, kStatusTextColumns).c_str(),
                                       item.status.extra.c_str()));
            items.push_back(std::move(item));
        }
    });
}

void CNodreyCvs::ForgetCachedFolder(const std::string& folder) {
    const std::lock_guard guard(ProviderLock());
    if (CSessionCache* cache = ActiveCache(projectUrl_)) {
        cache->ForgetFolder(folder);
    }
}

void CNodreyCvs::ForgetCachedTree(const std::string& folder) {
    const std::lock_guard guard(ProviderLock());
    if (CSessionCache* cache = ActiveCache(projectUrl_)) {
        cache->ForgetTree(folder);
    }
}

void CNodreyCvs::ForgetFoldersOf(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const infra::PathParts parts(path);
        ForgetCachedFolder(parts.Folder());
        if (parts.Exists() && parts.IsFolder()) {
            ForgetCachedFolder(parts.Full());
        }
    }
}

bool CNodreyCvs::RefreshFolderStatus(const std::string& folderPath, bool withServer, bool force) {
    const std::string folder = infra::PathParts(folderPath).Full();
    {
        const std::lock_guard guard(ProviderLock());
        const CSessionCache* cache = ActiveCache(projectUrl_);
        if (cache == nullptr) {
            return true;
        }
        const bool loaded = cache->FolderLoaded(folder);
        if (loaded && (!withServer || cache->serverCheckedFolders.contains(folder))) {
            return true;
        }
    }
    FolderUse use = ClassifyFolder(folder);
    if (force && use == FolderUse::NotControlled) {
        infra::PathParts(folder).CreateFolders();
        CorrectPathCase(folder, false, false);
        use = ClassifyFolder(folder);
    }
    if (use == FolderUse::NeedsUpgrade) {
        // Every file of it would silently look uncontrolled.
        ReportUnusableWorkingCopy();
    }
    if (use != FolderUse::Controlled) {
        return true;
    }
    // Offline the load goes without the repository's data but still counts
    // as the burst's load with it: otherwise every further file of the folder
    // would load it again, with two output lines each.
    const bool serverAsked = withServer;
    if (withServer) {
        WriteStatusLine(std::string(infra::Tr("Fetching status for :")) + " " + folder);
        if (!IsProjectsOnline(false, "")) {
            WriteStatusLine(infra::Tr("Work in off-line mode."));
            withServer = false;
        }
    }
    std::vector<LoadedItem> items;
    bool read = LoadFolderItems(folder, withServer, items);
    if (!read && withServer) {
        // The repository answered the reachability question but not this
        // call: the rest of the burst works from the working copy alone, so
        // that the folder's files keep their bits and no further question
        // opens another failing connection.
        Log(infra::FormatDebugText("Get Status for folder >> %s : repository failed, offline",
                                   folder.c_str()));
        bool loaded = false;
        {
            const std::lock_guard guard(ProviderLock());
            if (CSessionCache* cache = ActiveCache(projectUrl_)) {
                cache->repositoryFailed = true;
                loaded = cache->FolderLoaded(folder);
                if (loaded) {
                    // What the working copy said earlier in the burst stands.
                    cache->serverCheckedFolders.insert(folder);
                }
            }
        }
        WriteStatusLine(infra::Tr("Work in off-line mode."));
        if (loaded) {
            return true;
        }
        items.clear();
        read = LoadFolderItems(folder, false, items);
    }
    if (!read) {
        // What the folder had before stays; without it its files have no status.
        return false;
    }
    // From the last item to the first, as listed: of two names that differ
    // only in letter case the first listed stays.
    std::vector<CSessionCache::LoadedItem> stored;
    stored.reserve(items.size());
    for (LoadedItem& item : items) {
        stored.push_back(
            {std::move(item.name), std::move(item.status.code), std::move(item.status.extra)});
    }
    const std::lock_guard guard(ProviderLock());
    if (CSessionCache* cache = ActiveCache(projectUrl_)) {
        cache->StoreFolderItems(folder, std::move(stored));
        if (serverAsked) {
            cache->serverCheckedFolders.insert(folder);
        }
    }
    return true;
}

void CNodreyCvs::LoadMarkerNames(const std::string& folder) {
    {
        const std::lock_guard guard(ProviderLock());
        const CSessionCache* cache = ActiveCache(projectUrl_);
        if (cache == nullptr || cache->markerSets.contains(folder)) {
            return;
        }
    }
    std::optional<std::string> file;
    try {
        file = Layout().FolderFilePath(folder, kCheckoutMarkerFileName);
    } catch (const platform::ComError&) {
        // Not remembered: the next question asks again.
        return;
    }
    CSessionCache::NameSet names;
    if (file) {
        names = ReadCheckoutMarker(*file);
    }
    const std::lock_guard guard(ProviderLock());
    if (CSessionCache* cache = ActiveCache(projectUrl_)) {
        cache->markerSets.try_emplace(folder, std::move(names));
    }
}

std::optional<CNodreyCvs::CachedStatus> CNodreyCvs::LookUpStatus(const std::string& path,
                                                                 const std::string& folder,
                                                                 const std::string& name) {
    const CSessionCache* cache = ActiveCache(projectUrl_);
    if (cache == nullptr) {
        return std::nullopt;
    }
    Log(infra::FormatDebugText("TRY Get File status >> %s ", path.c_str()));
    const auto item = cache->FindItem(folder, name);
    if (!item) {
        return std::nullopt;
    }
    CachedStatus status;
    status.code = item->code;
    status.extra = item->extra;
    if (const auto markers = cache->markerSets.find(folder); markers != cache->markerSets.end()) {
        status.inMarkerFile = markers->second.contains(name);
    }
    Log(infra::FormatDebugText("Get File status >> %s = [ %s , %s ]", path.c_str(),
                               status.code.c_str(), status.extra.c_str()));
    return status;
}

CNodreyCvs::StatusSettings CNodreyCvs::ReadStatusSettings() {
    using namespace infra::settings;
    StatusSettings settings;
    settings.switches =
        StatusSwitches{infra::SettingOn(kConsiderLock), infra::SettingOn(kConsiderMod),
                       infra::SettingOn(kConsiderIde)};
    settings.serverStatus = infra::SettingOn(kServerStatus);
    return settings;
}

CNodreyCvs::StatusSettings CNodreyCvs::CurrentStatusSettings() {
    {
        const std::lock_guard guard(ProviderLock());
        if (operationStatusSettings_) {
            return *operationStatusSettings_;
        }
    }
    return ReadStatusSettings();
}

void CNodreyCvs::PrepareStatusOf(const std::vector<std::string>& paths) {
    // Placeholder: every folder is loaded on its own first question.
    (void)paths;
}

bool CNodreyCvs::GetFileStatus(const std::string& path, int32_t& status) {
    const StatusSettings settings = CurrentStatusSettings();
    const StatusSwitches& switches = settings.switches;
    bool withServer = settings.serverStatus;
    // Ctrl held while the IDE asks turns the repository's data the other way.
    if (ui::IsKeyDown(ui::VK_CONTROL)) {
        withServer = !withServer;
    }
    const infra::PathParts parts(path);
    const FileKey key = KeyOf(parts);
    RefreshFolderStatus(key.folder, withServer, false);
    if (switches.considerIde) {
        LoadMarkerNames(key.folder);
    }

    status = 0;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        {
            const std::lock_guard guard(ProviderLock());
            if (ActiveCache(projectUrl_) == nullptr) {
                break;
            }
            if (attempt == 1) {
                Log("Session for status exist");
            }
            if (const auto cached = LookUpStatus(path, key.folder, key.name)) {
                status = StatusBits(cached->code, cached->inMarkerFile, switches);
            }
        }
        // A file missing on disk may be one only the repository has: its
        // folder is loaded with the repository's data once, and asked again.
        if (status != 0 || attempt == 2 || parts.Exists()) {
            break;
        }
        RefreshFolderStatus(key.folder, true, true);
    }
    Log(infra::FormatDebugText("File %s, status %x", path.c_str(), static_cast<unsigned>(status)));
    if (status != 0) {
        WatchReportedFile(parts.Full(), key.folder);
    }
    return true;
}

void CNodreyCvs::WatchReportedFile(const std::string& file, const std::string& folder) {
    {
        const std::lock_guard guard(ProviderLock());
        PendingEvents().erase(file);
        // A file watched before brought its folders in with it: a burst
        // that asks again needs no more than this one lookup.
        if (!WatchedSet().insert(file) || WatchedSet().contains(folder)) {
            return;
        }
    }
    // Whether a folder above is a working-copy folder is the client's answer,
    // asked outside the lock; the folders found are added together.
    std::vector<std::string> watch{folder};
    for (std::string parent = infra::PathParts(folder).Folder(); !parent.empty();
         parent = infra::PathParts(parent).Folder()) {
        {
            const std::lock_guard guard(ProviderLock());
            if (WatchedSet().contains(parent)) {
                break;
            }
        }
        if (!IsControlledFolder(parent)) {
            break;
        }
        watch.push_back(parent);
    }
    const std::lock_guard guard(ProviderLock());
    for (const std::string& path : watch) {
        WatchedSet().insert(path);
    }
}

bool CNodreyCvs::GetChangeStatus(const std::string& path, int32_t& kind) {
    const FileKey key = KeyOf(path);
    RefreshFolderStatus(key.folder, true, false);
    std::optional<std::string> code;
    {
        const std::lock_guard guard(ProviderLock());
        if (const auto cached = LookUpStatus(path, key.folder, key.name)) {
            code = cached->code;
        }
    }
    kind = ChangeKind(code ? std::optional<std::string_view>(*code) : std::nullopt,
                      infra::PathParts(path).Exists());
    Log(infra::FormatDebugText("File %s, status %x", path.c_str(), static_cast<unsigned>(kind)));
    return true;
}

bool CNodreyCvs::FetchFolderStatus(const std::string& path, bool forceServer,
                                   std::string& statusCode) {
    if (!IsProjectsOnline(false, "")) {
        return false;
    }
    const FileKey key = KeyOf(path);
    RefreshFolderStatus(key.folder, forceServer || !infra::PathParts(path).Exists(), false);
    const std::lock_guard guard(ProviderLock());
    statusCode.clear();
    if (const CSessionCache* cache = ActiveCache(projectUrl_)) {
        if (const auto item = cache->FindItem(key.folder, key.name)) {
            statusCode = item->code;
        }
    }
    return IsNewerInRepository(statusCode);
}

bool CNodreyCvs::GetDirStatus(const std::string& folder, int32_t& state) {
    state = -1;
    // The folder's path below its nearest working-copy ancestor.
    std::string below;
    infra::PathParts current(folder);
    std::string ancestor;
    for (;;) {
        below = below.empty() ? current.Name() : current.Name() + "/" + below;
        ancestor = current.Folder();
        if (ancestor.empty()) {
            // The top folder of a working copy (a project's own folder) has
            // none above it: its own URL says.
            if (!IsControlledFolder(folder)) {
                return false;
            }
            ancestor = folder;
            below.clear();
            break;
        }
        if (IsControlledFolder(ancestor)) {
            break;
        }
        current = infra::PathParts(ancestor);
    }
    std::string url;
    state =
        GetURLForFolder(ancestor, url) && CheckURL(below.empty() ? url : url + "/" + below, nullptr)
            ? 1
            : 0;
    return true;
}

bool CNodreyCvs::GetNextEvent(std::string& path, int32_t& status, int32_t& remaining) {
    std::string next;
    {
        const std::lock_guard guard(ProviderLock());
        if (PendingEvents().empty()) {
            return false;
        }
        // Taken off the queue whatever its status turns out to be: an event
        // left there would be handed out again at every question.
        next = *PendingEvents().begin();
        PendingEvents().erase(PendingEvents().begin());
    }
    GetFileStatus(next, status);
    {
        const std::lock_guard guard(ProviderLock());
        remaining = static_cast<int32_t>(PendingEvents().size());
    }
    path = std::move(next);
    return true;
}

bool CNodreyCvs::GetFileExtraInfo(const std::string& path, std::string& text) {
    text.clear();
    const FileKey key = KeyOf(path);
    const std::lock_guard guard(ProviderLock());
    if (const CSessionCache* cache = ActiveCache(projectUrl_)) {
        if (const auto item = cache->FindItem(key.folder, key.name)) {
            text = item->extra;
        }
    }
    return true;
}

}  // namespace harbrook::provider
