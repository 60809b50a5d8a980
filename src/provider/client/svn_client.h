#pragma once

// The Subversion client object (class kSvnClientClass). One object answers
// ISvnClient, ISvnClient2, ISvnWorkingCopy, ISvnClientEx and
// IConnectionPointContainer (events: ISvnClientEvents).
//
// Every method either succeeds or throws platform::ComError: a Subversion
// error as SvnErrorCode(its number) with the messages of its chain as the
// description, E_POINTER for a null interface pointer, E_INVALIDARG for a bad
// argument (an unknown revision text, an index outside a list),
// E_OUTOFMEMORY when memory runs out.
//
// Revisions are texts: "HEAD", "BASE", a decimal number, or empty (the
// working copy, or the default of the call). Paths are absolute local paths
// or URLs; texts are UTF-8.
//
// One object is used by one thread at a time; its events arrive on that
// thread during its calls. Calls made from inside an event handler, other
// than Cancel, are refused with E_UNEXPECTED.

#include <cstdint>
#include <string>

#include "provider/client/client_ids.h"
#include "provider/client/svn_collections.h"
#include "provider/client/svn_events.h"
#include "provider/client/svn_notify.h"
#include "provider/client/svn_results.h"
#include "provider/client/svn_values.h"

namespace harbrook::client {

// The companion files of a text conflict: names in the conflicted file's
// folder, empty when Subversion keeps no such file.
struct ConflictFileNames {
    std::string oldName;      // the base the local and the incoming change started from
    std::string newName;      // the incoming version ("theirs")
    std::string workingName;  // the local file before the conflict ("mine")
};

class ISvnClient : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{E401096E-424A-4706-88D5-4CA0F2E45068}");

    // The items of a folder (or the folder's tree with `recurse`), the folder
    // itself included. `allEntries`: unchanged items too. `contactRepository`:
    // add what the repository knows (newer versions, other users' locks).
    // `revision` is the repository revision compared against (empty: HEAD).
    virtual ComPtr<ISvnStatusList> Status(const std::string& path, bool recurse,
                                          const std::string& revision, bool allEntries,
                                          bool contactRepository, bool noIgnore,
                                          bool ignoreExternals) = 0;
    // Names relative to the listed folder, "/" between levels, folders ending
    // with "/". A file lists as its own name.
    virtual ComPtr<ISvnPathList> List(const std::string& urlOrPath, const std::string& revision,
                                      const std::string& pegRevision, bool recurse) = 0;
    // The log of the paths from `start` to `end` (empty start: HEAD, empty
    // end: 0); `limit` 0 for all entries.
    virtual ComPtr<ISvnLogEntries> Log(ISvnPathList* paths, const std::string& start,
                                       const std::string& end, int32_t limit, bool changedPaths,
                                       bool strictNodeHistory) = 0;
    virtual std::string GetVersion() = 0;
    // Selects the authentication context named by `cookie` for this object's
    // later calls and returns it; 0 makes a new context. Throws for a cookie
    // no object of this process has made.
    virtual int32_t UseAuth(int32_t cookie) = 0;
    // The running call of this object stops at its next check with
    // SvnErrorCode(kSvnErrorCancelled). Safe from an event handler and from
    // another thread; a call that starts later is not affected.
    virtual void Cancel() = 0;
    virtual void SetOption(int32_t option, const OptionValue& value) = 0;
    // Succeeds when the URL exists at the revision; otherwise throws (the
    // repository does not answer, or the item is not there: kPathNotFound).
    virtual void Probe(const std::string& url, const std::string& revision) = 0;
    // Each line of a file at `end` with the revision that last changed it
    // (empty start: 0, empty end: HEAD for a URL, BASE for a local file).
    virtual ComPtr<ISvnBlameLines> Blame(const std::string& path, const std::string& start,
                                         const std::string& end) = 0;
    // The content of a file, byte for byte (keywords expanded as the file's
    // properties say).
    virtual std::string Cat(const std::string& path, const std::string& pegRevision,
                            const std::string& revision) = 0;
    // One record per item; `recurse` includes everything below folders.
    virtual ComPtr<ISvnInfoEntries> Info(ISvnPathList* paths, const std::string& pegRevision,
                                         const std::string& revision, bool recurse) = 0;
    // The value of a property, empty when it is not set. With `inherit`, a
    // property the item lacks is taken from the nearest folder above it
    // that sets it.
    virtual std::string PropGet(const std::string& path, const std::string& name,
                                const std::string& revision, const std::string& pegRevision,
                                bool inherit) = 0;
    virtual ComPtr<ISvnPropertyLists> PropList(const std::string& path, const std::string& revision,
                                               const std::string& pegRevision, bool recurse) = 0;
    virtual std::string RevPropGet(const std::string& url, const std::string& name,
                                   const std::string& revision) = 0;
    // `urlAndPath` holds the repository folder's URL and then the local
    // folder. The local folder may exist and hold files: an identical file
    // becomes an unmodified versioned file, a different one a modified file,
    // a file the repository lacks stays unversioned, a missing one is
    // fetched. A local folder inside the working copy of its parent, whose
    // URL is the parent's URL and its name, joins that working copy instead
    // of becoming a separate one. Without `recurse` only the folder's files
    // are taken. Returns the revision checked out.
    virtual int32_t Checkout(ISvnPathList* urlAndPath, const std::string& revision,
                             const std::string& pegRevision, bool recurse,
                             bool ignoreExternals) = 0;
    // Creates the folders (URLs: in one commit with `message`; local paths:
    // scheduled for addition). A missing parent fails with kPathNotFound.
    virtual void Mkdir(ISvnPathList* paths, const std::string& message) = 0;

