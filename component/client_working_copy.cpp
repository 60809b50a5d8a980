#include <apr_tables.h>
#include <svn_dirent_uri.h>
#include <svn_path.h>
#include <svn_wc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "client_call.h"
#include "path_list.h"
#include "path_text.h"
#include "platform/files.h"
#include "process_state.h"
#include "remote_status_cache.h"
#include "revision_text.h"
#include "working_copy_nodes.h"

namespace harbrook::component {

namespace {

// Whether a path is a versioned folder of some working copy (with
// `scheduledForDeletion`, also one whose deletion is not committed yet). Not
// being in a working copy at all is an answer, not a failure.
bool VersionedFolder(svn_wc_context_t* wc, const char* path, apr_pool_t* pool,
                     bool scheduledForDeletion = false) {
    return VersionedKind(wc, path, pool, scheduledForDeletion) == svn_node_dir;
}

struct NodeInfo {
    svn_depth_t depth = svn_depth_unknown;
    svn_revnum_t revision = SVN_INVALID_REVNUM;
};

svn_error_t* ReceiveNodeInfo(void* baton, const char* /*path*/, const svn_client_info2_t* info,
                             apr_pool_t* /*pool*/) {
    auto* node = static_cast<NodeInfo*>(baton);
    node->revision = info->rev;
    if (info->wc_info) node->depth = info->wc_info->depth;
    return nullptr;
}

// What the working copy records about a versioned folder.
NodeInfo InfoOf(SvnClient::Call& call, const char* path) {
    const svn_opt_revision_t none = ParseRevision("");
    NodeInfo node;
    call.Check(svn_client_info4(path, &none, &none, svn_depth_empty, FALSE, FALSE, FALSE, nullptr,
                                ReceiveNodeInfo, &node, call.Context(), call.Pool()));
    return node;
}

int32_t Revision32(svn_revnum_t revision) {
    return SVN_IS_VALID_REVNUM(revision) ? static_cast<int32_t>(revision) : -1;
}

const char* WorkingCopyRoot(SvnClient::Call& call, const char* path) {
    const char* root = nullptr;
    call.Check(svn_client_get_wc_root(&root, path, call.Context(), call.Pool(), call.Pool()));
    return root;
}

// The URL a folder would have as `name` inside the folder of `parentUrl`.
const char* ChildUrl(const char* parentUrl, const char* path, apr_pool_t* pool) {
    return svn_path_url_add_component2(parentUrl, svn_dirent_basename(path, nullptr), pool);
}

// The revision a call names by number, HEAD when there is none.
svn_opt_revision_t NumberOrHead(svn_revnum_t revision) {
    svn_opt_revision_t which = ParseRevision("", svn_opt_revision_head);
    if (SVN_IS_VALID_REVNUM(revision)) {
        which.kind = svn_opt_revision_number;
        which.value.number = revision;
    }
    return which;
}

// Whether the parent's working copy, updated at the nested copy's depth,
// would record an item below the nested root as the nested copy does.
bool WithinDepth(svn_depth_t rootDepth, const char* below, const svn_client_status_t& item) {
    const bool direct = std::strchr(below, '/') == nullptr;
    switch (rootDepth) {
        case svn_depth_infinity:
            return item.kind != svn_node_dir || item.depth == svn_depth_infinity;
        case svn_depth_immediates:
            return direct && (item.kind != svn_node_dir || item.depth == svn_depth_empty);
        case svn_depth_files:
            return direct && item.kind == svn_node_file;
        default:
            return false;
    }
}

struct NestedCopyCheck {
    const char* root = nullptr;
    svn_depth_t depth = svn_depth_unknown;  // the root's
    bool loses = false;
};

svn_error_t* ReceiveNestedItem(void* baton, const char* path, const svn_client_status_t* s,
                               apr_pool_t* /*pool*/) {
    auto* check = static_cast<NestedCopyCheck*>(baton);
    // Scheduled changes, conflicts, moves, lock tokens, changelists, switched
    // items and externals live in the nested copy's database alone; a
    // missing item would come back.
    if (s->node_status == svn_wc_status_added || s->node_status == svn_wc_status_deleted ||
        s->node_status == svn_wc_status_replaced || s->node_status == svn_wc_status_missing ||
        s->node_status == svn_wc_status_obstructed || s->node_status == svn_wc_status_incomplete ||
        s->node_status == svn_wc_status_external || s->copied || s->conflicted ||
        s->prop_status == svn_wc_status_modified || s->moved_from_abspath || s->moved_to_abspath ||
        s->lock != nullptr || s->changelist != nullptr || s->switched || s->file_external) {
        check->loses = true;
    }
    // An item whose base differs from the repository's at the merge's
    // revision would show the difference as a local change.
    if (s->repos_node_status != svn_wc_status_none || s->repos_text_status != svn_wc_status_none ||
        s->repos_prop_status != svn_wc_status_none) {
        check->loses = true;
    }
    const char* below = svn_dirent_skip_ancestor(check->root, path);
    if (s->versioned && below != nullptr && *below != '\0' &&
        !WithinDepth(check->depth, below, *s)) {
        check->loses = true;
    }
    return nullptr;
}

}  // namespace

void SvnClient::JoinParentWorkingCopy(Call& call, const char* path,
                                      const svn_opt_revision_t& revision, svn_depth_t wanted,
                                      bool ignoreExternals) {
    svn_depth_t depth = wanted;
    // A folder the update brings records the depth asked for anyway. Sticky
    // is for a folder already in the working copy; on one the working copy
    // only remembers as deleted in the repository (after its deletion was
    // committed) it fails as "not found".
    svn_boolean_t sticky = VersionedFolder(ctx_->wc_ctx, path, call.Pool()) ? TRUE : FALSE;
    // A folder already in the working copy keeps a deeper depth it has: a
    // sticky shallower depth would take its sub-folders out of it.
    if (sticky && InfoOf(call, path).depth >= wanted) {
        depth = svn_depth_unknown;
        sticky = FALSE;
    }
    auto* paths = apr_array_make(call.Pool(), 1, sizeof(const char*));
    APR_ARRAY_PUSH(paths, const char*) = path;
    call.Check(svn_client_update4(nullptr, paths, &revision, depth, sticky, ignoreExternals, TRUE,
                                  TRUE, FALSE, ctx_, call.Pool()));
}

void SvnClient::RecordTimestamps(Call& call, const char* folder) {
    // Files that were on disk before the working copy took them are recorded
    // without size and time, and every status would read their contents.
    // Reading them once now records both.
    svn_error_t* error =
        svn_client_cleanup2(folder, FALSE, TRUE, FALSE, FALSE, FALSE, ctx_, call.Pool());
    if (error == nullptr) return;
    ErrorHolder holder(error);
    // The folder is joined; only a cancellation is worth reporting.
    if (holder.Has(SVN_ERR_CANCELLED)) throw ToComError(svn_error_purge_tracing(error));
}

bool SvnClient::DissolveNestedWorkingCopy(Call& call, const char* path, const char* parentUrl,
                                          bool recurse, bool ignoreExternals) {
    const char* url = nullptr;
    call.Check(svn_client_url_from_path2(&url, path, ctx_, call.Pool(), call.Pool()));
    if (url == nullptr || std::string(url) != ChildUrl(parentUrl, path, call.Pool())) return false;

    // The parent's working copy learns the folder from the repository, so
    // the merge takes place at the newest revision the nested copy has, at
    // its depth, and only when every item there records just what the
    // repository has at that revision: otherwise what only the nested
    // copy's database holds would be lost, or its files would be compared
    // with other contents. Such a working copy is left alone.
    svn_wc_revision_status_t* summary = nullptr;
    call.Check(svn_wc_revision_status2(&summary, ctx_->wc_ctx, path, nullptr, FALSE,
                                       ctx_->cancel_func, ctx_->cancel_baton, call.Pool(),
                                       call.Pool()));
    NestedCopyCheck check{path, InfoOf(call, path).depth};
    if (!SVN_IS_VALID_REVNUM(summary->max_rev) ||
        (check.depth == svn_depth_infinity && summary->sparse_checkout)) {
        return false;
    }
    const svn_opt_revision_t revision = NumberOrHead(summary->max_rev);
    call.Check(svn_client_status6(nullptr, ctx_, path, &revision, svn_depth_infinity, TRUE, TRUE,
                                  TRUE, FALSE, TRUE, FALSE, nullptr, ReceiveNestedItem, &check,
                                  call.Pool()));
    if (check.loses) return false;
    // A deeper depth the caller wants comes on top: at the same revision
    // that only adds what the nested copy did not have.
    const svn_depth_t depth = std::max(check.depth, recurse ? svn_depth_infinity : svn_depth_files);

    // Park the administrative folder where nothing scans it (the temporary
    // area of the parent's working copy), so that it can go back if the join
    // fails.
    const std::string admin = AdminFolderName();
    const std::string nestedAdmin = std::string(path) + "/" + admin;
    const char* parentRoot = WorkingCopyRoot(call, ParentFolder(path).c_str());
    std::string parking = std::string(parentRoot) + "/" + admin + "/tmp/join-XXXXXX";
    if (mkdtemp(parking.data()) == nullptr) return false;
    const std::string parked = parking + "/" + admin;
    if (std::rename(nestedAdmin.c_str(), parked.c_str()) != 0) {
        platform::RemoveTree(parking);
        return false;
    }
    // The working-copy context still holds the nested database open.
    RenewWorkingCopyContext();
    try {
        JoinParentWorkingCopy(call, path, revision, depth, ignoreExternals);
    } catch (...) {
        RenewWorkingCopyContext();
        if (std::rename(parked.c_str(), nestedAdmin.c_str()) == 0) platform::RemoveTree(parking);
        throw;
    }
    platform::RemoveTree(parking);
    return true;
}

int32_t SvnClient::Checkout(client::ISvnPathList* urlAndPath, const std::string& revision,
                            const std::string& pegRevision, bool recurse, bool ignoreExternals) {
    return Guard([&] {
        const auto items = ReadPathList(urlAndPath);
        Call call(*this);
        if (items.size() != 2 || !IsUrl(items[0])) {
            throw platform::ComError(platform::E_INVALIDARG,
                                     "A checkout takes a repository URL and a local folder");
        }
        const char* url = CanonicalUrl(items[0], call.Pool());
        const char* folder = CanonicalPath(items[1], call.Pool());
        const svn_opt_revision_t which = ParseRevision(revision, svn_opt_revision_head);
        const svn_opt_revision_t peg = ParseRevision(pegRevision);
        const RepositoryChange change;

        // A folder in the working copy of its parent, at its parent's URL
        // and its own name, joins that working copy: a separate working copy
        // there would show as unversioned in the parent and be left out of
        // commits made from it.
        const std::string parent = ParentFolder(folder);
        if (parent != folder && VersionedFolder(ctx_->wc_ctx, parent.c_str(), call.Pool())) {
            const char* parentUrl = nullptr;
            call.Check(svn_client_url_from_path2(&parentUrl, parent.c_str(), ctx_, call.Pool(),
                                                 call.Pool()));
            if (parentUrl != nullptr &&
                std::string(url) == ChildUrl(parentUrl, folder, call.Pool())) {
                const bool nestedRoot = VersionedFolder(ctx_->wc_ctx, folder, call.Pool()) &&
                                        std::string(WorkingCopyRoot(call, folder)) == folder;
                bool joined = true;
                if (nestedRoot) {
                    // A separate working copy already there is merged in when
                    // that loses nothing; otherwise it is checked out as it is.
                    joined = DissolveNestedWorkingCopy(call, folder, parentUrl, recurse,
                                                       ignoreExternals);
                } else {
                    JoinParentWorkingCopy(call, folder, which,
                                          recurse ? svn_depth_infinity : svn_depth_files,
                                          ignoreExternals);
                }
                if (joined) {
                    RecordTimestamps(call, folder);
                    return Revision32(InfoOf(call, folder).revision);
                }
            }
        }

        svn_revnum_t checkedOut = SVN_INVALID_REVNUM;
        call.Check(svn_client_checkout3(&checkedOut, url, folder, &peg, &which,
                                        recurse ? svn_depth_infinity : svn_depth_files,
                                        ignoreExternals, TRUE, ctx_, call.Pool()));
        RecordTimestamps(call, folder);
        return Revision32(checkedOut);
    });
}

int32_t SvnClient::CheckoutFolderAlone(const std::string& url, const std::string& folder,
                                       const std::string& revision) {
    return Guard([&] {
        Call call(*this);
        if (!IsUrl(url)) {
            throw platform::ComError(platform::E_INVALIDARG,
                                     "A checkout needs a repository URL, not '" + url + "'");
        }
        const char* source = CanonicalUrl(url, call.Pool());
        const char* target = CanonicalPath(folder, call.Pool());
        const svn_opt_revision_t which = ParseRevision(revision, svn_opt_revision_head);
        const RepositoryChange change;
        svn_revnum_t checkedOut = SVN_INVALID_REVNUM;
        call.Check(svn_client_checkout3(&checkedOut, source, target, &which, &which,
                                        svn_depth_empty, TRUE, FALSE, ctx_, call.Pool()));
        return Revision32(checkedOut);
    });
}

std::string SvnClient::GetURL(const std::string& path) {
    return Guard([&] {
        Call call(*this);
        return std::string(UrlOf(call, path));
    });
}

void SvnClient::RegisterFolder(const std::string& path) {
    Guard([&] {
        Call call(*this);
        const char* folder = CanonicalPath(path, call.Pool());
        const std::string parent = ParentFolder(folder);
        if (parent == folder || !VersionedFolder(ctx_->wc_ctx, parent.c_str(), call.Pool())) return;
        const char* parentUrl = nullptr;
        call.Check(
            svn_client_url_from_path2(&parentUrl, parent.c_str(), ctx_, call.Pool(), call.Pool()));
        if (parentUrl == nullptr) return;  // the parent is scheduled for addition
        const RepositoryChange change;
        if (VersionedFolder(ctx_->wc_ctx, folder, call.Pool())) {
            if (std::string(WorkingCopyRoot(call, folder)) == folder) {
                // A separate working copy nested here.
                if (DissolveNestedWorkingCopy(call, folder, parentUrl, false, false)) {
                    RecordTimestamps(call, folder);
                }
                return;
            }
            if (InfoOf(call, folder).depth >= svn_depth_files) return;
        }
        // Not in the working copy yet, or without its files: the update
        // takes it in when the repository has it, and does nothing otherwise.
        // It comes as of the parent's revision, as a checkout of the parent
        // would have brought it (a pinned parent gets no newer sub-folders).
        JoinParentWorkingCopy(call, folder, NumberOrHead(InfoOf(call, parent.c_str()).revision),
                              svn_depth_files, false);
        if (VersionedFolder(ctx_->wc_ctx, folder, call.Pool())) RecordTimestamps(call, folder);
    });
}

bool SvnClient::IsVersionedFolder(const std::string& path) {
    return Guard([&] {
        Call call(*this);
        // A working copy in an older format is the user's, not a stranger:
        // the caller learns why it cannot be used.
        return VersionedKind(ctx_->wc_ctx, CanonicalPath(path, call.Pool()), call.Pool(), true,
                             UpgradeNeeded::Failure) == svn_node_dir;
    });
}

}  // namespace harbrook::component
