/*
 * Answers status questions over a working-copy path and hands each entry to a callback as soon as
 * it is complete. RunStatus drives one Subversion status pass, and its callback ReceiveStatus
 * turns each reported path into a Collected item for a `take` function. When the repository is
 * asked, WalkStatus chooses between a full pass that also fills the shared RemoteStatusCache and a
 * working-copy-only pass completed from a cached RemoteView. With the cached view, paths found
 * only in the repository are emitted last. Status gathers the entries into a list object, while
 * StatusEach forwards each one to a receiver without keeping it.
 */
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "client_call.h"
#include "path_text.h"
#include "remote_status_cache.h"
#include "result_objects.h"
#include "revision_text.h"
#include "status_text.h"

namespace harbrook::component {

namespace {

// One reported path: its local entry, whether LocalEntry marked it interesting, and repository
// state only when that pass asked the repository and the status carried some.
struct Collected {
    StatusEntryData entry;
    bool interesting = false;
    std::optional<RemoteState> remote;
};

// Baton passed through svn_client_status6. It is built on RunStatus's stack, so the pointers it
// holds are valid only during that pass.
struct StatusReceiver {
    SvnClient::Call* call;
    bool keepRemote;  // the repository was asked in this pass
    const std::function<void(Collected&&)>* take;
};

svn_error_t* ReceiveStatus(void* baton, const char* path, const svn_client_status_t* status,
                           apr_pool_t* pool) {
    auto* receiver = static_cast<StatusReceiver*>(baton);
    // Returning Poll's error from the receiver ends the status walk between two items instead of
    // after the whole tree.
    return receiver->call->Guarded([&]() -> svn_error_t* {
        Collected item;
        item.entry = LocalEntry(path, status, pool, &item.interesting);
        // Passes that did not ask the repository never fill `remote`, so `item.remote` being set
        // always means the repository spoke in this pass.
        if (receiver->keepRemote && HasRemoteState(status)) item.remote = RemoteFromStatus(status);
        (*receiver->take)(std::move(item));
        return receiver->call->Poll();
    });
}

// One status pass of Subversion over `path`; each item goes to `take` as
// Subversion reports it, so a walk over a big tree holds one item at a time.
void RunStatus(SvnClient::Call& call, const char* path, const svn_opt_revision_t& revision,
               svn_depth_t depth, bool getAll, bool withRepository, bool scanWorkingCopy,
               bool noIgnore, bool ignoreExternals, svn_revnum_t* against,
               const std::function<void(Collected&&)>& take) {
    StatusReceiver receiver{&call, withRepository, &take};
    // Stays invalid when the repository is not contacted, which Revision32 turns into -1.
    svn_revnum_t resultRevision = SVN_INVALID_REVNUM;
    // The flags map in order to get_all, check_out_of_date, check_working_copy, no_ignore and
    // ignore_externals; the depth is never made sticky and no changelist filters the items.
    call.Check(svn_client_status6(&resultRevision, call.Context(), path, &revision, depth, getAll,
                                  withRepository, scanWorkingCopy, noIgnore, ignoreExternals, FALSE,
                                  nullptr, ReceiveStatus, &receiver, call.Pool()));
    if (against) *against = resultRevision;
}

// An invalid revision becomes -1 and any valid one keeps its number, e.g. SVN_INVALID_REVNUM gives
// -1 and 42 gives 42.
int32_t Revision32(svn_revnum_t revision) {
    return SVN_IS_VALID_REVNUM(revision) ? static_cast<int32_t>(revision) : -1;
}

}  // namespace

// The items of a status question, each handed to `emit` complete (with what
// the repository says when it was asked) in the order they are listed;
// answers the revision compared against, -1 without the repository.
int32_t SvnClient::WalkStatus(Call& call, const std::string& path, bool recurse,
                              const std::string& revision, bool allEntries, bool contactRepository,
                              bool noIgnore, bool ignoreExternals,
                              const std::function<void(StatusEntryData&&)>& emit) {
    const char* folder = CanonicalPath(path, call.Pool());
    const svn_opt_revision_t against = ParseRevision(revision, svn_opt_revision_head);
    // Without recursion the pass covers the folder and its direct children, not only its files.
    const svn_depth_t depth = recurse ? svn_depth_infinity : svn_depth_immediates;

    // Local-only questions never touch the cache, and their entries are completed with no
    // repository state.
    if (!contactRepository) {
        RunStatus(call, folder, against, depth, allEntries, false, true, noIgnore, ignoreExternals,
                  nullptr, [&](Collected&& item) {
                      CompleteEntry(item.entry, nullptr, false);
                      emit(std::move(item.entry));
                  });
        return -1;
    }

    auto& cache = RemoteStatusCache::Instance();
    const char* wcRoot = nullptr;
    call.Check(svn_client_get_wc_root(&wcRoot, folder, call.Context(), call.Pool(), call.Pool()));
    // The auth cookie and the revision text are part of the key, so answers under other
    // credentials or revisions are never shared.
    const RemoteQuestion question{folder, wcRoot, recurse, auth_.Cookie(), revision};
    std::optional<RemoteView> remote;
    if (cache.Enabled()) remote = cache.Lookup(question);
    if (!remote && cache.Enabled()) {
        // On a miss with a wider scope, a repository-only pass is made over that scope at full
        // depth, keeping only items with remote state. It is stored as a recursive question for
        // the scope, and then the original question is looked up again, which can still miss.
        if (const auto scope = cache.WiderScope(question)) {
            // The second folder of a burst: one repository-only pass over
            // the folder both share serves this and the questions after it.
            const uint64_t generation = cache.Generation();
            svn_revnum_t comparedWith = SVN_INVALID_REVNUM;
            RemoteView view;
            RunStatus(call, scope->c_str(), against, svn_depth_infinity, false, true, false, false,
                      true, &comparedWith, [&](Collected&& item) {
                          if (item.remote) {
                              view.items.emplace(item.entry.path, std::move(*item.remote));
                          }
                      });
            view.revision = Revision32(comparedWith);
            cache.Store(RemoteQuestion{*scope, wcRoot, true, question.cookie, question.revision},
                        std::move(view), generation);
            remote = cache.Lookup(question);
        }
    }
    // Each repository question is noted after the lookup and any wider pass, whether or not the
    // cache answered it.
    cache.NoteQuestion(question);

    if (!remote) {
        // The first folder of a burst: the plain status with the repository
        // answers it, and what the repository said is kept.
        const uint64_t generation = cache.Generation();
        svn_revnum_t comparedWith = SVN_INVALID_REVNUM;
        RemoteView view;
        RunStatus(call, folder, against, depth, allEntries, true, true, noIgnore, ignoreExternals,
                  &comparedWith, [&](Collected&& item) {
                      // A path with no local status but a repository change, such as a file added
                      // only in the repository, becomes a repository-only entry. It must be
                      // emitted before its state is moved into the view.
                      const bool onlyInRepository = item.entry.nodeStatus == client::kStatusNone &&
                                                    item.remote &&
                                                    item.remote->changeKind != client::kStatusNone;
                      if (onlyInRepository) {
                          emit(RepositoryOnlyEntry(item.entry.path, *item.remote));
                      } else {
                          CompleteEntry(item.entry, item.remote ? &*item.remote : nullptr, true);
                      }
                      // Every remote state is kept, including those of local items, so later
                      // questions completed from this view can still find them.
                      if (item.remote) {
                          view.items.emplace(item.entry.path, std::move(*item.remote));
                      }
                      if (!onlyInRepository) emit(std::move(item.entry));
                  });
        view.revision = Revision32(comparedWith);
        cache.Store(question, std::move(view), generation);
        return Revision32(comparedWith);
    }

    // The working copy is read now; the repository side comes from the
    // snapshot.
    std::map<std::string, RemoteState>& known = remote->items;
    // All entries are read whatever `allEntries` says, because a clean item with cached repository
    // state must still be completed; the filter below drops the rest.
    RunStatus(call, folder, against, depth, true, false, true, noIgnore, ignoreExternals, nullptr,
              [&](Collected&& item) {
                  const auto found = known.find(item.entry.path);
                  const RemoteState* state = found == known.end() ? nullptr : &found->second;
                  if (!allEntries && !item.interesting && state == nullptr) return;
                  CompleteEntry(item.entry, state, true);
                  // Matched paths are erased from this function's own copy of the view, so
                  // afterwards `known` holds only paths with no local item.
                  if (found != known.end()) known.erase(found);
                  emit(std::move(item.entry));
              });
    // What is left exists in the repository only.
    for (const auto& [itemPath, state] : known) {
        if (state.changeKind == client::kStatusNone) continue;  // a lock on nothing here
        emit(RepositoryOnlyEntry(itemPath, state));
    }
    // This is the revision recorded when the view was stored, not one read in this call.
    return remote->revision;
}

ComPtr<client::ISvnStatusList> SvnClient::Status(const std::string& path, bool recurse,
                                                 const std::string& revision, bool allEntries,
                                                 bool contactRepository, bool noIgnore,
                                                 bool ignoreExternals) {
    // Entries are gathered in a vector first; the list object is built once the walk and its
    // revision are complete.
    return Guard([&] {
        Call call(*this);
        std::vector<StatusEntryData> entries;
        const int32_t comparedWith = WalkStatus(
            call, path, recurse, revision, allEntries, contactRepository, noIgnore, ignoreExternals,
            [&](StatusEntryData&& entry) { entries.push_back(std::move(entry)); });
        return MakeAs<client::ISvnStatusList, StatusList>(std::move(entries), comparedWith);
    });
}

void SvnClient::StatusEach(const std::string& path, bool recurse, bool contactRepository,
                           bool ignoreExternals, client::ISvnStatusReceiver& receiver) {
    Guard([&] {
        Call call(*this);
        // No revision text, every entry and no no-ignore are used here. The receiver gets five
        // fields of each entry, and nothing is kept after it returns.
        WalkStatus(call, path, recurse, "", true, contactRepository, false, ignoreExternals,
                   [&](StatusEntryData&& entry) {
                       receiver.Receive({entry.path, entry.text, entry.kind, entry.nodeStatus,
                                         entry.repositoryChangeKind});
                   });
    });
}

}  // namespace harbrook::component
