#pragma once

// What the reading calls of the client return.

#include <cstdint>
#include <string>

#include "provider/client/svn_collections.h"
#include "provider/client/svn_values.h"

namespace harbrook::client {

// One item of a status call.
//
// The status text has fixed columns: 0 the item state ("?" unversioned, "M"
// modified, "A" added, "D" deleted, "R" replaced, "C" conflicted, "!" missing,
// "~" obstructed, "I" ignored, "X" external, blank unchanged), 1 the property
// state, 2 "L" working copy locked, 3 "+" copied, 4 "S" switched, 5 the lock
// ("K" held here; with repository data "O" held by someone else, "T" taken
// over, "B" broken), 6 "C" tree conflict, 7 "*" when the repository has a
// newer version (only when the repository was asked). After the eighth
// character come the working revision, the last-changed revision and its
// author.
class ISvnStatusEntry : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{0676D4C6-5566-4B06-8B47-FB060FE30913}");

    virtual std::string Path() = 0;
    virtual std::string Text() = 0;
    virtual int32_t NodeKind() = 0;    // NodeKind
    virtual int32_t NodeStatus() = 0;  // StatusKind
    virtual int32_t TextStatus() = 0;  // StatusKind
    virtual int32_t PropStatus() = 0;  // StatusKind
    virtual bool IsVersioned() = 0;
    virtual int32_t Revision() = 0;         // working revision, -1 when none
    virtual int32_t ChangedRevision() = 0;  // -1 when none
    virtual std::string ChangedAuthor() = 0;
    virtual int64_t ChangedDate() = 0;    // microseconds since 1970, 0 when none
    virtual std::string Url() = 0;        // empty for unversioned items
    virtual std::string LockToken() = 0;  // the lock held by this working copy
    virtual std::string LockOwner() = 0;
    // Repository data; empty, 1 or -1 unless the repository was asked.
    virtual int32_t RepositoryChangeKind() = 0;  // StatusKind: 4, 6, 7, 8 or 1
    virtual std::string RepositoryLockOwner() = 0;
    virtual std::string RepositoryLockComment() = 0;
    virtual int32_t RepositoryRevision() = 0;  // youngest change of the item, -1 when none
    virtual std::string RepositoryAuthor() = 0;

  protected:
    ~ISvnStatusEntry() = default;
};

// The result of a status call, ordered by path; items are also found by path.
class ISvnStatusList : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{A3D643CA-32C3-4AC0-941A-37DB0381B40B}");

    virtual int32_t Count() = 0;
    virtual ComPtr<ISvnStatusEntry> Item(int32_t index) = 0;
    virtual ComPtr<ISvnPathList> Paths() = 0;
    // Empty text and a null entry for a path the result does not hold.
    virtual std::string TextOf(const std::string& path) = 0;
    virtual ComPtr<ISvnStatusEntry> EntryOf(const std::string& path) = 0;
    // The repository revision compared against; -1 without repository data.
    virtual int32_t RepositoryRevision() = 0;

  protected:
    ~ISvnStatusList() = default;
};

// A path changed by one revision.
class ISvnChangedPath : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{1A6B44C6-7517-41CB-A5D7-D4D4DE5E26F4}");

    virtual std::string Path() = 0;          // repository path, starting with "/"
    virtual std::string Action() = 0;        // "A", "D", "R" or "M"
    virtual std::string CopyFromPath() = 0;  // empty when not copied
    virtual int32_t CopyFromRevision() = 0;  // -1 when not copied
    virtual int32_t NodeKind() = 0;

  protected:
    ~ISvnChangedPath() = default;
};

