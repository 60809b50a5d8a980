/*
 * Wraps one libsvn client context in a COM object and carries the state that the operations and
 * the library's callbacks share. The constructor builds the context and points its cancel, notify,
 * progress and log-message hooks at the object. Operations that reach the library open a Call,
 * whose constructor refuses a second concurrent call and resets the per-call flags, and whose
 * destructor clears them again. The static hooks recover the object from their baton and turn
 * library events into sink events. CancelCheck also throttles Idle and turns a Cancel request into
 * SVN_ERR_CANCELLED. A pause longer than kBurstGapMs between calls makes the next Call rebuild the
 * working-copy context.
 */
#include "client_object.h"

#include <apr_strings.h>
#include <svn_config.h>
#include <svn_hash.h>
#include <svn_version.h>
#include <svn_wc.h>

#include <climits>

#include "change_arguments.h"
#include "client_call.h"
#include "path_list.h"
#include "platform/module_info.h"
#include "platform/tick.h"
#include "process_state.h"
#include "result_objects.h"

namespace harbrook::component {

// Notifications, states and kinds pass the library's numbers on unchanged:
// the numbering the provider relies on is the library's own.
constexpr bool Same(int library, int ours) {
    return library == ours;
}
// If a library version renumbered any of these, the build would fail here instead of silently
// shifting the values passed on by the plain casts in Notify.
static_assert(Same(svn_wc_notify_add, client::kNotifyAdd) &&
              Same(svn_wc_notify_restore, client::kNotifyRestore) &&
              Same(svn_wc_notify_update_delete, client::kNotifyUpdateDelete) &&
              Same(svn_wc_notify_update_update, client::kNotifyUpdateUpdate) &&
              Same(svn_wc_notify_commit_modified, client::kNotifyCommitModified) &&
              Same(svn_wc_notify_commit_replaced, client::kNotifyCommitReplaced) &&
              Same(svn_wc_notify_locked, client::kNotifyLocked) &&
              Same(svn_wc_notify_unlocked, client::kNotifyUnlocked));
static_assert(Same(svn_wc_notify_state_inapplicable, client::kStateInapplicable) &&
              Same(svn_wc_notify_state_unknown, client::kStateUnknown) &&
              Same(svn_wc_notify_state_changed, client::kStateChanged) &&
              Same(svn_wc_notify_state_merged, client::kStateMerged) &&
              Same(svn_wc_notify_state_conflicted, client::kStateConflicted));
static_assert(Same(svn_node_none, client::kNodeNone) && Same(svn_node_file, client::kNodeFile) &&
              Same(svn_node_dir, client::kNodeFolder) &&
              Same(svn_node_unknown, client::kNodeUnknown));
static_assert(Same(svn_wc_status_none, client::kStatusNone) &&
              Same(svn_wc_status_added, client::kStatusAdded) &&
              Same(svn_wc_status_deleted, client::kStatusDeleted) &&
              Same(svn_wc_status_replaced, client::kStatusReplaced) &&
              Same(svn_wc_status_modified, client::kStatusModified) &&
              Same(svn_wc_status_incomplete, client::kStatusIncomplete));
static_assert(Same(svn_wc_schedule_normal, client::kScheduleNormal) &&
              Same(svn_wc_schedule_replace, client::kScheduleReplace));

namespace {

// "Idle" goes to the sinks at most this often; the first check of every call
// always delivers it. Subversion checks for cancellation for every item it
// visits, far more often than a user interface needs.
constexpr uint32_t kIdleIntervalMs = 10;

// A pause longer than this between two calls ends a burst: the next call
// opens the working-copy database afresh, so that a working copy removed or
// made again by another process in between is seen as it now is.
constexpr uint32_t kBurstGapMs = 1000;

// The sink event takes 32-bit numbers while the library reports apr_off_t: negative values become
// 0 and larger ones saturate, so 3000000000 bytes is reported as 2147483647.
int32_t Clamp32(apr_off_t value) {
    if (value < 0) return 0;
    return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

// Gives empty text when there is no error, so Notify can fill errorText unconditionally.
std::string ChainText(const svn_error_t* error) {
    return error ? ToComError(error).Description() : std::string();
}

// Later versions of the library tell some events apart that the shared
// numbering has one action for; the provider's lines are written from that
// one.
int32_t SharedAction(svn_wc_notify_action_t action) {
    // For example, svn_wc_notify_commit_copied is reported as kNotifyCommitAdded. Every other
    // action passes through as its library number, which the static_asserts above check for the
    // listed actions.
    switch (action) {
        case svn_wc_notify_commit_copied:
            return client::kNotifyCommitAdded;
        case svn_wc_notify_commit_copied_replaced:
            return client::kNotifyCommitReplaced;
        default:
            return static_cast<int32_t>(action);
    }
}

}  // namespace

// busy_ stays set for the whole life of a Call, so a second call on the same object fails with
// E_UNEXPECTED instead of reentering the shared context. Such a call could come, for example, from
// a sink reacting to an event of the running call.
void SvnClient::Call::RefuseWhileBusy(const SvnClient& client) {
    if (client.busy_) {
        throw platform::ComError(platform::E_UNEXPECTED,
                                 "The client is busy with another call of the same object");
    }
}

// keepAlive_ holds the object for the duration of the call, and the call's pool is built on the
// object's pool.
SvnClient::Call::Call(SvnClient& client)
    : keepAlive_(client), client_(client), pool_(client.pool_.get()) {
    // The busy check comes first, so a refused call changes none of the object's state.
    RefuseWhileBusy(client_);
    MarkSubversionStarted();
    const uint32_t now = platform::TickCount();
    // The first call is skipped because the constructor already made a fresh context. For example,
    // a call ending at tick 5000 and the next starting at 6200 gives a gap of 1200, which is more
    // than 1000, so the context is rebuilt.
    if (client_.calledBefore_ && platform::TickDiff(now, client_.lastCallEnd_) > kBurstGapMs) {
        client_.RenewWorkingCopyContext();
    }
    client_.busy_ = true;
    // A Cancel left over from an earlier call must not stop this one, and the first cancel check
    // of this call must deliver Idle.
    client_.cancelRequested_ = false;
    client_.idleDelivered_ = false;
    // The baton is read again on every call, so a context chosen with UseAuth between calls takes
    // effect.
    client_.ctx_->auth_baton = client_.auth_.Baton();
}

// Runs however the call ends, including by an exception, so the object does not stay busy and one
// call's commit message does not reach the next. kept_ may point at a vector local to the finished
// call, so it is cleared here.
SvnClient::Call::~Call() {
    client_.kept_ = nullptr;
    client_.busy_ = false;
    client_.calledBefore_ = true;
    // The burst gap is measured from the end of a call, not from its start.
    client_.lastCallEnd_ = platform::TickCount();
    client_.commitMessage_.clear();
}

SvnClient::SvnClient() {
    // The user's configuration folder, as every Subversion client keeps it
    // (made again if it went away since the last client was made).
    svn_error_clear(svn_config_ensure(nullptr, pool_));
    // The configuration hash feeds both this client context and, in RenewWorkingCopyContext, the
    // working-copy context.
    Check(svn_config_get_config(&config_, nullptr, pool_));
    Check(svn_client_create_context2(&ctx_, config_, pool_));
    ctx_->client_name = "harbrook";
    // Each hook receives this object as its baton and the static callbacks cast it back, so the
    // context must not outlive the object that owns it.
    ctx_->cancel_func = CancelCheck;
    ctx_->cancel_baton = this;
    ctx_->notify_func2 = Notify;
    ctx_->notify_baton2 = this;
    ctx_->progress_func = Progress;
    ctx_->progress_baton = this;
    ctx_->log_msg_func3 = LogMessage;
    ctx_->log_msg_baton3 = this;
    // The first working-copy context is made here, so the first Call needs no renewal.
    RenewWorkingCopyContext();
}

// Errors are cleared because a destructor cannot report them.
SvnClient::~SvnClient() {
    if (ctx_ != nullptr && ctx_->wc_ctx != nullptr)
        svn_error_clear(svn_wc_context_destroy(ctx_->wc_ctx));
}

void SvnClient::RenewWorkingCopyContext() {
    // The old context is destroyed while its pool still exists; the assignment below then releases
    // the previous Pool.
    if (ctx_->wc_ctx != nullptr) svn_error_clear(svn_wc_context_destroy(ctx_->wc_ctx));
    // Nulled first so that, if the creation below throws, the destructor finds no stale handle to
    // destroy a second time.
    ctx_->wc_ctx = nullptr;
    wcPool_ = std::make_unique<component::Pool>(pool_.get());
    // Only the "config" category is passed; if the hash has no such category, svn_hash_gets gives
    // null.
    auto* config = static_cast<svn_config_t*>(svn_hash_gets(config_, SVN_CONFIG_CATEGORY_CONFIG));
    Check(svn_wc_context_create(&ctx_->wc_ctx, config, *wcPool_, *wcPool_));
}

// The library calls this for each item it visits. Idle goes out on the first check of a call and
// afterwards only once at least 10 ms have passed: checks at ticks 100, 104 and 111 send Idle at
// 100 and 111.
svn_error_t* SvnClient::CancelCheck(void* baton) {
    auto* self = static_cast<SvnClient*>(baton);
    const uint32_t now = platform::TickCount();
    if (!self->idleDelivered_ || platform::TickDiff(now, self->lastIdle_) >= kIdleIntervalMs) {
        self->idleDelivered_ = true;
        self->lastIdle_ = now;
        self->events_.Idle(static_cast<client::ISvnClient*>(self));
    }
    // The flag is atomic because Cancel sets it without the busy check, while the call reads it
    // here. Returning SVN_ERR_CANCELLED makes the library abandon the operation.
    if (self->cancelRequested_.load()) {
        return svn_error_create(SVN_ERR_CANCELLED, nullptr, "The operation was cancelled");
    }
    return nullptr;
}

void SvnClient::Notify(void* baton, const svn_wc_notify_t* notify, apr_pool_t* /*pool*/) {
    auto* self = static_cast<SvnClient*>(baton);
    // When nothing would keep or receive the notification, none is built.
    if (self->kept_ == nullptr && !self->events_.HasSinks()) return;
    // No exception may leave this hook, because the library's C code calls it.
    try {
        NotifyData data;
        // Notifications without a local path fall back to the URL, and to empty text when neither
        // is set.
        data.path = notify->path ? notify->path : (notify->url ? notify->url : "");
        data.action = SharedAction(notify->action);
        data.kind = static_cast<int32_t>(notify->kind);
        data.contentState = static_cast<int32_t>(notify->content_state);
        data.propState = static_cast<int32_t>(notify->prop_state);
        data.hasError = notify->err != nullptr;
        data.errorText = ChainText(notify->err);
        data.errorNumber = notify->err ? notify->err->apr_err : 0;
        data.revision =
            SVN_IS_VALID_REVNUM(notify->revision) ? static_cast<int32_t>(notify->revision) : -1;
        data.mimeType = notify->mime_type ? notify->mime_type : "";
        data.lockOwner = notify->lock && notify->lock->owner ? notify->lock->owner : "";
        // The kept copy is taken before data is moved into the notification object below.
        if (self->kept_ != nullptr) self->kept_->push_back(data);
        if (!self->events_.HasSinks()) return;
        const auto notification = MakeAs<client::ISvnNotify, Notification>(std::move(data));
        self->events_.WcNotify(notification.Get());
    } catch (...) {
        // Out of memory for the notification: it is lost, the call goes on.
    }
}

void SvnClient::Progress(apr_off_t progress, apr_off_t total, void* baton, apr_pool_t* /*pool*/) {
    auto* self = static_cast<SvnClient*>(baton);
    self->events_.WcProgress(Clamp32(progress), Clamp32(total));
}

// Supplies the text that the operation stored in commitMessage_ before calling the library. It is
// copied into the library's pool because the std::string dies on return, and a null temporary file
// means the message is given directly.
svn_error_t* SvnClient::LogMessage(const char** message, const char** temporaryFile,
                                   const apr_array_header_t* /*items*/, void* baton,
                                   apr_pool_t* pool) {
    auto* self = static_cast<SvnClient*>(baton);
    const std::string text = WithLineFeeds(self->commitMessage_);
    *message = apr_pstrmemdup(pool, text.data(), text.size());
    *temporaryFile = nullptr;
    return nullptr;
}

// Joins the component's compiled four-part version and the linked library's three-part version
// into one line of text.
std::string SvnClient::GetVersion() {
    return Guard([&] {
        const auto own = platform::CompiledVersion();
        const svn_version_t* library = svn_client_version();
        return "Harbrook Subversion component " + std::to_string(own.major) + "." +
               std::to_string(own.minor) + "." + std::to_string(own.patch) + "." +
               std::to_string(own.build) + ", Subversion library " +
               std::to_string(library->major) + "." + std::to_string(library->minor) + "." +
               std::to_string(library->patch);
    });
}

// The selection is read into ctx_->auth_baton by the next Call's constructor.
int32_t SvnClient::UseAuth(int32_t cookie) {
    return Guard([&] {
        Call::RefuseWhileBusy(*this);  // the running call uses the selected context
        return auth_.Select(cookie);
    });
}

// An unknown cookie yields an empty ContextUse and fails with E_INVALIDARG. Otherwise the use
// moves into an AuthHold object, whose lifetime the caller then controls.
ComPtr<platform::IUnknown> SvnClient::HoldAuth(int32_t cookie) {
    return Guard([&] {
        ContextUse use = UseAuthContext(cookie);
        if (!use) {
            throw platform::ComError(
                platform::E_INVALIDARG,
                "No authentication context has the cookie " + std::to_string(cookie));
        }
        return ComPtr<platform::IUnknown>(platform::MakeComObject<AuthHold>(std::move(use)).Get());
    });
}

// Skips the busy check and Guard because it only sets the atomic flag. The next CancelCheck of a
// running call reads it, and a flag set while no call runs is cleared by the next Call.
void SvnClient::Cancel() {
    cancelRequested_ = true;
}

void SvnClient::SetOption(int32_t option, const client::OptionValue& value) {
    Guard([&] {
        Call::RefuseWhileBusy(*this);  // the running call reads the options
        const bool isText = std::holds_alternative<std::string>(value);
        // Throws, so a mismatched alternative never reaches the std::get below it.
        const auto wrongType = [&](const char* expected) {
            throw platform::ComError(platform::E_INVALIDARG,
                                     "Option " + std::to_string(option) + " takes " + expected);
        };
        switch (option) {
            case client::kOptionAdminFolder:
                if (!isText) wrongType("a text");
                SetAdminFolderName(std::get<std::string>(value));
                break;
            case client::kOptionInteractive:
                if (isText) wrongType("a flag");
                auth_.SetInteractive(std::get<bool>(value));
                break;
            case client::kOptionDefaultUser:
                if (!isText) wrongType("a text");
                auth_.SetDefaultUser(std::get<std::string>(value));
                break;
            case client::kOptionNoCredentialCache:
                if (isText) wrongType("a flag");
                auth_.SetNoCredentialCache(std::get<bool>(value));
                break;
            default:
                throw platform::ComError(platform::E_INVALIDARG,
                                         "Unknown option " + std::to_string(option));
        }
    });
}

ComPtr<client::IConnectionPoint> SvnClient::FindConnectionPoint(const platform::Guid& eventsIid) {
    // Only the client events interface is offered, and the object serves as its own single
    // connection point.
    if (eventsIid != client::ISvnClientEvents::kIid) {
        throw platform::ComError(client::CONNECT_E_NOCONNECTION,
                                 "The client sources no events of " + eventsIid.ToString());
    }
    return ComPtr<client::IConnectionPoint>(static_cast<client::IConnectionPoint*>(this));
}

platform::Guid SvnClient::GetConnectionInterface() {
    return client::ISvnClientEvents::kIid;
}

// The returned cookie comes from the event hub and is what Unadvise takes back.
uint32_t SvnClient::Advise(platform::IUnknown* sink) {
    return Guard([&] { return events_.Advise(sink); });
}

void SvnClient::Unadvise(uint32_t cookie) {
    Guard([&] { events_.Unadvise(cookie); });
}

}  // namespace harbrook::component
