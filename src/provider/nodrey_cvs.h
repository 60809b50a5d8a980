#pragma once

// CNodreyCvs: the provider object behind CSccProvider, with its session with
// the Subversion client. Made only by the factories (provider_factory.h) as
// infra::CRefCounted<CNodreyCvs>.
//
// State of the open project (path, URL, user) is guarded by ProviderLock();
// the notification base folder and the default revision by the instance
// lock; the flags are atomic because the progress window's thread cancels.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "infra/output_owner.h"
#include "infra/ref_counted.h"
#include "infra/scc_out.h"
#include "platform/com_object.h"
#include "platform/sync.h"
#include "provider/client/svn_client.h"
#include "provider/client_event_handler.h"
#include "provider/client_event_sink.h"
#include "provider/externals_definition.h"
#include "provider/monitoring_hooks.h"
#include "provider/scc_provider.h"
#include "provider/status_bits.h"

namespace harbrook::provider {

class CWcLayout;
class CSessionCache;

// The output sink and its progress window reach the provider that made them
// through infra::IOutputOwner, whose calls are the provider's own.
class CNodreyCvs : public CSccProvider, public IClientEventHandler, public infra::IOutputOwner {
  public:
    CNodreyCvs();
    ~CNodreyCvs() override;
    CNodreyCvs(const CNodreyCvs&) = delete;
    CNodreyCvs& operator=(const CNodreyCvs&) = delete;

    // Set-up shared by both factories, after the output sink is in place:
    // counts the provider, creates the client, subscribes to its events and
    // sets its options. False (with the reason in LastErrorText()) when the
    // client cannot be made or subscribed to; the provider still works and
    // its client calls fail with E_POINTER.
    // `monitoring`: a provider of the monitor thread (monitoring_).
    bool Initialise(bool monitoring = false);
    void SetOutput(infra::RefPtr<infra::ISccOut> output);

    // Reference-counting base.
    bool QueryFeature(uint32_t code, void** out) override;
    void OnRelease(int32_t countBefore) override;
    void OnAddRef(int32_t countBefore) override;

    // Outside tools.
    bool CompareFiles(const std::string& first, const std::string& second,
                      const std::string& ancestor, int32_t kind, const std::string& firstLabel,
                      const std::string& secondLabel, const std::string& ancestorLabel) override;
    bool ResolveConflict(const std::string& path, bool launch) override;
    bool ViewFile(const std::string& path, int32_t kind) override;
    bool FilesDiffer(const std::string& first, const std::string& second, bool& equal) override;

    // Working copies, URLs and reachability.
    bool IsControlledFolder(const std::string& path) override;
    bool CheckURL(const std::string& url, std::string* canonical) override;
    bool IsURLFolder(const std::string& url) override;
    bool IsRootOnline(const std::string& root) override;
    bool IsProjectsOnline(bool forceRealCheck, const std::string& root) override;
    std::string NormalizeURL(const std::string& text) override;
    bool MatchKnownRoot(std::string& url, std::string& rest) override;
    bool GetURLForFolder(const std::string& path, std::string& url) override;
    bool CreateRepository(const std::string& url) override;
    bool CreateModule(const std::string& parentUrl, const std::string& name) override;
    bool UpdateFolder(const std::string& path, bool recursive) override;
    bool MakeFolderControlled(const std::string& url, const std::string& folder) override;
    bool CorrectPathCase(const std::string& path, bool create, bool interactive) override;
    bool ListFolderFiles(const std::string& folder, std::vector<std::string>& files, bool fetch,
                         bool recursive) override;
    bool FetchFolderStatus(const std::string& path, bool forceServer,
                           std::string& statusCode) override;

