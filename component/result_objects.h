/*
 * Each result is a plain data struct held by a ComObject whose getters return its fields, and each
 * list holds ComPtrs to ready-made item objects addressed by 1-based indexes. MakeList turns a
 * vector of data structs into such a list in one step.
 */
#pragma once

// The objects the reading calls return: plain values behind the result
// interfaces.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "path_list.h"
#include "provider/client/svn_notify.h"
#include "provider/client/svn_results.h"

namespace harbrook::component {

using platform::ComObject;
using platform::ComPtr;

// Every field of one status item, copied through unchanged by StatusEntry's getters.
struct StatusEntryData {
    std::string path;
    std::string text;
    // The kind and the three status fields start as the "none" constants until they are filled in.
    int32_t kind = client::kNodeNone;
    int32_t nodeStatus = client::kStatusNone;
    int32_t textStatus = client::kStatusNone;
    int32_t propStatus = client::kStatusNone;
    bool versioned = false;
    // Both revisions default to -1.
    int32_t revision = -1;
    int32_t changedRevision = -1;
    std::string changedAuthor;
    int64_t changedDate = 0;
    std::string url;
    std::string lockToken;
    std::string lockOwner;
    // Uses the same status constants as nodeStatus.
    int32_t repositoryChangeKind = client::kStatusNone;
    std::string repositoryLockOwner;
    std::string repositoryLockComment;
    int32_t repositoryRevision = -1;
    std::string repositoryAuthor;
};

// Each getter returns a copy of its field, and Data gives read access to the whole struct without
// copying.
class StatusEntry final : public ComObject<client::ISvnStatusEntry> {
  public:
    explicit StatusEntry(StatusEntryData data) : d_(std::move(data)) {}
    // The reference stays valid only while the object lives.
    const StatusEntryData& Data() const { return d_; }

    std::string Path() override { return d_.path; }
    std::string Text() override { return d_.text; }
    int32_t NodeKind() override { return d_.kind; }
    int32_t NodeStatus() override { return d_.nodeStatus; }
    int32_t TextStatus() override { return d_.textStatus; }
    int32_t PropStatus() override { return d_.propStatus; }
    bool IsVersioned() override { return d_.versioned; }
    int32_t Revision() override { return d_.revision; }
    int32_t ChangedRevision() override { return d_.changedRevision; }
    std::string ChangedAuthor() override { return d_.changedAuthor; }
    int64_t ChangedDate() override { return d_.changedDate; }
    std::string Url() override { return d_.url; }
    std::string LockToken() override { return d_.lockToken; }
    std::string LockOwner() override { return d_.lockOwner; }
    int32_t RepositoryChangeKind() override { return d_.repositoryChangeKind; }
    std::string RepositoryLockOwner() override { return d_.repositoryLockOwner; }
    std::string RepositoryLockComment() override { return d_.repositoryLockComment; }
    int32_t RepositoryRevision() override { return d_.repositoryRevision; }
    std::string RepositoryAuthor() override { return d_.repositoryAuthor; }

  private:
    StatusEntryData d_;
};

class StatusList final : public ComObject<client::ISvnStatusList> {
  public:
    // Entries are ordered by path; a path given twice keeps its last entry.
    StatusList(std::vector<StatusEntryData> entries, int32_t repositoryRevision);

    // The size is narrowed to int32_t to match the interface.
    int32_t Count() override { return static_cast<int32_t>(entries_.size()); }
    ComPtr<client::ISvnStatusEntry> Item(int32_t index) override;
    ComPtr<client::ISvnPathList> Paths() override;
    std::string TextOf(const std::string& path) override;
    ComPtr<client::ISvnStatusEntry> EntryOf(const std::string& path) override;
    int32_t RepositoryRevision() override { return repositoryRevision_; }

  private:
    // entries_ and paths_ share positions, and byPath_ maps each path to that shared position.
    std::vector<ComPtr<client::ISvnStatusEntry>> entries_;
    std::map<std::string, size_t> byPath_;
    std::vector<std::string> paths_;
    // Stored as given, apart from the per-entry repositoryRevision values.
    int32_t repositoryRevision_;
};

// Everything one notification carries. Action, kind and the states are the interface's integer
// constants, and both states start as inapplicable.
struct NotifyData {
    std::string path;
    int32_t action = 0;
    int32_t kind = client::kNodeNone;
    int32_t contentState = client::kStateInapplicable;
    int32_t propState = client::kStateInapplicable;
    bool hasError = false;
    std::string errorText;
    int errorNumber = 0;  // the Subversion error number of the error, 0 without one
    int32_t revision = -1;
    std::string mimeType;
    std::string lockOwner;
};

// Each getter returns its field from the stored NotifyData.
class Notification final : public ComObject<client::ISvnNotify> {
  public:
    explicit Notification(NotifyData data) : d_(std::move(data)) {}

