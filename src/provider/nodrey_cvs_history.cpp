// The log of a file or a project as history records. A file's records say
// where the file was in each revision: a URL is followed back across the
// copies and renames that made it; a local path names the working file,
// which has no older place, and is never rewritten.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "infra/path_text.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_client.h"
#include "provider/com_error_convention.h"
#include "provider/nodrey_cvs.h"
#include "provider/repository_paths.h"

namespace harbrook::provider {
namespace {

// "2024-03-01 14:05:09 +0100 (Fri, 01 Mar 2024)" without the weekday part.
std::string DateWithoutWeekday(const std::string& date) {
    const size_t cut = date.find(" (");
    return cut == std::string::npos ? date : date.substr(0, cut);
}

// One log entry, its changed paths last first (the order the history dialog
// lists them in).
CHistoryRecord RecordOf(client::ISvnLogEntry& entry) {
    CHistoryRecord record;
    for (int32_t index = entry.ChangedPathCount(); index >= 1; --index) {
        const auto held = entry.ChangedPath(index);
        client::ISvnChangedPath& changed = Require(held);
        CChangedPath item;
        item.path = changed.Path();
        item.action = changed.Action();
        item.copyFromPath = changed.CopyFromPath();
        item.copyFromRevision = item.copyFromPath.empty() ? -1 : changed.CopyFromRevision();
        record.changedPaths.push_back(std::move(item));
    }
    record.revision = std::to_string(entry.Revision());
    record.date = DateWithoutWeekday(entry.Date());
    record.author = entry.Author();
    record.message = entry.Message();
    return record;
}

bool AnyCopy(const CHistoryRecord& record) {
    for (const CChangedPath& changed : record.changedPaths) {
        if (!changed.copyFromPath.empty()) {
            return true;
        }
    }
    return false;
}

std::vector<CopiedItem> CopiedItemsOf(const CHistoryRecord& record) {
    std::vector<CopiedItem> items;
    for (const CChangedPath& changed : record.changedPaths) {
        items.push_back({changed.path, changed.copyFromPath});
    }
    return items;
}

}  // namespace

bool CNodreyCvs::GetFileHistory(const std::string& path, HistoryMap& history,
                                bool strictNodeHistory, bool withChangedPaths, int32_t limit,
                                const std::string& startRevision) {
    WriteStatusLine(infra::Tr("Getting history for file :") + path);
    std::vector<CHistoryRecord> records;
    if (!CallComponent([&] {
            const auto paths =
                platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
            Require(paths).Add(path);
            const auto entries = Require(client_).Log(paths.Get(), startRevision, "0", limit,
                                                      withChangedPaths, strictNodeHistory);
            const int32_t count = Require(entries).Count();
            for (int32_t index = 1; index <= count; ++index) {
                records.push_back(RecordOf(Require(entries->Item(index))));
            }
        })) {
        return false;
    }

    // Where a URL's file is, in the repository's own (decoded) paths. Only
    // a copy moves it, so the root is asked only when the log holds one.
    std::optional<RootSplit> tracked;
    if (infra::IsURL(path) && std::any_of(records.begin(), records.end(), AnyCopy)) {
        std::string root;
        if (!GetRepositoryRoot(path, root)) {
            return false;
        }
        tracked = SplitAtRoot(root, path);
    }
    std::string recordPath = path;
    for (CHistoryRecord& record : records) {
        if (tracked) {
            if (auto before = PathBeforeCopies(tracked->path, CopiedItemsOf(record))) {
                tracked->path = std::move(*before);
                recordPath = tracked->rootPart + tracked->path;
            }
        }
        record.path = recordPath;
        std::string revision = record.revision;
        history.insert_or_assign(std::move(revision), std::move(record));
    }
    return true;
}

bool CNodreyCvs::GetProjectHistory(const std::string& path, HistoryMap& history) {
    WriteStatusLine(infra::Tr("Getting project history"));
    return CallComponent([&] {
        const auto paths =
            platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        Require(paths).Add(path);
        const auto entries = Require(client_).Log(paths.Get(), "HEAD", "0", 0, true, false);
        const int32_t count = Require(entries).Count();
        for (int32_t index = 1; index <= count; ++index) {
            CHistoryRecord record = RecordOf(Require(entries->Item(index)));
            record.path = path;
            std::string revision = record.revision;
            history.insert_or_assign(std::move(revision), std::move(record));
        }
    });
}

}  // namespace harbrook::provider
