#pragma once

// The numbering that travels through the client interfaces. Callers compare
// against these values, so they are fixed here once.

#include <cstdint>
#include <string>
#include <variant>

namespace harbrook::client {

// What a notification reports (WcNotify); the provider writes a line for some.
enum NotifyAction : int32_t {
    kNotifyAdd = 0,
    kNotifyCopy = 1,
    kNotifyDelete = 2,
    kNotifyRestore = 3,
    kNotifyRevert = 4,
    kNotifyFailedRevert = 5,
    kNotifyResolved = 6,
    kNotifySkip = 7,
    kNotifyUpdateDelete = 8,
    kNotifyUpdateAdd = 9,
    kNotifyUpdateUpdate = 10,
    kNotifyUpdateCompleted = 11,
    kNotifyUpdateExternal = 12,
    kNotifyStatusCompleted = 13,
    kNotifyStatusExternal = 14,
    kNotifyCommitModified = 15,
    kNotifyCommitAdded = 16,
    kNotifyCommitDeleted = 17,
    kNotifyCommitReplaced = 18,
    kNotifyCommitPostfixTxdelta = 19,
    kNotifyBlameRevision = 20,
    kNotifyLocked = 21,
    kNotifyUnlocked = 22,
    // Actions above 22 keep the numbers the Subversion library gives them;
    // no caller acts on them.
};

// Content and property state of a notification.
enum NotifyState : int32_t {
    kStateInapplicable = 0,
    kStateUnknown = 1,
    kStateUnchanged = 2,
    kStateMissing = 3,
    kStateObstructed = 4,
    kStateChanged = 5,
    kStateMerged = 6,
    kStateConflicted = 7,
    kStateSourceMissing = 8,
};

enum NodeKind : int32_t {
    kNodeNone = 0,
    kNodeFile = 1,
    kNodeFolder = 2,
    kNodeUnknown = 3,
};

// States of a status entry, and the repository change kind of an entry
// (added 4, deleted 6, replaced 7, modified 8; none 1 when the repository
// has no change or was not asked).
enum StatusKind : int32_t {
    kStatusNone = 1,
    kStatusUnversioned = 2,
    kStatusNormal = 3,
    kStatusAdded = 4,
    kStatusMissing = 5,
    kStatusDeleted = 6,
    kStatusReplaced = 7,
    kStatusModified = 8,
    kStatusMerged = 9,
    kStatusConflicted = 10,
    kStatusIgnored = 11,
    kStatusObstructed = 12,
    kStatusExternal = 13,
    kStatusIncomplete = 14,
};

// What a working-copy item is scheduled for.
enum Schedule : int32_t {
    kScheduleNormal = 0,
    kScheduleAdd = 1,
    kScheduleDelete = 2,
    kScheduleReplace = 3,
};

// Options of ISvnClient::SetOption.
enum ClientOption : int32_t {
    // Text: the administrative folder name, ".svn" or "_svn". Process-wide;
    // only before the first Subversion call of the process (the same name
    // again is always accepted).
    kOptionAdminFolder = 0,
    // Flag: the client may ask the user (login, certificate trust) through the
    // prompt bound to its authentication context. Off until set, so a client
    // made for background work never waits for a person.
    kOptionInteractive = 1,
    // Text: the user name offered first; empty for none.
    kOptionDefaultUser = 2,
    // Flag: nothing learnt while authenticating is written to disk.
    kOptionNoCredentialCache = 5,
};
using OptionValue = std::variant<bool, std::string>;

// The answer to a server certificate that did not verify.
enum CertificateTrust : int32_t {
    kTrustReject = 0,
    kTrustOnce = 1,
    kTrustAlways = 2,
};

}  // namespace harbrook::client
