// The status of files and folders, per burst: each folder's status is asked
// of the client once (and once more when the repository's data is wanted
// later) and kept in the session cache, where every question about one of
// its files is answered.
//
// ProviderLock() guards the cache and the event tables; it is never held
// across a call into the client (status, working-copy questions, the
// online check), so each step takes it only around what it reads or stores.

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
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

void Log(const std::string& line) {
    infra::WriteDebugLog(line.c_str());
}

void Log(const char* line) {
    infra::WriteDebugLog(line);
}

// A per-file line of the debug log from its pieces. The status questions
// write several lines per file; joining the texts costs less than the
// printf family's measuring and formatting, and gives the same text.
void LogJoined(std::initializer_list<std::string_view> pieces) {
    thread_local std::string line;
    line.clear();
    for (const std::string_view piece : pieces) {
        line.append(piece);
    }
    infra::WriteDebugLog(line.c_str());
}

// "%x" of `value`.
std::string_view HexText(uint32_t value, std::array<char, 8>& buffer) {
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, 16).ptr;
    return {buffer.data(), static_cast<size_t>(end - buffer.data())};
}

void LogFileStatus(std::string_view path, int32_t value) {
    std::array<char, 8> buffer{};
    LogJoined({"File ", path, ", status ", HexText(static_cast<uint32_t>(value), buffer)});
}

// The folder key of a parsed path, its folder's full form: a folder that has a
// separator is already in full form, and is not parsed again.
std::string FolderKeyOf(const infra::PathParts& parts) {
    const std::string& folder = parts.Folder();
    return folder.find('/') != std::string::npos ? folder : infra::PathParts(folder).Full();
}

// The item of a loaded folder, with the lines the debug log gets for the
// lookup. Under ProviderLock(); the views live as long as it is held.
std::optional<CSessionCache::ItemStatus> FindLogged(const CSessionCache& cache,
                                                    std::string_view path,
                                                    const std::string& folder,
                                                    const std::string& name) {
    LogJoined({"TRY Get File status >> ", path, " "});
    const auto item = cache.FindItem(folder, name);
    if (item) {
        LogJoined({"Get File status >> ", path, " = [ ", item->code, " , ", item->extra, " ]"});
    }
    return item;
}

// Whether every question about a file of `folder` is answered from what the
// burst has, with no client call and nothing read from disk first.
bool FolderReady(const CSessionCache& cache, const std::string& folder, bool withServer,
                 bool markers) {
    return cache.FolderLoaded(folder) &&
           (!withServer || cache.serverCheckedFolders.contains(folder)) &&
           (!markers || cache.markerSets.contains(folder));
}

// A file as the cache keys it: its folder's full form and its name.
struct FileKey {
    std::string folder;
    std::string name;
};

FileKey KeyOf(const std::string& path) {
    const infra::PathParts parts(path);
    return {FolderKeyOf(parts), parts.Name()};
}

// How many folders of one working copy a status call must name, not loaded
// yet in the burst, before their working copy is walked in one go instead.
// An IDE that fills a file list or a project tree names every file of it
// at once, hundreds of folders; a menu, an editor tab or a save names one
// file or a handful. The walk covers every folder below the common one,
// asked or not, so a small question never pays for a large tree.
constexpr size_t kWalkFolderCount = 8;

// Whether a folder the walk lists is one a load of its own would list the
// same items of: a versioned folder of the walked working copy, on disk.
// Unversioned folders (a nested working copy among them), externals,
// missing, obstructed, conflicted and deleted folders are left to their own
// load, which decides about them as it always did.
bool FillableFolder(const client::StatusWalkItem& item) {
    if (item.nodeKind != client::kNodeFolder) {
        return false;
    }
    switch (item.nodeStatus) {
        case client::kStatusNormal:
        case client::kStatusModified:
        case client::kStatusAdded:
        case client::kStatusReplaced:
            return true;
        default:
            return false;
    }
}