    std::string Path() override { return d_.path; }
    int32_t Action() override { return d_.action; }
    int32_t NodeKind() override { return d_.kind; }
    int32_t ContentState() override { return d_.contentState; }
    int32_t PropState() override { return d_.propState; }
    bool HasError() override { return d_.hasError; }
    std::string ErrorText() override { return d_.errorText; }
    int32_t Revision() override { return d_.revision; }
    std::string MimeType() override { return d_.mimeType; }
    std::string LockOwner() override { return d_.lockOwner; }

  private:
    NotifyData d_;
};

// action is kept as text, and kind starts as kNodeUnknown rather than kNodeNone.
struct ChangedPathData {
    std::string path;
    std::string action;
    std::string copyFromPath;
    int32_t copyFromRevision = -1;
    int32_t kind = client::kNodeUnknown;
};

// The date is kept both as text and as a number, and the changed paths are stored as plain data.
struct LogEntryData {
    int32_t revision = -1;
    std::string date;
    int64_t time = 0;
    std::string author;
    std::string message;
    std::vector<ChangedPathData> changedPaths;
};

// Built on demand by LogEntry::ChangedPath from one element of its data.
class ChangedPath final : public ComObject<client::ISvnChangedPath> {
  public:
    explicit ChangedPath(ChangedPathData data) : d_(std::move(data)) {}

    std::string Path() override { return d_.path; }
    std::string Action() override { return d_.action; }
    std::string CopyFromPath() override { return d_.copyFromPath; }
    int32_t CopyFromRevision() override { return d_.copyFromRevision; }
    int32_t NodeKind() override { return d_.kind; }

  private:
    ChangedPathData d_;
};

// ChangedPathCount gives the count, and ChangedPath(1) through ChangedPath(count) give the items.
class LogEntry final : public ComObject<client::ISvnLogEntry> {
  public:
    explicit LogEntry(LogEntryData data) : d_(std::move(data)) {}

    int32_t Revision() override { return d_.revision; }
    std::string Date() override { return d_.date; }
    int64_t Time() override { return d_.time; }
    std::string Author() override { return d_.author; }
    std::string Message() override { return d_.message; }
    // The size is narrowed to int32_t to match the interface.
    int32_t ChangedPathCount() override { return static_cast<int32_t>(d_.changedPaths.size()); }
    ComPtr<client::ISvnChangedPath> ChangedPath(int32_t index) override;

  private:
    LogEntryData d_;
};

// lineNumber is 64-bit, while revision is 32-bit like the rest of this header.
struct BlameLineData {
    int64_t lineNumber = 0;
    int32_t revision = -1;
    std::string author;
    std::string date;
    std::string text;
};

class BlameLine final : public ComObject<client::ISvnBlameLine> {
  public:
    explicit BlameLine(BlameLineData data) : d_(std::move(data)) {}

    int64_t LineNumber() override { return d_.lineNumber; }
    int32_t Revision() override { return d_.revision; }
    std::string Author() override { return d_.author; }
    std::string Date() override { return d_.date; }
    std::string Text() override { return d_.text; }

  private:
    BlameLineData d_;
};

// Record returns the whole stored record by value on each call.
class InfoEntry final : public ComObject<client::ISvnInfoEntry> {
  public:
    explicit InfoEntry(client::InfoRecord record) : record_(std::move(record)) {}
    client::InfoRecord Record() override { return record_; }

  private:
    client::InfoRecord record_;
};

// The properties are kept as a vector of pairs, so Name and Value with the same index describe one
// property.
class PropertyList final : public ComObject<client::ISvnPropertyList> {
  public:
    PropertyList(std::string path, std::map<std::string, std::string> properties);

    std::string Path() override { return path_; }
    int32_t Count() override { return static_cast<int32_t>(properties_.size()); }
    std::string Name(int32_t index) override;
    std::string Value(int32_t index) override;

  private:
    std::string path_;
    // Filled in map order by the constructor.
    std::vector<std::pair<std::string, std::string>> properties_;
};

// Wraps plain values into their objects and the objects into a list.
template <class List, class Object, class Data>
ComPtr<List> MakeList(std::vector<Data> values) {
    // For example, three LogEntryData values become three LogEntry objects in the same order, in a
    // list whose Count is 3 and whose Item(1) is the first.
    std::vector<ComPtr<typename List::ItemInterface>> items;
    items.reserve(values.size());
    for (auto& value : values) {
        // Each value is moved into its object, so the vector passed in is left with moved-from
        // values.
        items.push_back(MakeAs<typename List::ItemInterface, Object>(std::move(value)));
    }
    return MakeAs<List, ListObject<List>>(std::move(items));
}

}  // namespace harbrook::component
