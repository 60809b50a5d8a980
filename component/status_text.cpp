/*
 * Builds the status entries the component lists from what the Subversion client reports for one
 * item. LocalEntry fills the working-copy side and most of an eight-character column text.
 * RemoteFromStatus, guarded by HasRemoteState, keeps the repository side as a RemoteState.
 * CompleteEntry then fills the lock and out-of-date columns from that state and appends the
 * revision, last-changed revision and author. RepositoryOnlyEntry builds an item from the
 * repository side alone and runs it through the same CompleteEntry, so the column rules stay in
 * one place.
 */
#include "status_text.h"

#include <svn_dirent_uri.h>
#include <svn_path.h>

#include <cstdio>

namespace harbrook::component {

namespace {

// Column layout of entry.text: 0 item state, 1 properties, 2 working-copy lock 'L', 3 copied '+',
// 4 switched or file external, 5 lock, 6 tree conflict, 7 newer in the repository. LocalEntry
// leaves 5 and 7 blank, and CompleteEntry owns them.
constexpr size_t kColumns = 8;
constexpr size_t kLockColumn = 5;
constexpr size_t kNewerColumn = 7;

// Any invalid revision number, such as SVN_INVALID_REVNUM, becomes -1. RevisionText treats -1 as
// unknown and prints its placeholder instead of a number.
int32_t Revision(svn_revnum_t revision) {
    return SVN_IS_VALID_REVNUM(revision) ? static_cast<int32_t>(revision) : -1;
}

// Picks the letter for column 0 from node_status alone, except in the properties-only case below.
// Missing and incomplete share '!'. Normal, none and any status not listed fall to a blank.
char ItemColumn(const svn_client_status_t* s) {
    // A change of properties alone shows in the second column only.
    if (s->node_status == svn_wc_status_modified && s->text_status == svn_wc_status_normal) {
        // A node counted as modified while its text is normal changed only its properties. That
        // 'M' is shown by PropertyColumn in column 1, so column 0 stays blank instead of repeating
        // it.
        return ' ';
    }
    switch (s->node_status) {
        case svn_wc_status_unversioned:
            return '?';
        case svn_wc_status_added:
            return 'A';
        case svn_wc_status_missing:
        case svn_wc_status_incomplete:
            return '!';
        case svn_wc_status_deleted:
            return 'D';
        case svn_wc_status_replaced:
            return 'R';
        case svn_wc_status_modified:
            return 'M';
        case svn_wc_status_conflicted:
            return 'C';
        case svn_wc_status_ignored:
            return 'I';
        case svn_wc_status_obstructed:
            return '~';
        case svn_wc_status_external:
            return 'X';
        default:
            return ' ';
    }
}

// Only modified and conflicted properties get a letter. Every other prop_status, normal and none
// included, leaves column 1 blank.
char PropertyColumn(const svn_client_status_t* s) {
    switch (s->prop_status) {
        case svn_wc_status_modified:
            return 'M';
        case svn_wc_status_conflicted:
            return 'C';
        default:
            return ' ';
    }
}

// Pads on the left to `width` and never truncates. For example, "42" at width 6 becomes four
// blanks then "42", while a seven-digit revision is returned whole and pushes the later fields
// right.
std::string RightAligned(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Non-negative revisions print as decimal. The -1 that Revision produces for an invalid number
// prints `unknown` instead, such as "?" or "-".
std::string RevisionText(int32_t revision, const char* unknown) {
    return revision >= 0 ? std::to_string(revision) : std::string(unknown);
}

}  // namespace

// The repository side is worth keeping when it reports a change or holds a lock. With neither, a
// caller can skip RemoteFromStatus entirely.
bool HasRemoteState(const svn_client_status_t* status) {
    return status->repos_node_status != svn_wc_status_none || status->repos_lock != nullptr;
}

// Null C strings from the status become empty strings. The lock fields are only set when
// repos_lock is present, so `locked` stays false otherwise.
RemoteState RemoteFromStatus(const svn_client_status_t* s) {
    RemoteState remote;
    remote.changeKind = s->repos_node_status;
    remote.kind = s->ood_kind;
    remote.revision = Revision(s->ood_changed_rev);
    remote.date = s->ood_changed_date;
    remote.author = s->ood_changed_author ? s->ood_changed_author : "";
    if (const svn_lock_t* lock = s->repos_lock) {
        remote.locked = true;
        remote.lockToken = lock->token ? lock->token : "";
        remote.lockOwner = lock->owner ? lock->owner : "";
        remote.lockComment = lock->comment ? lock->comment : "";
    }
    return remote;
}

// Copies the working-copy fields and builds the letter columns. The URL is joined from repository
// root and relative path only when the status carries both, and the join allocates from `pool`.
StatusEntryData LocalEntry(const char* path, const svn_client_status_t* s, apr_pool_t* pool,
                           bool* interesting) {
    StatusEntryData entry;
    entry.path = path;
    entry.kind = s->kind;
    entry.nodeStatus = s->node_status;
    entry.textStatus = s->text_status;
    entry.propStatus = s->prop_status;
    entry.versioned = s->versioned != 0;
    entry.revision = Revision(s->revision);
    entry.changedRevision = Revision(s->changed_rev);
    entry.changedAuthor = s->changed_author ? s->changed_author : "";
    entry.changedDate = s->changed_date;
    if (s->repos_root_url && s->repos_relpath) {
        entry.url = svn_path_url_add_component2(s->repos_root_url, s->repos_relpath, pool);
    }
    // Only the local lock's token and owner are kept. CompleteEntry later uses a non-empty token
    // to mean the lock is held here.
    if (const svn_lock_t* lock = s->lock) {
        entry.lockToken = lock->token ? lock->token : "";
        entry.lockOwner = lock->owner ? lock->owner : "";
    }
    // A conflict that is neither a text nor a property conflict is shown as 'C' in column 6. Text
    // and property conflicts already show in columns 0 and 1.
    const bool conflictedTree = s->conflicted && s->text_status != svn_wc_status_conflicted &&
                                s->prop_status != svn_wc_status_conflicted;
    // Starts from eight blanks, so the unset columns 5 and 7 read as blank until CompleteEntry
    // runs.
    entry.text.assign(kColumns, ' ');
    entry.text[0] = ItemColumn(s);
    entry.text[1] = PropertyColumn(s);
    entry.text[2] = s->wc_is_locked ? 'L' : ' ';
    entry.text[3] = s->copied ? '+' : ' ';
    // A switched item shows 'S' even when it is also a file external. 'X' appears only for an
    // unswitched external.
    entry.text[4] = s->switched ? 'S' : (s->file_external ? 'X' : ' ');
    entry.text[6] = conflictedTree ? 'C' : ' ';
    // Only computed when the caller passes a pointer. An item that is normal or none, with
    // unmodified properties and no conflict, switch, lock, changelist or move, is not interesting.
    if (interesting) {
        *interesting =
            (s->node_status != svn_wc_status_normal && s->node_status != svn_wc_status_none) ||
            s->prop_status == svn_wc_status_modified || s->conflicted || s->switched ||
            s->lock != nullptr || s->changelist != nullptr || s->moved_from_abspath != nullptr ||
            s->moved_to_abspath != nullptr;
    }
    return entry;
}

// Lock column. Without asking the repository, it shows 'K' when a token is held here, else blank.
// When the repository was asked: both locked with equal tokens gives 'K', different tokens 'T', a
// repository lock only 'O', a local token the repository lacks 'B'. For example, local token "a"
// against repository token "b" gives 'T'. A null `remote` counts as no repository lock.
void CompleteEntry(StatusEntryData& entry, const RemoteState* remote, bool repositoryAsked) {
    const bool heldHere = !entry.lockToken.empty();
    char lock = heldHere ? 'K' : ' ';
    if (repositoryAsked) {
        const bool inRepository = remote != nullptr && remote->locked;
        if (heldHere && inRepository) {
            lock = remote->lockToken == entry.lockToken ? 'K' : 'T';
        } else if (inRepository) {
            lock = 'O';
        } else if (heldHere) {
            lock = 'B';
        }
    }
    // Makes sure the eight columns exist before indexing them, padding a shorter text with blanks.
    // A text longer than eight is cut back to eight.
    entry.text.resize(kColumns, ' ');
    entry.text[kLockColumn] = lock;
    if (remote != nullptr) {
        entry.repositoryChangeKind = remote->changeKind;
        entry.repositoryRevision = remote->revision;
        entry.repositoryAuthor = remote->author;
        entry.repositoryLockOwner = remote->lockOwner;
        entry.repositoryLockComment = remote->lockComment;
        // The '*' in column 7 depends only on a reported change. A repository lock alone shows in
        // column 5 but leaves column 7 blank.
        if (remote->changeKind != client::kStatusNone) entry.text[kNewerColumn] = '*';
    }
    // Unversioned entries end after the eight columns, with no revision or author fields.
    if (!entry.versioned) return;
    // Added or replaced items without a revision show "-" rather than "?", marking them as not yet
    // in the repository.
    const bool added =
        entry.nodeStatus == client::kStatusAdded || entry.nodeStatus == client::kStatusReplaced;
    // Appends a blank, the revision right-aligned in six, a blank, the last-changed revision in
    // six, a blank and the author ("?" when empty). Revision 12, changed 10, author "builder"
    // gives "     12     10 builder" after the eight columns.
    entry.text += ' ' + RightAligned(RevisionText(entry.revision, added ? "-" : "?"), 6) + ' ' +
                  RightAligned(RevisionText(entry.changedRevision, "?"), 6) + ' ' +
                  (entry.changedAuthor.empty() ? std::string("?") : entry.changedAuthor);
}

// Only path and kind come from the remote state here. CompleteEntry runs with repositoryAsked set,
// so an item with a repository lock gets 'O', since there is no local token. Six blanks then stand
// in the working-copy revision field, followed by the repository's last-changed revision and
// author.
StatusEntryData RepositoryOnlyEntry(const std::string& path, const RemoteState& remote) {
    StatusEntryData entry;
    entry.path = path;
    entry.kind = remote.kind;
    entry.text.assign(kColumns, ' ');
    CompleteEntry(entry, &remote, true);
    entry.text += ' ' + std::string(6, ' ') + ' ' +
                  RightAligned(RevisionText(remote.revision, "?"), 6) + ' ' +
                  (remote.author.empty() ? std::string("?") : remote.author);
    return entry;
}

}  // namespace harbrook::component
