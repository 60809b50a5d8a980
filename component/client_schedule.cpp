// Scheduling in working copies: additions, deletions and reverts.

#include <apr_tables.h>

#include "change_arguments.h"
#include "client_call.h"
#include "path_list.h"
#include "path_text.h"
#include "remote_status_cache.h"
#include "result_objects.h"
#include "working_copy_nodes.h"

namespace harbrook::component {

ComPtr<client::ISvnNotifyList> SvnClient::Add(client::ISvnPathList* paths, bool recurse, bool force,
                                              bool addParents) {
    return Guard([&] {
        const auto targets = ReadPathList(paths);
        Call call(*this);
        std::vector<NotifyData> kept;
        call.KeepNotifications(kept);
        const auto* array = LocalPaths(targets, call.Pool());
        const RepositoryChange change;
        for (int i = 0; i < array->nelts; ++i) {
            // Explicitly named items are added even when they match an ignore
            // pattern; with `recurse`, ignored items below them are not.
            call.Check(svn_client_add5(APR_ARRAY_IDX(array, i, const char*),
                                       recurse ? svn_depth_infinity : svn_depth_empty, force, FALSE,
                                       FALSE, addParents, ctx_, call.Pool()));
        }
        return MakeList<client::ISvnNotifyList, Notification>(std::move(kept));
    });
}

int32_t SvnClient::Delete(client::ISvnPathList* paths, const std::string& message, bool force) {
    return DeleteKeepingLocal(paths, message, force, false);
}

int32_t SvnClient::DeleteKeepingLocal(client::ISvnPathList* paths, const std::string& message,
                                      bool force, bool keepLocal) {
    return Guard([&] {
        const auto targets = ReadPathList(paths);
        Call call(*this);
        auto* array =
            apr_array_make(call.Pool(), static_cast<int>(targets.size()), sizeof(const char*));
        for (const auto& target : targets) {
            const char* canonical = CanonicalTarget(target, call.Pool());
            // A folder renamed through a move and committed is no longer
            // there to delete; deleting it is done already.
            if (!IsUrl(target) &&
                VersionedKind(ctx_->wc_ctx, canonical, call.Pool()) == svn_node_none &&
                !OnDisk(canonical, call.Pool())) {
                continue;
            }
            APR_ARRAY_PUSH(array, const char*) = canonical;
        }
        if (array->nelts == 0) return -1;
        commitMessage_ = message;
        CommitOutcome outcome;
        const RepositoryChange change;
        call.Check(svn_client_delete4(array, force, keepLocal, nullptr, CommitOutcome::Receive,
                                      &outcome, ctx_, call.Pool()));
        return Revision32(outcome.revision);
    });
}

void SvnClient::RevertItems(client::ISvnPathList* paths, bool recurse) {
    Guard([&] {
        const auto targets = ReadPathList(paths);
        Call call(*this);
        if (targets.empty()) return;
        const auto* array = LocalPaths(targets, call.Pool());
        const RepositoryChange change;
        // An added item is unscheduled and stays on disk, as the command line
        // leaves it.
        call.Check(svn_client_revert4(array, recurse ? svn_depth_infinity : svn_depth_empty,
                                      nullptr, FALSE, FALSE, TRUE, ctx_, call.Pool()));
    });
}

void SvnClient::Revert(client::ISvnPathList* paths, bool recurse) {
    RevertItems(paths, recurse);
}

void SvnClient::RevertChanges(client::ISvnPathList* paths, bool recurse) {
    RevertItems(paths, recurse);
}

}  // namespace harbrook::component