    // The changing calls. Each raises WcNotify for the items it touches
    // (NotifyAction numbering). Local paths must lie in a working copy.

    // Schedules local items for addition. `recurse`: a folder with everything
    // below it that is not ignored (otherwise the folder alone). `force`: an
    // item already versioned is passed over instead of failing, and recursion
    // goes on inside versioned folders. `addParents`: unversioned folders
    // above an item are scheduled too (otherwise they make the call fail).
    // One item per notification of the call.
    virtual ComPtr<ISvnNotifyList> Add(ISvnPathList* paths, bool recurse, bool force,
                                       bool addParents) = 0;
    // Brings working-copy items to `revision` (empty: HEAD). `recurse`: a
    // folder with its whole tree, sub-folders the working copy lacks
    // included (the folder keeps that depth); otherwise a folder and its
    // files. `ignoreExternals`: externals definitions are not followed. A
    // file on disk where the repository adds one is kept as a local change.
    // One item per notification: ContentState kStateConflicted marks a text
    // conflict; an item that was not updated (skipped, tree conflict, an
    // external that failed) has HasError and the reason in ErrorText.
    virtual ComPtr<ISvnNotifyList> Update(ISvnPathList* paths, const std::string& revision,
                                          bool recurse, bool ignoreExternals) = 0;
    // Commits the listed items in one revision with `message` and answers it;
    // -1 when nothing was committed (an empty list, or nothing changed).
    // Without `recurse` exactly the listed items are committed, not other
    // changes in their folders. Without `keepLocks` the repository locks of
    // the committed items are released.
    virtual int32_t Commit(ISvnPathList* paths, const std::string& message, bool recurse,
                           bool keepLocks) = 0;
    // Locks files in the repository for this working copy. A file locked by
    // someone else is taken over only with `steal`; without it that file is
    // not locked, the other files of the call are, and the call then fails
    // (SvnErrorCode(160035)) with a description naming the lock's owner.
    virtual void Lock(ISvnPathList* paths, const std::string& comment, bool steal) = 0;
    // Releases the locks this working copy holds on the files. `breakLock`
    // also releases a lock that someone else holds. A lock that cannot be
    // released fails the call after the others were released.
    virtual void Unlock(ISvnPathList* paths, bool breakLock) = 0;
    // Discards local changes (content, properties, scheduled additions and
    // deletions; an added file stays on disk unversioned) and restores
    // missing files from the working copy's pristine text. `recurse`:
    // everything below listed folders too. Unversioned paths are skipped.
    virtual void Revert(ISvnPathList* paths, bool recurse) = 0;
    // The same operation as Revert, under the name the undo of a checkout uses.
    virtual void RevertChanges(ISvnPathList* paths, bool recurse) = 0;
    // Marks the conflicts of the items resolved with the working file as it
    // is; the conflict's companion files are removed.
    virtual void Resolved(ISvnPathList* paths, bool recurse) = 0;
    // URLs: deletes them in one commit with `message` and answers the
    // revision. Local paths: schedules them for deletion (their files go) and
    // answers -1; `force` also deletes items with local changes. A local
    // path that is neither versioned nor on disk is already gone and passed
    // over.
    virtual int32_t Delete(ISvnPathList* paths, const std::string& message, bool force) = 0;
    // Copies the sources (all URLs, or all local paths) at `revision` (empty:
    // HEAD for URLs, the working copy for local paths) to the one
    // destination; several sources go into it as children. A repository
    // destination is made in one commit with `message`, whose revision is
    // answered (-1 for a working-copy destination, which is scheduled).
    virtual int32_t Copy(ISvnPathList* sources, ISvnPathList* destinations,
                         const std::string& message, const std::string& revision) = 0;
    // Moves the sources to the one destination keeping their history
    // (several sources go into it as children). Within a working copy the
    // move is scheduled and -1 answered; URLs are moved in one commit with
    // `message`, whose revision is answered. `force`: a folder whose items
    // are at different revisions is moved too (as a copy and a deletion).
    virtual int32_t Move(ISvnPathList* sources, ISvnPathList* destinations, bool force,
                         const std::string& message) = 0;
    // Sets a versioned property of a working-copy item (`recurse`: and of
    // everything below it). `force` skips the checks that read the file for
    // Subversion's own properties (such as consistent line ends before
    // "svn:eol-style" is set).
    virtual void PropSet(const std::string& path, const std::string& name, const std::string& value,
                         bool recurse, bool force) = 0;
    virtual void PropDel(const std::string& path, const std::string& name, bool recurse) = 0;
    // Sets a property of a repository revision (empty revision: HEAD). The
    // repository must allow it (a pre-revprop-change hook); `force` allows
    // values Subversion would refuse for its own names (such as an author
    // with a line break). Line ends in the values of "svn:" names become "\n".
    virtual void RevPropSet(const std::string& url, const std::string& name,
                            const std::string& value, const std::string& revision, bool force) = 0;
    // Applies the differences from start (URL and revision) to end into the
    // working-copy item `targetPath`. `recurse`: the whole tree; otherwise a
    // folder and its files. `ignoreAncestry`: items are compared as they are,
    // whatever their history, and no merge history is used or recorded.
    // `force`: items with local changes may be deleted. `dryRun`: only the
    // notifications, nothing changes. Working copies at mixed revisions are
    // accepted.
    virtual void Merge(const std::string& startUrl, const std::string& startRevision,
                       const std::string& endUrl, const std::string& endRevision,
                       const std::string& targetPath, bool recurse, bool ignoreAncestry, bool force,
                       bool dryRun) = 0;

