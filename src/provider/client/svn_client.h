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
#include "provider/client/svn_results.h"
#include "provider/client/svn_values.h"

namespace harbrook::client {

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

  protected:
    ~ISvnClient() = default;
};

class ISvnClient2 : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{94517D8B-3DF3-4895-BAB2-5056D282A930}");

    // NodeKind of the item at the revision; kNodeNone when it does not exist.
    virtual int32_t GetNodeKind(const std::string& urlOrPath, const std::string& revision) = 0;
    virtual std::string GetRepositoryRoot(const std::string& pathOrUrl) = 0;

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
    // Checkout keeps them, a folder missing on disk is fetched, a separate
    // working copy of that URL nested there is merged in when it holds no
    // scheduled changes. Any other path is accepted and left as it is.
    virtual void RegisterFolder(const std::string& path) = 0;
    // Whether the folder is a versioned folder of a working copy (not merely
    // inside one; a folder scheduled for deletion counts until the deletion
    // is committed). Answers from the working copy's database without
    // touching the repository; cheap enough to ask for every folder.
    virtual bool IsVersionedFolder(const std::string& path) = 0;

  protected:
    ~ISvnWorkingCopy() = default;
};

// Extended operations; they arrive with the changing calls.
class ISvnClientEx : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{CB302876-A924-4072-849E-46993938F2E3}");

  protected:
    ~ISvnClientEx() = default;
};

}  // namespace harbrook::client
