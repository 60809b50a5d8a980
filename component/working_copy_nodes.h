#pragma once

// What a working copy records about one path.

#include <apr_pools.h>
#include <svn_types.h>
#include <svn_wc.h>

namespace harbrook::component {

// What a working copy in a format this client must first upgrade is.
enum class UpgradeNeeded {
    NotVersioned,  // nothing this client can work on
    Failure,       // an error the caller reports: the user must upgrade it
};

// The kind of the versioned node at `path`; svn_node_none when the path is
// not versioned or not in a working copy at all (that is an answer, not a
// failure). With `scheduledForDeletion`, a node whose deletion is not
// committed yet still counts.
svn_node_kind_t VersionedKind(svn_wc_context_t* wc, const char* path, apr_pool_t* pool,
                              bool scheduledForDeletion = false,
                              UpgradeNeeded upgrade = UpgradeNeeded::NotVersioned);

// Whether anything (file, folder, link) is at the local path.
bool OnDisk(const char* path, apr_pool_t* pool);

}  // namespace harbrook::component
