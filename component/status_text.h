#pragma once

// Status entries and their column texts, from what the Subversion library
// reports about the working copy and about the repository.

#include <svn_client.h>

#include <string>

#include "result_objects.h"

namespace harbrook::component {

// What the repository said about one item.
struct RemoteState {
    int32_t changeKind = client::kStatusNone;  // added, deleted, replaced, modified or none
    int32_t kind = client::kNodeNone;          // of the youngest version
    int32_t revision = -1;                     // its last change
    int64_t date = 0;
    std::string author;
    bool locked = false;  // a lock in the repository
    std::string lockToken;
    std::string lockOwner;
    std::string lockComment;
};

// Whether the repository side of a status holds anything worth keeping.
bool HasRemoteState(const svn_client_status_t* status);
RemoteState RemoteFromStatus(const svn_client_status_t* status);

// The working-copy side of an item. `interesting`: a change, a lock, a
// conflict or anything else that makes the item worth listing when not all
// entries were asked for.
StatusEntryData LocalEntry(const char* path, const svn_client_status_t* status, apr_pool_t* pool,
                           bool* interesting = nullptr);

// Completes an entry: the lock and out-of-date columns and the text after the
// eighth character. `repositoryAsked` tells whether the repository was asked
// (then a null `remote` means it knows no change and no lock).
void CompleteEntry(StatusEntryData& entry, const RemoteState* remote, bool repositoryAsked);

// An item the repository has and the working copy lacks.
StatusEntryData RepositoryOnlyEntry(const std::string& path, const RemoteState& remote);

}  // namespace harbrook::component