    // History and file commands.
    bool GetFileHistory(const std::string& path, HistoryMap& history, bool strictNodeHistory,
                        bool withChangedPaths, int32_t limit,
                        const std::string& startRevision) override;
    bool GetProjectHistory(const std::string& path, HistoryMap& history) override;
    bool AddFiles(const std::vector<std::string>& files, const std::vector<int32_t>& options,
                  const std::string& comment, const void* commandOptions) override;
    bool CheckoutFiles(const std::vector<std::string>& files, const std::string& comment) override;
    bool CommitPaths(const std::vector<std::string>& paths, const std::string& message,
                     bool recurse, bool keepLocks) override;
    bool CheckinFiles(const std::vector<std::string>& files, const std::string& comment,
                      bool keepCheckedOut, bool updateFirst) override;
    bool RevertFiles(const std::vector<std::string>& files) override;
    bool SccGetLatest(const std::vector<std::string>& paths,
                      const AdvancedGetOptions* options) override;
    bool RemoveFiles(const std::vector<std::string>& files, const std::string& comment,
                     bool deleteLocal) override;
    bool RemoveFolder(const std::vector<std::string>& folders, const std::string& comment) override;
    bool RenameFile(const std::string& oldPath, const std::string& newPath) override;
    bool GetExtendedInfo(const std::string& path, const std::string& pegRevision,
                         const std::string& revision, bool recurse, ExtendedInfo& info) override;

    // Per-project values.
    bool GetProjectValue(const std::string& name, std::vector<std::string>& values) override;
    bool SetProjectValue(const std::string& name, const std::vector<std::string>& values) override;

    // Settings.
    bool GetSetting(const std::string& name, std::string& value) override;
    bool SetSetting(const std::string& name, const std::string& value) override;
    bool GetSettingList(const std::string& name, std::vector<std::string>& items) override;
    bool SetSettingList(const std::string& name, const std::vector<std::string>& items) override;

    // Project, user and window.
    bool GetProjectPath(std::string& path) override;
    void SetProject(const std::string* path, const std::string& url) override;
    bool GetUserName(std::string& user) override;
    bool SetUserName(const std::string& user) override;
    bool GetParentWindow(ui::Hwnd& window) override;
    bool SetParentWindow(ui::Hwnd window) override;
    bool BeginModal() override;
    bool EndModal() override;
    bool BeginOperation() override;
    bool EndOperation() override;
    bool GetOutput(infra::ISccOut** sink) override;
    bool ShowMessage(const std::string& text, const std::string& caption, uint32_t style,
                     int32_t& result) override;
    bool PumpMessages(bool& cancel) override;
    void RequestCancel() override;
    bool HasCancelMode() override;
    void SetHasCancelMode() override;

    // File lists, status and case.
    bool ListURLEntries(const std::string& url, UrlEntryTree& tree, bool recursive) override;
    bool PopulateDirList(const std::string& folderOrUrl, std::vector<std::string>& entries,
                         bool recursive) override;
    void CorrectFileCase(std::string& path, bool force) override;
    bool GetFileStatus(const std::string& path, int32_t& status) override;
    void PrepareStatusOf(const std::vector<std::string>& paths) override;
    bool GetDirStatus(const std::string& folder, int32_t& state) override;
    bool GetNextEvent(std::string& path, int32_t& status, int32_t& remaining) override;
    bool GetFileExtraInfo(const std::string& path, std::string& text) override;

    // Reading and properties.
    bool GetClientVersion(std::string& version) override;
    bool GetProperty(const std::string& path, const std::string& name, const std::string& revision,
                     const std::string& pegRevision, bool inherit, std::string& value) override;
    bool SetProperty(const std::string& path, const std::string& name, const std::string& value,
                     bool recurse) override;
    bool DeleteProperty(const std::string& path, const std::string& name, bool recurse) override;
    bool ListProperties(const std::string& path, PropertyMap& properties) override;
    bool SetRevisionProperty(const std::string& url, const std::string& name,
                             const std::string& value, const std::string& revision,
                             bool force) override;
    bool GetRevisionProperty(const std::string& url, const std::string& name,
                             const std::string& revision, std::string& value) override;
    bool Annotate(const std::string& path, const std::string& startRevision,
                  const std::string& endRevision, std::string& text) override;
    bool GetFileVersion(const std::string& path, const std::string& revision,
                        const std::string& destination) override;
    bool RevertPathList(const std::vector<std::string>& paths) override;
    bool GetChangeStatus(const std::string& path, int32_t& kind) override;
    bool GetRepositoryRoot(const std::string& pathOrUrl, std::string& root) override;