// The deepest folder holding every one of `folders` (full forms, not empty).
std::string CommonFolder(const std::vector<std::string>& folders) {
    std::string common = folders.front();
    for (const std::string& folder : folders) {
        while (!common.empty() && !(folder.starts_with(common) && (folder.size() == common.size() ||
                                                                   folder[common.size()] == '/'))) {
            common = infra::PathParts(common).Folder();
        }
    }
    return common;
}

}  // namespace

void CNodreyCvs::LogLoadedItem(const LoadedItem& item) {
    Log(infra::FormatDebugText("Put File status >> %s = [%s,%s]", item.name.c_str(),
                               item.status.code.substr(0, kStatusTextColumns).c_str(),
                               item.status.extra.c_str()));
}

bool CNodreyCvs::RepositoryReachableFor(const std::string& place) {
    WriteStatusLine(std::string(infra::Tr("Fetching status for :")) + " " + place);
    if (!IsProjectsOnline(false, "")) {
        WriteStatusLine(infra::Tr("Work in off-line mode."));
        return false;
    }
    return true;
}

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
            LogLoadedItem(item);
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
        withServer = RepositoryReachableFor(folder);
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
    const std::lock_guard guard(ProviderLock());
    if (CSessionCache* cache = ActiveCache(projectUrl_)) {
        StoreLoadedItems(*cache, folder, items, serverAsked);
    }
    return true;
}

// Sorts a walk's items into their folders as they arrive; nothing of the
// component's is held between items.
class TreeCollector final : public client::ISvnStatusReceiver {
  public:
    explicit TreeCollector(const std::string& root) : root_(root) {}

    void Receive(const client::StatusWalkItem& item) override {
        const std::string& path = item.path;
        const size_t slash = path.rfind('/');
        if (path.size() > root_.size() && slash != std::string::npos && slash >= root_.size()) {
            byFolder_[path.substr(0, slash)].push_back(
                {path.substr(slash + 1), MakeStatusCode(item.text, item.repositoryChangeKind)});
        }
        if (FillableFolder(item)) {
            fillable_.push_back(path);
        }
    }

    // The fillable folders in the order listed, each with its items from the
    // last listed to the first, as a per-folder load takes them.
    void TakeFolders(std::vector<CNodreyCvs::WalkedFolder>& folders) {
        folders.reserve(folders.size() + fillable_.size());
        for (std::string& folder : fillable_) {
            CNodreyCvs::WalkedFolder walked{std::move(folder), {}};
            if (auto node = byFolder_.extract(walked.folder)) {
                walked.items = std::move(node.mapped());
                std::reverse(walked.items.begin(), walked.items.end());
            }
            folders.push_back(std::move(walked));
        }
    }

  private:
    const std::string& root_;
    std::unordered_map<std::string, std::vector<CNodreyCvs::LoadedItem>> byFolder_;
    std::vector<std::string> fillable_;
};

bool CNodreyCvs::LoadTreeItems(const std::string& root, bool withServer,
                               std::vector<WalkedFolder>& folders) {
    Log(infra::FormatDebugText("Get Status for tree >> %s : ", root.c_str()));
    return CallComponent([&] {
        // Handed over item by item: a list of the whole tree would hold
        // every item's full record at once.
        TreeCollector collector(root);
        Require(client_.As<client::ISvnClient2>())
            .StatusEach(root, true, withServer, true, collector);
        collector.TakeFolders(folders);
    });
}

void CNodreyCvs::StoreLoadedItems(CSessionCache& cache, const std::string& folder,
                                  std::vector<LoadedItem>& items, bool serverAsked) {
    // From the last item to the first, as listed: of two names that differ
    // only in letter case the first listed stays.
    std::vector<CSessionCache::LoadedItem> stored;
    stored.reserve(items.size());
    for (LoadedItem& item : items) {
        stored.push_back(
            {std::move(item.name), std::move(item.status.code), std::move(item.status.extra)});
    }
    cache.StoreFolderItems(folder, std::move(stored));
    if (serverAsked) {
        cache.serverCheckedFolders.insert(folder);
    }
}