class ISvnLogEntry : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{5B6F1E0C-D746-4E12-9C01-46EE696543B6}");

    virtual int32_t Revision() = 0;
    // Local time, "2024-03-01 14:05:09 +0100 (Fri, 01 Mar 2024)".
    virtual std::string Date() = 0;
    virtual int64_t Time() = 0;  // microseconds since 1970
    virtual std::string Author() = 0;
    virtual std::string Message() = 0;
    // Sorted by path; empty unless changed paths were asked for.
    virtual int32_t ChangedPathCount() = 0;
    virtual ComPtr<ISvnChangedPath> ChangedPath(int32_t index) = 0;  // 1-based

  protected:
    ~ISvnLogEntry() = default;
};
using ISvnLogEntries =
    ISvnList<ISvnLogEntry, GuidLiteral("{86BD49A7-C6DD-4FF7-89E0-2504818E65F1}")>;

class ISvnBlameLine : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{7E361EFF-FBC8-49C4-AC6D-792BF36FD7FC}");

    virtual int64_t LineNumber() = 0;  // 0-based
    virtual int32_t Revision() = 0;    // -1 when the line has no history (a local change)
    virtual std::string Author() = 0;
    virtual std::string Date() = 0;
    virtual std::string Text() = 0;  // the line with a "\n" line end

  protected:
    ~ISvnBlameLine() = default;
};
using ISvnBlameLines =
    ISvnList<ISvnBlameLine, GuidLiteral("{5B6DBCBE-F3BA-4E8F-8DE3-621B4CE182A2}")>;

// Everything known about one item. Texts are empty, numbers -1 and times 0
// when the item has no such value.
struct InfoRecord {
    // Texts.
    std::string path;  // the local path, or the URL for a repository item
    std::string url;
    std::string repositoryRoot;
    std::string repositoryUuid;
    std::string lastChangedAuthor;
    std::string lockToken;
    std::string lockOwner;
    std::string lockComment;
    std::string checksum;  // of the pristine text, in hexadecimal, as `svn info` shows it
    std::string copyFromUrl;
    std::string changelist;
    // Numbers.
    int32_t revision = -1;
    int32_t lastChangedRevision = -1;
    int32_t copyFromRevision = -1;
    // Whether the item is in a working copy (the fields below marked "working
    // copy" are set only then).
    bool hasWorkingCopyInfo = false;
    // Times, microseconds since 1970.
    int64_t lastChangedDate = 0;
    int64_t lockCreationDate = 0;
    // The rest.
    int64_t lockExpirationDate = 0;
    int32_t nodeKind = kNodeNone;
    int64_t size = -1;                   // repository size of a file, -1 unknown
    int32_t schedule = kScheduleNormal;  // working copy
    int32_t depth = -2;                  // working copy; -2 unknown, 0 empty ... 3 infinity
    int64_t recordedSize = -1;           // working copy
    int64_t recordedTime = 0;            // working copy
    std::string workingCopyRoot;         // working copy
    std::string movedFrom;               // working copy
    std::string movedTo;                 // working copy
    bool conflicted = false;             // working copy
};

class ISvnInfoEntry : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{9285A4BB-5DA5-4BDA-9786-CA7E036673DF}");

    virtual InfoRecord Record() = 0;

  protected:
    ~ISvnInfoEntry() = default;
};
using ISvnInfoEntries =
    ISvnList<ISvnInfoEntry, GuidLiteral("{46FB9005-43C4-4280-A915-676D90B9D61D}")>;

// The versioned properties of one path, sorted by name.
class ISvnPropertyList : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{D915C549-707F-41E6-8483-F1F0AE0C752D}");

    virtual std::string Path() = 0;
    virtual int32_t Count() = 0;
    virtual std::string Name(int32_t index) = 0;   // 1-based
    virtual std::string Value(int32_t index) = 0;  // 1-based; bytes as stored

  protected:
    ~ISvnPropertyList() = default;
};
// The first item is the path asked about, the others follow by path.
using ISvnPropertyLists =
    ISvnList<ISvnPropertyList, GuidLiteral("{E775E3B1-F6BC-402B-8F44-EDDEA046CB83}")>;

}  // namespace harbrook::client