    // The pending connection.
    bool StorePendingConnection(const AdvancedGetOptions& options) override;
    bool LoadPendingConnection(bool& present, bool& stale, AdvancedGetOptions& options) override;
    bool TouchPendingConnection() override;
    bool ClearPendingConnection() override;

    bool SetDefaultRevision(const std::string& revision) override;
    bool GetDefaultRevision(std::string& revision) override;
    bool CatFile(const std::string& path, const std::string& revision,
                 std::string& content) override;

    // Repository binding, tags and branches.
    bool SetRemoteProperties(const std::string& url, const std::vector<std::string>& names,
                             const std::vector<std::string>& values,
                             const std::string& message) override;
    bool GetTagList(const std::string& url, std::vector<TagEntry>& tags) override;
    bool FindModuleRoot(const std::string& url, const std::string& revision, std::string& folderUrl,
                        std::string& value) override;
    bool GetModuleProperty(const std::string& url, const std::string& revision,
                           std::string& value) override;
    bool GetSVNURL2(const std::string& pathOrUrl, std::string& url, std::string& root) override;
    void ForgetURL(const std::string& url) override;
    bool CopyURL(const std::string& sourceUrl, const std::string& revision,
                 const std::string& destinationUrl, const std::string& message) override;
    bool AppendToRemoteProperty(const std::string& url, const std::string& name,
                                const std::string& line, const std::string& message) override;
    void CollectFolderFiles(const std::string& folder, std::set<std::string>& files,
                            bool recursive) override;
    void RenewClient() override;
    void PrepareCommitMessage(std::string& message) override;

    // Checkout marker files (nodrey_cvs_marker.cpp), shared by checkout,
    // check-in and undo-checkout: marks (`checkout`) or unmarks the files
    // `names` of one folder group of `folder` (no trailing slash) in the
    // folder's marker file. `lockedNames`, the names just locked, stay out of
    // it unless "/SVN/CHECKOUTLOCKED" is on. The burst's cached marker names
    // of the folder go, so that the next status question reads the new file.
    void UpdateCheckoutMarker(const std::string& folder, const std::vector<std::string>& names,
                              bool checkout, const std::vector<std::string>& lockedNames = {});

    // Drops what the running burst knows about `folder` after a command
    // changed it; nothing outside an operation.
    void ForgetCachedFolder(const std::string& folder);
    // The same for `folder` and every folder below it, after a command that
    // changed the whole tree.
    void ForgetCachedTree(const std::string& folder);
    // Forgets what the burst knows of each path's folder, and of the path
    // itself when it is a folder: after a change made to exactly these paths.
    void ForgetFoldersOf(const std::vector<std::string>& paths);

    // Conflicts left in a working copy (nodrey_cvs_conflict_review.cpp),
    // after operations that can leave many at once. ListConflictedFiles
    // fills `files` with the conflicted items of `path` (its tree with
    // `recursive`); false when the status call failed. ReviewConflicts leads
    // the user through them; false when the user cancels or the listing
    // fails.
    bool ListConflictedFiles(const std::string& path, bool recursive,
                             std::vector<std::string>& files);
    bool ReviewConflicts(const std::string& path, bool recursive);

    // Moving working files between lines (nodrey_cvs_switch_merge.cpp):
    // each folder of `files` is mapped to the same place below the target
    // line as it has below `commonTreeUrl` (or below the nearest folder that
    // carries the module property) and switched or merged there, the files
    // alone or, with `folders`, the whole folder. False on a client error or
    // when the user stops at the conflicts; folders done before stay done.
    bool SwitchFiles(const std::vector<std::string>& files, const std::string& commonTreeUrl,
                     const std::string& targetUrl, const std::string& revision, bool folders);
    bool MergeFiles(const std::vector<std::string>& files, const std::string& commonTreeUrl,
                    const MergeRequest& request);

