/*
 * Declares the Subversion client, a COM object that implements several client interfaces and is
 * its own connection point for client events. Each instance holds one libsvn client context built
 * on its own pool, together with the authentication contexts selected into it and the sinks that
 * receive notifications, progress and idle events. The private fields carry the state that the
 * running Call shares with the static library hooks. The object therefore serves only one call at
 * a time, and a second overlapping call is refused rather than queued.
 */
#pragma once

// The Subversion client object: one libsvn client context, its
// authentication, its event sinks and the calls of the client interfaces.

#include <svn_client.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apr_runtime.h"
#include "auth_contexts.h"
#include "event_hub.h"
#include "provider/client/svn_client.h"
#include "result_objects.h"
#include "svn_failure.h"

namespace harbrook::component {

using platform::ComPtr;

// The public operations are implemented across several source files; every one that opens a Call
// is refused while another Call on the same object runs.
class SvnClient final
    : public platform::ComObject<client::ISvnClient, client::ISvnClient2, client::ISvnWorkingCopy,
                                 client::ISvnClientEx, client::ISvnAuthHolds,
                                 client::IConnectionPointContainer, client::IConnectionPoint> {
  public:
    // One call of the object; its receivers live in the operation files.
    class Call;

    SvnClient();
    ~SvnClient() override;

    // ISvnClient
    ComPtr<client::ISvnStatusList> Status(const std::string& path, bool recurse,
                                          const std::string& revision, bool allEntries,
                                          bool contactRepository, bool noIgnore,
                                          bool ignoreExternals) override;
    ComPtr<client::ISvnPathList> List(const std::string& urlOrPath, const std::string& revision,
                                      const std::string& pegRevision, bool recurse) override;
    ComPtr<client::ISvnLogEntries> Log(client::ISvnPathList* paths, const std::string& start,
                                       const std::string& end, int32_t limit, bool changedPaths,
                                       bool strictNodeHistory) override;
    std::string GetVersion() override;
    // Refused while a call runs; returns what the authentication contexts give for the cookie.
    int32_t UseAuth(int32_t cookie) override;
    // May arrive while another call is running; it only sets a flag that the running call's cancel
    // checks read.
    void Cancel() override;
    void SetOption(int32_t option, const client::OptionValue& value) override;
    // Returns nothing when an item exists at the URL and revision, and throws kPathNotFound
    // otherwise.
    void Probe(const std::string& url, const std::string& revision) override;
    ComPtr<client::ISvnBlameLines> Blame(const std::string& path, const std::string& start,
                                         const std::string& end) override;
    std::string Cat(const std::string& path, const std::string& pegRevision,
                    const std::string& revision) override;
    ComPtr<client::ISvnInfoEntries> Info(client::ISvnPathList* paths,
                                         const std::string& pegRevision,
                                         const std::string& revision, bool recurse) override;
    std::string PropGet(const std::string& path, const std::string& name,
                        const std::string& revision, const std::string& pegRevision,
                        bool inherit) override;
    ComPtr<client::ISvnPropertyLists> PropList(const std::string& path, const std::string& revision,
                                               const std::string& pegRevision,
                                               bool recurse) override;
    std::string RevPropGet(const std::string& url, const std::string& name,
                           const std::string& revision) override;
    int32_t Checkout(client::ISvnPathList* urlAndPath, const std::string& revision,
                     const std::string& pegRevision, bool recurse, bool ignoreExternals) override;
    void Mkdir(client::ISvnPathList* paths, const std::string& message) override;
    ComPtr<client::ISvnNotifyList> Add(client::ISvnPathList* paths, bool recurse, bool force,
                                       bool addParents) override;
    ComPtr<client::ISvnNotifyList> Update(client::ISvnPathList* paths, const std::string& revision,
                                          bool recurse, bool ignoreExternals) override;
    int32_t Commit(client::ISvnPathList* paths, const std::string& message, bool recurse,
                   bool keepLocks) override;
    void Lock(client::ISvnPathList* paths, const std::string& comment, bool steal) override;
    void Unlock(client::ISvnPathList* paths, bool breakLock) override;
    // Revert and RevertChanges both pass their arguments unchanged to RevertItems.
    void Revert(client::ISvnPathList* paths, bool recurse) override;
    void RevertChanges(client::ISvnPathList* paths, bool recurse) override;
    void Resolved(client::ISvnPathList* paths, bool recurse) override;
    // Deleting is DeleteKeepingLocal with keepLocal false; it returns -1 when none of the paths is
    // left to delete.
    int32_t Delete(client::ISvnPathList* paths, const std::string& message, bool force) override;
    int32_t Copy(client::ISvnPathList* sources, client::ISvnPathList* destinations,
                 const std::string& message, const std::string& revision) override;
    int32_t Move(client::ISvnPathList* sources, client::ISvnPathList* destinations, bool force,
                 const std::string& message) override;
    void PropSet(const std::string& path, const std::string& name, const std::string& value,
                 bool recurse, bool force) override;
    void PropDel(const std::string& path, const std::string& name, bool recurse) override;
    void RevPropSet(const std::string& url, const std::string& name, const std::string& value,
                    const std::string& revision, bool force) override;
    void Merge(const std::string& startUrl, const std::string& startRevision,
               const std::string& endUrl, const std::string& endRevision,
               const std::string& targetPath, bool recurse, bool ignoreAncestry, bool force,
               bool dryRun) override;

    // ISvnClient2
    int32_t GetNodeKind(const std::string& urlOrPath, const std::string& revision) override;
    std::string GetRepositoryRoot(const std::string& pathOrUrl) override;
    void StatusEach(const std::string& path, bool recurse, bool contactRepository,
                    bool ignoreExternals, client::ISvnStatusReceiver& receiver) override;

    // ISvnWorkingCopy
    std::string GetURL(const std::string& path) override;
    void RegisterFolder(const std::string& path) override;
    bool IsVersionedFolder(const std::string& path) override;
    client::ConflictFileNames GetConflictFiles(const std::string& path) override;

    // ISvnClientEx
    int32_t Switch(const std::string& path, const std::string& url, const std::string& revision,
                   bool recurse) override;
    // Targets already gone, that is unversioned and absent from disk, are skipped rather than
    // reported.
    int32_t DeleteKeepingLocal(client::ISvnPathList* paths, const std::string& message, bool force,
                               bool keepLocal) override;
    int32_t CheckoutFolderAlone(const std::string& url, const std::string& folder,
                                const std::string& revision) override;

    // ISvnAuthHolds
    ComPtr<platform::IUnknown> HoldAuth(int32_t cookie) override;

    // IConnectionPointContainer, IConnectionPoint
    ComPtr<client::IConnectionPoint> FindConnectionPoint(const platform::Guid& eventsIid) override;
    platform::Guid GetConnectionInterface() override;
    uint32_t Advise(platform::IUnknown* sink) override;
    void Unadvise(uint32_t cookie) override;

  private:
    // The pieces of the calls that change working copies.
    void JoinParentWorkingCopy(Call& call, const char* path, const svn_opt_revision_t& revision,
                               svn_depth_t depth, bool ignoreExternals);
    void RecordTimestamps(Call& call, const char* folder);
    bool DissolveNestedWorkingCopy(Call& call, const char* path, const char* parentUrl,
                                   bool recurse, bool ignoreExternals);
    // Opens a session with no working-copy path, rooted at the given URL, in the call's pool.
    svn_ra_session_t* OpenSession(Call& call, const char* url);
    // A URL is canonicalised as given; a local path is resolved through its working copy and fails
    // when it has no URL.
    const char* UrlOf(Call& call, const std::string& urlOrPath);
    // Destroys the working-copy context and makes it again in a new wcPool_; used at construction
    // and after a pause between calls.
    void RenewWorkingCopyContext();
    void RevertItems(client::ISvnPathList* paths, bool recurse);
    int32_t WalkStatus(Call& call, const std::string& path, bool recurse,
                       const std::string& revision, bool allEntries, bool contactRepository,
                       bool noIgnore, bool ignoreExternals,
                       const std::function<void(StatusEntryData&&)>& emit);

    // These four are installed as the context's callbacks with the object itself as baton.
    static svn_error_t* CancelCheck(void* baton);
    static void Notify(void* baton, const svn_wc_notify_t* notify, apr_pool_t* pool);
    static void Progress(apr_off_t progress, apr_off_t total, void* baton, apr_pool_t* pool);
    static svn_error_t* LogMessage(const char** message, const char** temporaryFile,
                                   const apr_array_header_t* items, void* baton, apr_pool_t* pool);

    // Declared first, so it is destroyed after the fields that are allocated in it.
    Pool pool_;
    apr_hash_t* config_ = nullptr;
    // Allocated in pool_; its callback batons point back at this object.
    svn_client_ctx_t* ctx_ = nullptr;
    std::unique_ptr<Pool> wcPool_;  // holds the working-copy context, renewed per burst
    ClientAuth auth_;
    EventHub events_;

    // Set by Cancel, read by CancelCheck and reset when each Call starts.
    std::atomic<bool> cancelRequested_{false};
    // Set by the Call constructor and cleared by its destructor; while set, UseAuth, SetOption and
    // new calls are refused.
    bool busy_ = false;
    // calledBefore_ and lastCallEnd_ are written when a Call ends and read when the next one
    // starts, to measure the gap between calls.
    bool calledBefore_ = false;
    uint32_t lastCallEnd_ = 0;
    // Throttle state for Idle: whether this call has sent Idle yet, and the tick of the last one
    // sent.
    bool idleDelivered_ = false;
    uint32_t lastIdle_ = 0;
    // Set by an operation before the library asks for a log message, read by LogMessage and
    // cleared when the Call ends.
    std::string commitMessage_;
    // The notifications of the running call, kept when its result or its
    // failure is made of them; null otherwise.
    std::vector<NotifyData>* kept_ = nullptr;
};

}  // namespace harbrook::component
