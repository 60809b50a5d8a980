// Copies and moves, in the repository and in working copies.

#include <apr_tables.h>

#include "change_arguments.h"
#include "client_call.h"
#include "path_list.h"
#include "path_text.h"
#include "remote_status_cache.h"
#include "revision_text.h"

namespace harbrook::component {

namespace {

// The one destination of a copy or a move.
const char* OneDestination(client::ISvnPathList* destinations, apr_pool_t* pool) {
    // Exactly one entry is accepted. Zero, or two or more, throw E_INVALIDARG with the count, so
    // two entries end in "not 2". The one destination may be a URL or a local path.
    const auto items = ReadPathList(destinations);
    if (items.size() != 1) {
        throw platform::ComError(
            platform::E_INVALIDARG,
            "A copy or a move takes exactly one destination, not " + std::to_string(items.size()));
    }
    return CanonicalTarget(items.front(), pool);
}

// An empty source list is refused before the Call is opened.
std::vector<std::string> Sources(client::ISvnPathList* sources) {
    auto items = ReadPathList(sources);
    if (items.empty()) {
        throw platform::ComError(platform::E_INVALIDARG, "A copy or a move needs a source");
    }
    return items;
}

}  // namespace

// Copies every source in one library call. When there are several, copy_as_child is on, so each
// lands inside the destination under its own name.
int32_t SvnClient::Copy(client::ISvnPathList* sources, client::ISvnPathList* destinations,
                        const std::string& message, const std::string& revision) {
    return Guard([&] {
        const auto from = Sources(sources);
        Call call(*this);
        const char* destination = OneDestination(destinations, call.Pool());
        // Sized for the source count up front; each entry is a pointer to an item allocated below.
        auto* array = apr_array_make(call.Pool(), static_cast<int>(from.size()),
                                     sizeof(svn_client_copy_source_t*));
        for (const auto& source : from) {
            // Zeroed allocation, so fields of the item not set here stay empty.
            auto* item = static_cast<svn_client_copy_source_t*>(
                apr_pcalloc(call.Pool(), sizeof(svn_client_copy_source_t)));
            item->path = CanonicalTarget(source, call.Pool());
            // The item as it was at that revision, even when it is gone or
            // was replaced since.
            auto* which = static_cast<svn_opt_revision_t*>(
                apr_palloc(call.Pool(), sizeof(svn_opt_revision_t)));
            *which = ParseRevisionFor(item->path, revision);
            item->revision = which;
            item->peg_revision = which;
            APR_ARRAY_PUSH(array, svn_client_copy_source_t*) = item;
        }
        // The message goes to the object, not to the copy call. A copy into a working copy makes
        // no commit, so outcome keeps SVN_INVALID_REVNUM and -1 is returned.
        commitMessage_ = message;
        CommitOutcome outcome;
        const RepositoryChange change;
        call.Check(svn_client_copy7(array, destination, from.size() > 1, FALSE, FALSE, FALSE, FALSE,
                                    nullptr, nullptr, CommitOutcome::Receive, &outcome, ctx_,
                                    call.Pool()));
        return Revision32(outcome.revision);
    });
}

// Moves every source to the one destination. With several sources, move_as_child places each
// inside it. `force` is passed as allow_mixed_revisions.
int32_t SvnClient::Move(client::ISvnPathList* sources, client::ISvnPathList* destinations,
                        bool force, const std::string& message) {
    return Guard([&] {
        const auto from = Sources(sources);
        Call call(*this);
        const char* destination = OneDestination(destinations, call.Pool());
        const auto* array = CanonicalTargets(from, call.Pool());
        commitMessage_ = message;
        CommitOutcome outcome;
        const RepositoryChange change;
        // A folder whose files were committed one by one (nearly every
        // folder) is at mixed revisions; `force` lets it move all the same.
        call.Check(svn_client_move7(array, destination, from.size() > 1, FALSE, force, FALSE,
                                    nullptr, CommitOutcome::Receive, &outcome, ctx_, call.Pool()));
        return Revision32(outcome.revision);
    });
}

}  // namespace harbrook::component