    // Client events.
    void OnIdle(platform::IUnknown* client) override;
    void OnWcNotify(client::ISvnNotify* notification) override;
    void OnWcProgress(int32_t done, int32_t total) override;

  private:
    // The advanced get's tag or branch, switch and merge actions.
    bool RunLineAction(const std::vector<std::string>& paths, const AdvancedGetOptions& options);
    // Switch and merge (nodrey_cvs_switch_merge.cpp).
    // Where a folder of URL `folderUrl` lies in its line: the part of the URL
    // below `commonTreeUrl` or, outside it, below the nearest folder that
    // carries the module property (with a notice in the output window).
    // None, with a warning line, when neither holds it.
    std::optional<std::string> PlaceInLine(const std::string& folderUrl,
                                           const std::string& commonTreeUrl);
    // One folder group's client work: its folder, its file names and its
    // place in the line. False on a client error.
    using LineFolderStep =
        std::function<bool(const std::string& folder, const std::vector<std::string>& names,
                           const std::string& place)>;
    // The folder loop that switch and merge share: the status cache of each
    // folder (its tree with `folders`) is forgotten, nested folders are
    // skipped in folder mode, the heading ("<heading><folder><headingEnd>")
    // is written, the folder is placed and `step` runs, then the conflicts
    // it left are reviewed. False when a step fails or the user stops.
    bool ForEachLineFolder(const std::vector<std::string>& files, const std::string& commonTreeUrl,
                           bool folders, const std::string& heading, const std::string& headingEnd,
                           const LineFolderStep& step);
    // Makes the client, subscribes to its events and sets its options. False
    // (with the reason in LastErrorText()) when it cannot be made or
    // subscribed to; the provider is then without a client.
    bool MakeClient();
    // Ends the subscription and lets the client go.
    void DropClient();
    bool CreateClient();
    bool SubscribeToClient();
    void SetClientOptions();
    // Selects the authentication context of the open project for `user`.
    bool SetupAuth(const std::string& user);
    // The working-copy layout, answered through this provider's client.
    CWcLayout Layout() const;
    // IsControlledFolder's answer with the reason of a "no": a working copy
    // the client must upgrade first (the debug log names the folder, the
    // client's words are in LastErrorText()) is not a stranger.
    enum class FolderUse { Controlled, NotControlled, NeedsUpgrade, Failed };
    FolderUse ClassifyFolder(const std::string& path);
    // Tells the user LastErrorText() once per provider and text: without it
    // every file of a working copy the client cannot use would silently look
    // uncontrolled.
    void ReportUnusableWorkingCopy();
    // The folder notifications are shown relative to (instance lock).
    std::string NotificationDisplayPath(const std::string& path);
    void WriteStatusLine(const std::string& line);

    // Reachability (nodrey_cvs_online.cpp).

