#pragma once

// The operation interface of the provider: every export, dialog and thread
// reaches the provider through it, so its operations keep this order.
//
// Operations answer true on success. A failing operation leaves the reason in
// the process's last error text (provider/last_error.h) and answers false.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "infra/ref_counted.h"
#include "provider/provider_types.h"
#include "ui/window_types.h"

namespace harbrook::infra {
class ISccOut;
}

namespace harbrook::provider {

class CSccProvider : public infra::IRefCounted {
  public:
    // AddRef, Release, QueryFeature, OnRelease, OnAddRef come first (base).

    // Outside tools.
    virtual bool CompareFiles(const std::string& first, const std::string& second,
                              const std::string& ancestor, int32_t kind,
                              const std::string& firstLabel, const std::string& secondLabel,
                              const std::string& ancestorLabel) = 0;
    virtual bool ResolveConflict(const std::string& path, bool launch) = 0;
    virtual bool ViewFile(const std::string& path, int32_t kind) = 0;
    virtual bool FilesDiffer(const std::string& first, const std::string& second, bool& equal) = 0;

    // Working copies, URLs and reachability.
    virtual bool IsControlledFolder(const std::string& path) = 0;
    // `canonical` (may be null) gets the URL as the repository spells it.
    virtual bool CheckURL(const std::string& url, std::string* canonical) = 0;
    virtual bool IsURLFolder(const std::string& url) = 0;
    virtual bool IsRootOnline(const std::string& root) = 0;
    // An empty root means the open project's URL.
    virtual bool IsProjectsOnline(bool forceRealCheck, const std::string& root) = 0;
    virtual std::string NormalizeURL(const std::string& text) = 0;
    virtual bool MatchKnownRoot(std::string& url, std::string& rest) = 0;
    virtual bool GetURLForFolder(const std::string& path, std::string& url) = 0;
    virtual bool CreateRepository(const std::string& url) = 0;
    virtual bool CreateModule(const std::string& parentUrl, const std::string& name) = 0;
    virtual bool UpdateFolder(const std::string& path, bool recursive) = 0;
    virtual bool MakeFolderControlled(const std::string& url, const std::string& folder) = 0;
    virtual bool CorrectPathCase(const std::string& path, bool create, bool interactive) = 0;
    virtual bool ListFolderFiles(const std::string& folder, std::vector<std::string>& files,
                                 bool fetch, bool recursive) = 0;
    // True only when the repository has a newer version of the file.
    virtual bool FetchFolderStatus(const std::string& path, bool forceServer,
                                   std::string& statusCode) = 0;

    // History and file commands.
    virtual bool GetFileHistory(const std::string& path, HistoryMap& history,
                                bool strictNodeHistory, bool withChangedPaths, int32_t limit,
                                const std::string& startRevision) = 0;
    virtual bool GetProjectHistory(const std::string& path, HistoryMap& history) = 0;
    // `commandOptions` is the IDE's pointer, passed through unread.
    virtual bool AddFiles(const std::vector<std::string>& files,
                          const std::vector<int32_t>& options, const std::string& comment,
                          const void* commandOptions) = 0;
    virtual bool CheckoutFiles(const std::vector<std::string>& files,
                               const std::string& comment) = 0;
    virtual bool CommitPaths(const std::vector<std::string>& paths, const std::string& message,
                             bool recurse, bool keepLocks) = 0;
    virtual bool CheckinFiles(const std::vector<std::string>& files, const std::string& comment,
                              bool keepCheckedOut, bool updateFirst) = 0;
    virtual bool RevertFiles(const std::vector<std::string>& files) = 0;
    // `options` is null for a plain get.
    virtual bool SccGetLatest(const std::vector<std::string>& paths,
                              const AdvancedGetOptions* options) = 0;
    virtual bool RemoveFiles(const std::vector<std::string>& files, const std::string& comment,
                             bool deleteLocal) = 0;
    virtual bool RemoveFolder(const std::vector<std::string>& folders,
                              const std::string& comment) = 0;
    virtual bool RenameFile(const std::string& oldPath, const std::string& newPath) = 0;
    virtual bool GetExtendedInfo(const std::string& path, const std::string& pegRevision,
                                 const std::string& revision, bool recurse, ExtendedInfo& info) = 0;

    // Values of the open project's current burst of operations.
    virtual bool GetProjectValue(const std::string& name, std::vector<std::string>& values) = 0;
    virtual bool SetProjectValue(const std::string& name,
                                 const std::vector<std::string>& values) = 0;

    // Settings: `value` holds the caller's default and is replaced when set.
    virtual bool GetSetting(const std::string& name, std::string& value) = 0;
    virtual bool SetSetting(const std::string& name, const std::string& value) = 0;
    virtual bool GetSettingList(const std::string& name, std::vector<std::string>& items) = 0;
    virtual bool SetSettingList(const std::string& name, const std::vector<std::string>& items) = 0;

    // Project, user and window.
    virtual bool GetProjectPath(std::string& path) = 0;
    // A null path closes the open project; an empty URL is found from the path.
    virtual void SetProject(const std::string* path, const std::string& url) = 0;
    virtual bool GetUserName(std::string& user) = 0;
    virtual bool SetUserName(const std::string& user) = 0;
    virtual bool GetParentWindow(ui::Hwnd& window) = 0;
    virtual bool SetParentWindow(ui::Hwnd window) = 0;
    virtual bool BeginModal() = 0;
    virtual bool EndModal() = 0;
    virtual bool BeginOperation() = 0;
    virtual bool EndOperation() = 0;
    // *sink gets the output sink with a reference added; false for a null `sink`.
    virtual bool GetOutput(infra::ISccOut** sink) = 0;
    // `result` gets the pressed button's id.
    virtual bool ShowMessage(const std::string& text, const std::string& caption, uint32_t style,
                             int32_t& result) = 0;
    virtual bool PumpMessages(bool& cancel) = 0;
    virtual void RequestCancel() = 0;
    virtual bool HasCancelMode() = 0;
    virtual void SetHasCancelMode() = 0;