  protected:
    ~ISvnClient() = default;
};

// One item of a status walk, as the status list's entry of `path` gives it.
struct StatusWalkItem {
    const std::string& path;
    const std::string& text;
    int32_t nodeKind;
    int32_t nodeStatus;
    int32_t repositoryChangeKind;
};

// Takes the items of a status walk one at a time (see ISvnClient2::StatusEach).
class ISvnStatusReceiver {
  public:
    // The item's texts live only during the call. A failure thrown here ends
    // the walk and is the walk's failure.
    virtual void Receive(const StatusWalkItem& item) = 0;

  protected:
    ~ISvnStatusReceiver() = default;
};

class ISvnClient2 : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{94517D8B-3DF3-4895-BAB2-5056D282A930}");

    // NodeKind of the item at the revision; kNodeNone when it does not exist.
    virtual int32_t GetNodeKind(const std::string& urlOrPath, const std::string& revision) = 0;
    virtual std::string GetRepositoryRoot(const std::string& pathOrUrl) = 0;
    // What Status(path, recurse, "", true, contactRepository, false,
    // ignoreExternals) lists, handed to `receiver` item by item in the order
    // the walk finds them instead of gathered into a list: a walk over a big
    // tree holds one item at a time. (Subversion finds items in another order
    // when the repository's data comes with the walk, in Status too.)
    virtual void StatusEach(const std::string& path, bool recurse, bool contactRepository,
                            bool ignoreExternals, ISvnStatusReceiver& receiver) = 0;

  protected:
    ~ISvnClient2() = default;
};