    // Status engine (nodrey_cvs_status.cpp).
    // Loads the status of `folder`'s items into the session cache, unless
    // this burst already has it (with the repository's data when
    // `withServer`). `force`: a folder that is not a working-copy folder is
    // made on disk and its case corrected first. Nothing is loaded outside
    // an operation. False only when the client failed.
    bool RefreshFolderStatus(const std::string& folder, bool withServer, bool force);
    // The status of one item as the client gave it.
    struct LoadedItem {
        std::string name;
        StatusCode status;
    };
    // The debug line of one item a load or a walk read.
    static void LogLoadedItem(const LoadedItem& item);
    // "Fetching status for : <place>" and the reachability question before
    // a load or a walk with the repository's data; false (with "Work in
    // off-line mode.") when it goes without.
    bool RepositoryReachableFor(const std::string& place);
    // One client status call for `folder`'s items; false (by the error
    // convention) when the client failed.
    bool LoadFolderItems(const std::string& folder, bool withServer,
                         std::vector<LoadedItem>& items);
    // The settings that shape a file's status bits ("/SVN/SERVERSTATUS"
    // before Ctrl turns it around, and the three "/CONSIDER/..." switches).
    struct StatusSettings {
        StatusSwitches switches;
        bool serverStatus = false;
    };
    static StatusSettings ReadStatusSettings();
    // Those of the running outermost operation, or read now outside one.
    StatusSettings CurrentStatusSettings();
    // Whether a status question now wants the repository's data: the
    // setting, turned around while Ctrl is held.
    static bool WantsRepositoryData(const StatusSettings& settings);
    // One recursive status from `root` (a working-copy folder) that stores
    // every folder below it whose per-folder load would answer the same,
    // unless this burst has it already.
    void WalkStatusTree(const std::string& root, bool withServer);
    // Sorts a walk's items into their folders as the client hands them over.
    friend class TreeCollector;
    // A folder the walk passed, with its items as a per-folder load lists them.
    struct WalkedFolder {
        std::string folder;
        std::vector<LoadedItem> items;
    };
    // Stores a folder's loaded items (taking them) under ProviderLock().
    static void StoreLoadedItems(CSessionCache& cache, const std::string& folder,
                                 std::vector<LoadedItem>& items, bool serverAsked);
    // The client call of a walk; false (by the error convention) when the
    // client failed.
    bool LoadTreeItems(const std::string& root, bool withServer,
                       std::vector<WalkedFolder>& folders);
    // Reads `folder`'s checkout marker file into the session cache, once
    // per burst.
    void LoadMarkerNames(const std::string& folder);
    // The status code and extra text of a file in a loaded folder, with the
    // lines the debug log gets for the lookup; nothing outside an operation
    // or when the folder's status does not list the file. Under ProviderLock().
    struct CachedStatus {
        std::string code;
        std::string extra;
        bool inMarkerFile = false;
    };
    std::optional<CachedStatus> LookUpStatus(const std::string& path, const std::string& folder,
                                             const std::string& name);
    // Watches a file whose status was reported, with its folder and the
    // working-copy folders above it.
    void WatchReportedFile(const std::string& file, const std::string& folder);
    // WatchReportedFile's part under ProviderLock(): true when the file is
    // newly watched and its folders are not yet.
    static bool NoteReportedFile(const std::string& file, const std::string& folder);
    // WatchReportedFile's part that asks the client, without the lock.
    void WatchFoldersAbove(const std::string& folder);

    // Folder control and creation (nodrey_cvs_folders.cpp, nodrey_cvs_creation.cpp).
    // Makes every folder from the one `folder` shares with the project's
    // folder down to `folder` a working-copy folder of the repository
    // folder at the matching place; missing repository folders are made
    // when `create`. True when `folder` is a working-copy folder; any
    // failure throws OperationAbort (the reason, if any, in
    // LastErrorText()) with `reachedUrl` holding the parent URL the walk
    // had got to.
    bool EnsureFolderControlled(const std::string& folder, bool create, std::string& reachedUrl);
    // The interactive way out after the walk failed for `folder`: an
    // svn:externals definition above it that covers it names its URL.
    bool CorrectPathCaseFallback(const std::string& folder, const std::string& reachedUrl);
    // The svn:externals entries `folder` defines, once per burst
    // (nodrey_cvs_externals.cpp). False when the property cannot be read.
    bool GetExternals(const std::string& folder, std::vector<ExternalsEntry>& entries);

    // Get latest (nodrey_cvs_get.cpp).
    // The revision an svn:externals definition above `folder` pins it to;
    // empty when none does.
    std::string PinnedExternalsRevision(const std::string& folder);
    // The conflicts earlier updates left among `files` (full paths) of
    // `folder`: the user confirms them resolved, or may reopen the conflict
    // tool first; then they are marked resolved. False when the user does
    // not confirm (or a call failed), with LastErrorText() set.
    bool SettleEarlierConflicts(const std::string& folder, const std::vector<std::string>& files,
                                client::ISvnPathList& list);
    // Goes through the conflicts an update reported, the last reported
    // first. False on an item's error or when the user does not confirm a
    // conflict resolved.
    bool LeadThroughUpdateConflicts(client::ISvnNotifyList& result, client::ISvnPathList& list);

