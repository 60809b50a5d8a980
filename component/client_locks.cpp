// Repository locks.

#include <svn_wc.h>

#include "change_arguments.h"
#include "client_call.h"
#include "path_list.h"
#include "provider/client/client_ids.h"
#include "remote_status_cache.h"

namespace harbrook::component {

namespace {

// The library reports a file it could not lock or unlock only as a
// notification and lets the call succeed; the caller relies on a failure.
void ThrowFailedItems(const std::vector<NotifyData>& items, int32_t failedAction,
                      const char* summary) {
    // Builds one line for each notification with the failed action, then throws them all together
    // with the summary.
    std::string description;
    bool failed = false;
    platform::HResult code = platform::E_FAIL;
    for (const auto& item : items) {
        if (item.action != failedAction) continue;
        // The code is taken only from the first failed item. If that item's error number is not
        // positive, E_FAIL stays, even when a later item has a number.
        if (!failed && item.errorNumber > 0) code = client::SvnErrorCode(item.errorNumber);
        failed = true;
        if (!description.empty()) description += '\n';
        description += item.errorText.empty() ? "'" + item.path + "' failed" : item.errorText;
        // The owner is added only when the error text does not already name them.
        if (!item.lockOwner.empty() && item.errorText.find(item.lockOwner) == std::string::npos) {
            description += " (locked by " + item.lockOwner + ")";
        }
    }
    // With no failed item, the call's success stands.
    if (!failed) return;
    throw platform::ComError(code, description + '\n' + summary);
}

}  // namespace

// An empty list returns at once, after the re-entry check. An empty comment is passed as null, so
// the lock carries no comment. `steal` lets a lock held by someone else be taken over.
void SvnClient::Lock(client::ISvnPathList* paths, const std::string& comment, bool steal) {
    Guard([&] {
        const auto targets = ReadPathList(paths);
        Call call(*this);
        if (targets.empty()) return;
        std::vector<NotifyData> kept;
        // Notifications are kept for the whole lock call, so the failed items can be found once it
        // returns.
        call.KeepNotifications(kept);
        const auto* array = CanonicalTargets(targets, call.Pool());
        const RepositoryChange change;
        call.Check(svn_client_lock(array, comment.empty() ? nullptr : comment.c_str(), steal, ctx_,
                                   call.Pool()));
        ThrowFailedItems(kept, svn_wc_notify_failed_lock,
                         "One or more locks could not be obtained");
    });
}

// Releases the listed locks, and `breakLock` lets locks not held here be broken. Failed items are
// found in the kept notifications, as for Lock.
void SvnClient::Unlock(client::ISvnPathList* paths, bool breakLock) {
    Guard([&] {
        const auto targets = ReadPathList(paths);
        Call call(*this);
        if (targets.empty()) return;
        std::vector<NotifyData> kept;
        call.KeepNotifications(kept);
        const auto* array = CanonicalTargets(targets, call.Pool());
        const RepositoryChange change;
        call.Check(svn_client_unlock(array, breakLock, ctx_, call.Pool()));
        ThrowFailedItems(kept, svn_wc_notify_failed_unlock,
                         "One or more locks could not be released");
    });
}

}  // namespace harbrook::component
