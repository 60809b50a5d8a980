/*
 * Answers two questions about a local path: what kind of node the working copy records there, and
 * whether anything exists on disk. VersionedKind turns the library's "not a working copy" and
 * "path not found" errors into svn_node_none instead of failures.
 */
#include "working_copy_nodes.h"

#include <svn_io.h>

#include "svn_failure.h"

namespace harbrook::component {

svn_node_kind_t VersionedKind(svn_wc_context_t* wc, const char* path, apr_pool_t* pool,
                              bool scheduledForDeletion, UpgradeNeeded upgrade) {
    svn_node_kind_t kind = svn_node_none;
    svn_error_t* error =
        svn_wc_read_kind2(&kind, wc, path, scheduledForDeletion ? TRUE : FALSE, FALSE, pool);
    // The holder frees the error on every way out, both the early return and the throw below.
    if (error != nullptr) {
        ErrorHolder holder(error);
        // A working copy that needs an upgrade counts as unversioned only in NotVersioned mode.
        // Otherwise it is thrown, with the upgrade code taking precedence over the outer error.
        const bool notVersioned =
            upgrade == UpgradeNeeded::NotVersioned && holder.Has(SVN_ERR_WC_UPGRADE_REQUIRED);
        if (holder.Has(SVN_ERR_WC_NOT_WORKING_COPY) || holder.Has(SVN_ERR_WC_PATH_NOT_FOUND) ||
            notVersioned || APR_STATUS_IS_ENOENT(error->apr_err) ||
            APR_STATUS_IS_ENOTDIR(error->apr_err)) {
            return svn_node_none;
        }
        throw ToComError(svn_error_purge_tracing(error), {SVN_ERR_WC_UPGRADE_REQUIRED});
    }
    return kind;
}

// Any error from the check is thrown by Check rather than read as absence.
bool OnDisk(const char* path, apr_pool_t* pool) {
    svn_node_kind_t kind = svn_node_none;
    svn_boolean_t special = FALSE;
    Check(svn_io_check_special_path(path, &kind, &special, pool));
    return kind != svn_node_none;
}

}  // namespace harbrook::component