class ISvnWorkingCopy : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{EADC1A8D-92B0-412C-81F3-94146CC78153}");

    // The repository URL of a working-copy item.
    virtual std::string GetURL(const std::string& path) = 0;
    // Makes a folder a working-copy folder of its parent's working copy
    // (with its files), when the repository has the folder under the
    // parent's URL: an unversioned local folder joins with its files kept as
    // Checkout keeps them, a folder missing on disk is fetched (both at the
    // parent's revision), a separate working copy of that URL nested there is
    // merged in at its own revision and depth when that loses nothing it
    // records (scheduled changes, locks, changelists, other revisions, a
    // shallower sub-folder). Any other path is accepted and left as it is.
    virtual void RegisterFolder(const std::string& path) = 0;
    // Whether the folder is a versioned folder of a working copy (not merely
    // inside one; a folder scheduled for deletion counts until the deletion
    // is committed). Answers from the working copy's database without
    // touching the repository; cheap enough to ask for every folder. Throws
    // (with the library's words) for a working copy in a format the client
    // must upgrade first.
    virtual bool IsVersionedFolder(const std::string& path) = 0;
    // The companion files of the text conflict of a working file, as names
    // in the file's folder. Throws when the file has no text conflict.
    virtual ConflictFileNames GetConflictFiles(const std::string& path) = 0;

  protected:
    ~ISvnWorkingCopy() = default;
};

// Extended operations.
class ISvnClientEx : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{CB302876-A924-4072-849E-46993938F2E3}");

    // Points a working-copy item at `url` (a related line of the same
    // repository) at `revision` (empty: HEAD) and answers the revision.
    // `recurse`: the whole tree; otherwise a folder and its files.
    virtual int32_t Switch(const std::string& path, const std::string& url,
                           const std::string& revision, bool recurse) = 0;
    // Delete with the choice of what happens on disk: with `keepLocal` local
    // paths are only scheduled for deletion and their files and folders stay
    // on disk, unversioned after the commit. URLs as Delete.
    virtual int32_t DeleteKeepingLocal(ISvnPathList* paths, const std::string& message, bool force,
                                       bool keepLocal) = 0;
    // Checks out the repository folder `url` at `revision` (empty: HEAD)
    // into the local folder `folder` as a working copy of its own holding the
    // folder alone: none of its files or sub-folders are fetched, so its
    // properties can be changed and committed whatever it holds. Answers the
    // revision checked out.
    virtual int32_t CheckoutFolderAlone(const std::string& url, const std::string& folder,
                                        const std::string& revision) = 0;

  protected:
    ~ISvnClientEx() = default;
};

}  // namespace harbrook::client