    // File lists, status and case.
    virtual bool ListURLEntries(const std::string& url, UrlEntryTree& tree, bool recursive) = 0;
    virtual bool PopulateDirList(const std::string& folderOrUrl, std::vector<std::string>& entries,
                                 bool recursive) = 0;
    virtual void CorrectFileCase(std::string& path, bool force) = 0;
    virtual bool GetFileStatus(const std::string& path, int32_t& status) = 0;
    // Said before one call asks the status of each of `paths`: the provider
    // may load the status of their folders together. Every later answer is
    // what it would have been without this.
    virtual void PrepareStatusOf(const std::vector<std::string>& paths) = 0;
    virtual bool GetDirStatus(const std::string& folder, int32_t& state) = 0;
    virtual bool GetNextEvent(std::string& path, int32_t& status, int32_t& remaining) = 0;
    virtual bool GetFileExtraInfo(const std::string& path, std::string& text) = 0;

    // Reading and properties.
    virtual bool GetClientVersion(std::string& version) = 0;
    virtual bool GetProperty(const std::string& path, const std::string& name,
                             const std::string& revision, const std::string& pegRevision,
                             bool inherit, std::string& value) = 0;
    virtual bool SetProperty(const std::string& path, const std::string& name,
                             const std::string& value, bool recurse) = 0;
    virtual bool DeleteProperty(const std::string& path, const std::string& name, bool recurse) = 0;
    virtual bool ListProperties(const std::string& path, PropertyMap& properties) = 0;
    virtual bool SetRevisionProperty(const std::string& url, const std::string& name,
                                     const std::string& value, const std::string& revision,
                                     bool force) = 0;
    virtual bool GetRevisionProperty(const std::string& url, const std::string& name,
                                     const std::string& revision, std::string& value) = 0;
    virtual bool Annotate(const std::string& path, const std::string& startRevision,
                          const std::string& endRevision, std::string& text) = 0;
    // An empty destination updates the working file itself.
    virtual bool GetFileVersion(const std::string& path, const std::string& revision,
                                const std::string& destination) = 0;
    virtual bool RevertPathList(const std::vector<std::string>& paths) = 0;
    virtual bool GetChangeStatus(const std::string& path, int32_t& kind) = 0;
    virtual bool GetRepositoryRoot(const std::string& pathOrUrl, std::string& root) = 0;

    // The connection chosen in the connect dialog, kept for the next open.
    virtual bool StorePendingConnection(const AdvancedGetOptions& options) = 0;
    virtual bool LoadPendingConnection(bool& present, bool& stale, AdvancedGetOptions& options) = 0;
    virtual bool TouchPendingConnection() = 0;
    virtual bool ClearPendingConnection() = 0;

    virtual bool SetDefaultRevision(const std::string& revision) = 0;
    virtual bool GetDefaultRevision(std::string& revision) = 0;
    // `content` gets the bytes, zero bytes included.
    virtual bool CatFile(const std::string& path, const std::string& revision,
                         std::string& content) = 0;

    // Repository binding, tags and branches.
    virtual bool SetRemoteProperties(const std::string& url, const std::vector<std::string>& names,
                                     const std::vector<std::string>& values,
                                     const std::string& message) = 0;
    virtual bool GetTagList(const std::string& url, std::vector<TagEntry>& tags) = 0;
    virtual bool FindModuleRoot(const std::string& url, const std::string& revision,
                                std::string& folderUrl, std::string& value) = 0;
    virtual bool GetModuleProperty(const std::string& url, const std::string& revision,
                                   std::string& value) = 0;
    virtual bool GetSVNURL2(const std::string& pathOrUrl, std::string& url, std::string& root) = 0;
    virtual void ForgetURL(const std::string& url) = 0;

    // Destroyed by Release when the last reference goes.
    virtual ~CSccProvider() = default;

    virtual bool CopyURL(const std::string& sourceUrl, const std::string& revision,
                         const std::string& destinationUrl, const std::string& message) = 0;
    virtual void CollectFolderFiles(const std::string& folder, std::set<std::string>& files,
                                    bool recursive) = 0;

    // After a fault inside the client its state is unknown: the client, and
    // everything bound to it, is dropped and made anew.
    virtual void RenewClient() = 0;

    // The log message of a commit, from the caller's `message`: the user may
    // be asked for it, and the repository's bug-tracker rules add their line.
    virtual void PrepareCommitMessage(std::string& message) = 0;

    // Appends `line` to the versioned property `name` of the repository
    // folder `url`, as the newest revision holds it, in one commit with
    // `message`: a value that does not end its last line gets "\r\n" first.
    // A change made meanwhile by someone else fails the commit as out of
    // date instead of being overwritten.
    virtual bool AppendToRemoteProperty(const std::string& url, const std::string& name,
                                        const std::string& line, const std::string& message) = 0;

  protected:
    CSccProvider() = default;
};

}  // namespace harbrook::provider
