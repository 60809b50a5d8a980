// Bringing repository changes into working copies: update, switch and merge.

#include <svn_wc.h>

#include "change_arguments.h"
#include "client_call.h"
#include "path_list.h"
#include "path_text.h"
#include "remote_status_cache.h"
#include "result_objects.h"
#include "revision_text.h"

namespace harbrook::component {

namespace {

// Why an item of an update was not brought up to date, for the actions that
// say so; null for every other action.
const char* SkipReason(int32_t action) {
    switch (action) {
        case svn_wc_notify_skip:
            return "it is not in a working copy, or has no versioned parent";
        case svn_wc_notify_update_skip_obstruction:
            return "an obstructing working copy was found";
        case svn_wc_notify_update_skip_working_only:
            return "it has no versioned parent";
        case svn_wc_notify_update_skip_access_denied:
            return "access was denied";
        case svn_wc_notify_skip_conflicted:
            return "it remains in conflict";
        case svn_wc_notify_tree_conflict:
            return "a tree conflict was recorded for it";
        default:
            return nullptr;
    }
}

// The result of an update: its notifications, where an item that was not
// updated carries the error flag and why, so that the caller that reads
// only the error flags does not take a skipped item for an updated one.
ComPtr<client::ISvnNotifyList> UpdateResult(std::vector<NotifyData> items) {
    for (auto& item : items) {
        const char* reason = SkipReason(item.action);
        if (reason == nullptr || item.hasError) continue;
        item.hasError = true;
        item.errorText = "'" + item.path + "' was not updated: " + reason;
    }
    return MakeList<client::ISvnNotifyList, Notification>(std::move(items));
}

svn_depth_t TreeOrFiles(bool recurse) {
    return recurse ? svn_depth_infinity : svn_depth_files;
}

}  // namespace

ComPtr<client::ISvnNotifyList> SvnClient::Update(client::ISvnPathList* paths,
                                                 const std::string& revision, bool recurse,
                                                 bool ignoreExternals) {
    return Guard([&] {
        const auto targets = ReadPathList(paths);
        Call call(*this);
        std::vector<NotifyData> kept;
        call.KeepNotifications(kept);
        const svn_opt_revision_t which = ParseRevision(revision, svn_opt_revision_head);
        if (targets.empty()) return UpdateResult({});
        const auto* array = LocalPaths(targets, call.Pool());
        const RepositoryChange change;
        // Recursive: the depth becomes sticky, so that a folder checked out
        // with its files only takes in the sub-folders the repository has.
        // Files on disk where the repository adds some are kept as local
        // changes, as a checkout into a folder keeps them.
        call.Check(svn_client_update4(nullptr, array, &which, TreeOrFiles(recurse),
                                      recurse ? TRUE : FALSE, ignoreExternals, TRUE, TRUE, FALSE,
                                      ctx_, call.Pool()));
        return UpdateResult(std::move(kept));
    });
}

int32_t SvnClient::Switch(const std::string& path, const std::string& url,
                          const std::string& revision, bool recurse) {
    return Guard([&] {
        Call call(*this);
        const char* target = LocalPath(path, call.Pool());
        if (!IsUrl(url)) {
            throw platform::ComError(platform::E_INVALIDARG,
                                     "A switch needs a repository URL, not '" + url + "'");
        }
        const char* destination = CanonicalUrl(url, call.Pool());
        // The line as it was at that revision, even when it is gone since.
        const svn_opt_revision_t which = ParseRevision(revision, svn_opt_revision_head);
        svn_revnum_t switched = SVN_INVALID_REVNUM;
        const RepositoryChange change;
        call.Check(svn_client_switch3(&switched, target, destination, &which, &which,
                                      TreeOrFiles(recurse), FALSE, FALSE, FALSE, FALSE, ctx_,
                                      call.Pool()));
        return Revision32(switched);
    });
}

void SvnClient::Merge(const std::string& startUrl, const std::string& startRevision,
                      const std::string& endUrl, const std::string& endRevision,
                      const std::string& targetPath, bool recurse, bool ignoreAncestry, bool force,
                      bool dryRun) {
    Guard([&] {
        Call call(*this);
        const char* start = CanonicalTarget(startUrl, call.Pool());
        const char* end = CanonicalTarget(endUrl, call.Pool());
        const char* target = LocalPath(targetPath, call.Pool());
        const svn_opt_revision_t from = ParseRevisionFor(start, startRevision);
        const svn_opt_revision_t to = ParseRevisionFor(end, endRevision);
        const RepositoryChange change;
        // Mixed revisions are the rule in working copies committed file by
        // file; refusing them would refuse almost every merge.
        call.Check(svn_client_merge5(start, &from, end, &to, target, TreeOrFiles(recurse),
                                     ignoreAncestry, ignoreAncestry, force, FALSE, dryRun, TRUE,
                                     nullptr, ctx_, call.Pool()));
    });
}

}  // namespace harbrook::component