    // File lists and case (nodrey_cvs_lists.cpp).
    // Loads the names the repository lists in `folder` into the session
    // cache, once per burst. False when nothing could be loaded.
    bool LoadFolderEntryNames(const std::string& folder);
    // LoadFolderEntryNames, telling a folder that has no listing (outside an
    // operation, not a working-copy folder, no URL) from a listing call that
    // failed.
    enum class EntryNamesLoad { Loaded, Unavailable, ListingFailed };
    EntryNamesLoad LoadEntryNames(const std::string& folder);

    // Folder removal (nodrey_cvs_remove_folder.cpp).
    // The folder the IDE renamed `folder` to on disk: the single
    // unversioned, not ignored folder beside it that holds every versioned
    // file name of `folder` (which has at least one); none when no folder or
    // several do. False when the client failed.
    bool FindRenamedFolder(const std::string& folder, std::optional<std::string>& renamed);
    // Commits exactly `paths`; when that fails, their scheduled changes are
    // reverted and false answered with the commit's reason.
    bool CommitOrRevert(client::ISvnPathList& paths, const std::string& message);
    // Where the removed folder's own files (checkout markers) are kept;
    // none when it has no place.
    std::optional<std::string> FolderFilesTreeOf(const std::string& folder);
    // What a removed (or moved away) folder leaves behind to be forgotten.
    struct RemovedFolder {
        std::string parent;
        std::string folder;
        std::optional<std::string> renamed;  // its new place after a move
        std::optional<std::string> markers;  // FolderFilesTreeOf before it left
        std::string url;                     // its URL, once it left the repository
    };
    // Drops the folder's files of its own, its known URL and, for it, the
    // folder it moved to and everything below them, the path flags and
    // cached status; the parent's status too.
    void ForgetRemovedFolder(const RemovedFolder& removed);

    // Repository properties changed through a temporary working copy
    // (nodrey_cvs_remote_properties.cpp).
    class RemoteFolderEdit;

    // Subscription to the client's events.
    platform::ComPtr<CClientEventSink> eventSink_;
    uint32_t eventCookie_ = 0;

    // Guarded by ProviderLock().
    std::string projectPath_;
    std::string projectUrl_;
    std::string userName_;

    infra::RefPtr<infra::ISccOut> output_;
    std::atomic<ui::Hwnd> parent_{0};
    std::atomic<bool> cancel_{false};
    std::atomic<bool> modal_{false};
    std::atomic<bool> hasCancelMode_{false};

    // The open project's watch (null when none) and the folder it watches.
    // Changed only by SetProject and the destructor, on the thread that
    // calls the provider; ProviderLock() for the folder.
    std::shared_ptr<ProjectWatch> projectWatch_;
    std::string watchedFolder_;

    // The session records the running operations entered, innermost last
    // (none for an operation that found no record). ProviderLock().
    std::vector<std::optional<std::string>> enteredSessions_;
    // The status settings as the outermost running operation found them: a
    // burst asks about thousands of files, and reading the settings store
    // for each costs more than the answer. A change made between two
    // operations is seen by the next. ProviderLock().
    std::optional<StatusSettings> operationStatusSettings_;

    std::mutex instanceLock_;
    std::string defaultRevision_ = "HEAD";    // instance lock
    std::string notifyBase_;                  // instance lock
    std::set<std::string> unusableReported_;  // instance lock

    // Null when it could not be made: its calls then fail with E_POINTER
    // through the error convention (Require).
    platform::ComPtr<client::ISvnClient> client_;
    bool counted_ = false;  // in the count of live providers
    // Made for the monitor and its dialogs: not counted among the live
    // providers (the monitor stops when the last counted one goes) and
    // never watching (the IDE's provider watches the same tree already).
    bool monitoring_ = false;
};

}  // namespace harbrook::provider
