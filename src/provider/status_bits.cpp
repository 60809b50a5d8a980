/*
 * Turns a client status text into the provider's fixed-width status code, then reads that code
 * back into IDE status bits and change kinds. MakeStatusCode pads or cuts the text to
 * kStatusTextColumns, appends one letter for the repository's change, and keeps any longer
 * remainder as extra. StatusBits, ChangeKind and IsNewerInRepository each read single columns of
 * such a code through Column, so a code too short for a column reads a blank there.
 */
#include "provider/status_bits.h"

#include <algorithm>

#include "harbrook/scc.h"
#include "provider/client/svn_values.h"

namespace harbrook::provider {
namespace {

// Columns of a status code.
constexpr size_t kItemColumn = 0;
constexpr size_t kLockColumn = 5;
constexpr size_t kNewerColumn = 7;
constexpr size_t kChangeColumn = 8;

// A column past the end of a short code reads as blank, never beyond it.
char Column(std::string_view code, size_t index) {
    return index < code.size() ? code[index] : ' ';
}

constexpr int32_t kCheckedOutByUser = SCC_STATUS_CHECKEDOUT | SCC_STATUS_OUTBYUSER;

}  // namespace

char RepositoryChangeLetter(int32_t repositoryChangeKind) {
    switch (repositoryChangeKind) {
        case client::kStatusAdded:
            return 'A';
        case client::kStatusDeleted:
            return 'D';
        case client::kStatusReplaced:
            return 'R';
        case client::kStatusModified:
            return 'M';
        default:
            return ' ';
    }
}

StatusCode MakeStatusCode(std::string_view statusText, int32_t repositoryChangeKind) {
    StatusCode result;
    // Shorter text is padded with blanks, so the change letter always lands at index
    // kStatusTextColumns. Longer text is cut there and its rest goes to extra.
    const size_t kept = std::min(statusText.size(), kStatusTextColumns);
    result.code.assign(statusText.substr(0, kept));
    result.code.resize(kStatusTextColumns, ' ');
    result.code += RepositoryChangeLetter(repositoryChangeKind);
    if (statusText.size() > kStatusTextColumns) {
        result.extra.assign(statusText.substr(kStatusTextColumns));
    }
    return result;
}

int32_t StatusBits(std::string_view code, bool inMarkerFile, const StatusSwitches& switches) {
    const char item = Column(code, kItemColumn);
    const char lock = Column(code, kLockColumn);
    int32_t bits = 0;
    if (item != '?') {
        bits |= SCC_STATUS_CONTROLLED;
    }
    // A local M, A or D in the item column counts as checked out by the user. The marker file and
    // a K lock can set the same bits, and ORing keeps them once.
    if (switches.considerMod && (item == 'M' || item == 'A' || item == 'D')) {
        bits |= kCheckedOutByUser;
    }
    if (switches.considerIde && inMarkerFile) {
        bits |= kCheckedOutByUser;
    }
    if (IsNewerInRepository(code)) {
        bits |= SCC_STATUS_OUTOFDATE;
    }
    if (item == 'C') {
        bits |= SCC_STATUS_MERGED;
    }
    // O gives checked out exclusively by another user. K gives exclusivity alone, plus checkout by
    // this user when considerLock is on.
    if (lock == 'O') {
        bits |= SCC_STATUS_OUTOTHER | SCC_STATUS_OUTEXCLUSIVE;
    }
    if (lock == 'K') {
        bits |= SCC_STATUS_OUTEXCLUSIVE;
        if (switches.considerLock) {
            bits |= kCheckedOutByUser;
        }
    }
    return bits;
}

int32_t ChangeKind(std::optional<std::string_view> code, bool onDisk) {
    int32_t kind = SCC_CHANGE_UNKNOWN;
    if (code) {
        const char item = Column(*code, kItemColumn);
        const char change = Column(*code, kChangeColumn);
        const bool newer = IsNewerInRepository(*code);
        // For a file on disk, a local add (unversioned '?' included) or a local delete takes
        // precedence. A repository change counts only when the newer column holds '*'.
        if (onDisk) {
            if (item == '?' || item == 'A') {
                kind = SCC_CHANGE_LOCAL_ADDED;
            } else if (item == 'D') {
                kind = SCC_CHANGE_LOCAL_DELETED;
            } else if (newer && change == 'D') {
                kind = SCC_CHANGE_DATABASE_DELETED;
            } else if (newer && change == 'A') {
                kind = SCC_CHANGE_DATABASE_ADDED;
            } else if (newer && (change == 'M' || change == 'R')) {
                kind = SCC_CHANGE_DIFFERENT;
            }
        } else if (newer) {
            if (change == 'D') {
                kind = SCC_CHANGE_DATABASE_DELETED;
            } else if (change == 'A' || change == 'M' || change == 'R') {
                kind = SCC_CHANGE_DATABASE_ADDED;
            }
        } else if (item != '?') {
            kind = SCC_CHANGE_LOCAL_DELETED;
        }
    }
    // No code, or no rule matching, gives NONEXISTENT only for a file absent from disk. A file on
    // disk with item 'M' and no '*' stays UNKNOWN.
    if (kind == SCC_CHANGE_UNKNOWN && !onDisk) {
        kind = SCC_CHANGE_NONEXISTENT;
    }
    return kind;
}

bool IsNewerInRepository(std::string_view code) {
    return Column(code, kNewerColumn) == '*';
}

}  // namespace harbrook::provider