void CNodreyCvs::WalkStatusTree(const std::string& root, bool withServer) {
    // As for one folder: offline, the walk goes without the repository's
    // data but its folders count as loaded with it.
    const bool serverAsked = withServer;
    if (withServer) {
        withServer = RepositoryReachableFor(root);
    }
    std::vector<WalkedFolder> walked;
    bool read = LoadTreeItems(root, withServer, walked);
    if (!read && withServer) {
        // The rest of the burst works from the working copy alone, as after
        // a failed load of one folder.
        Log(infra::FormatDebugText("Get Status for tree >> %s : repository failed, offline",
                                   root.c_str()));
        {
            const std::lock_guard guard(ProviderLock());
            if (CSessionCache* cache = ActiveCache(projectUrl_)) {
                cache->repositoryFailed = true;
            }
        }
        WriteStatusLine(infra::Tr("Work in off-line mode."));
        walked.clear();
        read = LoadTreeItems(root, false, walked);
    }
    if (!read) {
        // Each folder is loaded on its first question, as without a walk.
        return;
    }
    {
        // What the burst has already stays as it was.
        const std::lock_guard guard(ProviderLock());
        const CSessionCache* cache = ActiveCache(projectUrl_);
        if (cache == nullptr) {
            return;
        }
        std::erase_if(walked, [&](const WalkedFolder& folder) {
            return cache->FolderLoaded(folder.folder) &&
                   (!serverAsked || cache->serverCheckedFolders.contains(folder.folder));
        });
    }
    for (const WalkedFolder& folder : walked) {
        for (const LoadedItem& item : folder.items) {
            LogLoadedItem(item);
        }
        Log(infra::FormatDebugText("Fill Status for folder >> %s", folder.folder.c_str()));
    }
    const std::lock_guard guard(ProviderLock());
    if (CSessionCache* cache = ActiveCache(projectUrl_)) {
        for (WalkedFolder& folder : walked) {
            StoreLoadedItems(*cache, folder.folder, folder.items, serverAsked);
        }
    }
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
    const auto item = FindLogged(*cache, path, folder, name);
    if (!item) {
        return std::nullopt;
    }
    CachedStatus status;
    status.code = item->code;
    status.extra = item->extra;
    if (const auto markers = cache->markerSets.find(folder); markers != cache->markerSets.end()) {
        status.inMarkerFile = markers->second.contains(name);
    }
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

bool CNodreyCvs::WantsRepositoryData(const StatusSettings& settings) {
    // Ctrl held while the IDE asks turns the repository's data the other way.
    return settings.serverStatus != ui::IsKeyDown(ui::VK_CONTROL);
}

void CNodreyCvs::PrepareStatusOf(const std::vector<std::string>& paths) {
    if (paths.size() < kWalkFolderCount) {
        return;
    }
    const bool withServer = WantsRepositoryData(CurrentStatusSettings());
    // The folders of the call, each as GetFileStatus keys it, that this
    // burst has not loaded (as GetFileStatus would want them) yet. The IDE
    // names the files of a folder together: the folder of each path is
    // worked out once per run of paths in the same folder.
    std::vector<std::string> folders;
    {
        const std::lock_guard guard(ProviderLock());
        const CSessionCache* cache = ActiveCache(projectUrl_);
        if (cache == nullptr) {
            return;
        }
        std::string_view previous;
        bool first = true;
        std::set<std::string, platform::LessIgnoringCase> seen;
        for (const std::string& path : paths) {
            const std::string_view written =
                std::string_view(path).substr(0, path.find_last_of("/\\") + 1);
            if (!first && written == previous) {
                continue;
            }
            first = false;
            previous = written;
            std::string folder = infra::PathParts(infra::PathParts(path).Folder()).Full();
            if (seen.contains(folder)) {
                continue;
            }
            seen.insert(folder);
            if (!cache->FolderLoaded(folder) ||
                (withServer && !cache->serverCheckedFolders.contains(folder))) {
                folders.push_back(std::move(folder));
            }
        }
    }
    if (folders.size() < kWalkFolderCount) {
        return;
    }
    // Grouped by the working copy that holds them: one walk for each that
    // has enough of them, from the deepest folder they share. The folders of
    // a working copy with fewer are loaded one by one as before.
    const CWcLayout layout = Layout();
    std::map<std::string, std::vector<std::string>> byRoot;
    for (std::string& folder : folders) {
        if (auto root = layout.RootAbove(folder)) {
            byRoot[*root].push_back(std::move(folder));
        }
    }
    for (const auto& [root, asked] : byRoot) {
        if (asked.size() < kWalkFolderCount) {
            continue;
        }
        const std::string top = CommonFolder(asked);
        if (!top.empty() && ClassifyFolder(top) == FolderUse::Controlled) {
            WalkStatusTree(top, withServer);
        }
    }
}

bool CNodreyCvs::GetFileStatus(const std::string& path, int32_t& status) {
    const StatusSettings settings = CurrentStatusSettings();
    const StatusSwitches& switches = settings.switches;
    const bool withServer = WantsRepositoryData(settings);
    const infra::PathParts parts(path);
    const std::string folder = FolderKeyOf(parts);
    const std::string& name = parts.Name();

    // The bits of the file from a loaded folder, under ProviderLock().
    const auto bitsFrom = [&](const CSessionCache& cache) {
        const auto item = FindLogged(cache, path, folder, name);
        if (!item) {
            return 0;
        }
        bool inMarkerFile = false;
        if (const auto markers = cache.markerSets.find(folder); markers != cache.markerSets.end()) {
            inMarkerFile = markers->second.contains(name);
        }
        return StatusBits(item->code, inMarkerFile, switches);
    };

    status = 0;
    bool asked = false;  // the cache was asked once
    bool watchAbove = false;
    {
        // The folder loaded as wanted (every question of a warm burst): the
        // answer, its lines and the watch come in one hold of the lock.
        const std::lock_guard guard(ProviderLock());
        const CSessionCache* cache = ActiveCache(projectUrl_);
        if (cache != nullptr && FolderReady(*cache, folder, withServer, switches.considerIde)) {
            Log("Session for status exist");
            status = bitsFrom(*cache);
            asked = true;
            if (status != 0 || parts.Exists()) {
                LogFileStatus(path, status);
                watchAbove = status != 0 && NoteReportedFile(parts.Full(), folder);
                if (!watchAbove) {
                    return true;
                }
            }
        }
    }
    if (watchAbove) {
        WatchFoldersAbove(folder);
        return true;
    }
    if (!asked) {
        RefreshFolderStatus(folder, withServer, false);
        if (switches.considerIde) {
            LoadMarkerNames(folder);
        }
        const std::lock_guard guard(ProviderLock());
        if (const CSessionCache* cache = ActiveCache(projectUrl_)) {
            Log("Session for status exist");
            status = bitsFrom(*cache);
            asked = true;
        }
    }
    // A file missing on disk may be one only the repository has: its
    // folder is loaded with the repository's data once, and asked again.
    if (asked && status == 0 && !parts.Exists()) {
        RefreshFolderStatus(folder, true, true);
        const std::lock_guard guard(ProviderLock());
        if (const CSessionCache* cache = ActiveCache(projectUrl_)) {
            status = bitsFrom(*cache);
        }
    }
    LogFileStatus(path, status);
    if (status != 0) {
        WatchReportedFile(parts.Full(), folder);
    }
    return true;
}

bool CNodreyCvs::NoteReportedFile(const std::string& file, const std::string& folder) {
    PendingEvents().erase(file);
    // A file watched before brought its folders in with it: a burst
    // that asks again needs no more than this one lookup.
    return WatchedSet().insert(file) && !WatchedSet().contains(folder);
}

void CNodreyCvs::WatchReportedFile(const std::string& file, const std::string& folder) {
    {
        const std::lock_guard guard(ProviderLock());
        if (!NoteReportedFile(file, folder)) {
            return;
        }
    }
    WatchFoldersAbove(folder);
}

void CNodreyCvs::WatchFoldersAbove(const std::string& folder) {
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
