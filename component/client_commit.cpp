// Commits of working-copy changes.

#include "change_arguments.h"
#include "client_call.h"
#include "path_list.h"
#include "remote_status_cache.h"

namespace harbrook::component {

int32_t SvnClient::Commit(client::ISvnPathList* paths, const std::string& message, bool recurse,
                          bool keepLocks) {
    return Guard([&] {
        const auto targets = ReadPathList(paths);
        Call call(*this);
        // No targets must not mean "the current folder".
        if (targets.empty()) return -1;
        const auto* array = LocalPaths(targets, call.Pool());
        commitMessage_ = message;
        CommitOutcome outcome;
        const RepositoryChange change;
        // Depth empty: a listed file is committed alone, and a listed folder
        // only for its own changes, never the other changes beside or below.
        call.Check(svn_client_commit6(array, recurse ? svn_depth_infinity : svn_depth_empty,
                                      keepLocks, FALSE, TRUE, FALSE, FALSE, nullptr, nullptr,
                                      CommitOutcome::Receive, &outcome, ctx_, call.Pool()));
        return Revision32(outcome.revision);
    });
}

}  // namespace harbrook::component
