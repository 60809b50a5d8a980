// Get latest and folder update: files go to the project's revision (or the
// one an externals definition pins), conflicts left from earlier updates are
// settled first, and the user is led through the conflicts the update makes.

#include <mutex>
#include <string>
#include <vector>

#include "harbrook/scc.h"
#include "infra/debug_log.h"
#include "infra/path_parts.h"
#include "infra/setting_names.h"
#include "infra/settings.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "provider/client/client_ids.h"
#include "provider/com_error_convention.h"
#include "provider/event_tables.h"
#include "provider/folder_groups.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "provider/provider_lock.h"
#include "provider/tag_creation.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"

namespace harbrook::provider {
namespace {

// Every message goes to the debug log through its C-string form, so a message holding a NUL
// character is cut off there.
void Log(const std::string& line) {
    infra::WriteDebugLog(line.c_str());
}

// Sets the cancellation text as the last error and returns false, so a caller can give up with a
// single `return CancelledByUser();`.
bool CancelledByUser() {
    SetLastErrorText(infra::Tr("Operation canceled by user"));
    return false;
}

// One client call over `paths`; the list is empty again afterwards.
template <class Call>
bool CallWithPaths(client::ISvnPathList& list, const std::vector<std::string>& paths, Call&& call) {
    // If `call` throws, the closing Clear is not reached; the opening Clear keeps such leftover
    // paths out of the next call that shares the list.
    return CallComponent([&] {
        list.Clear();
        for (const std::string& path : paths) {
            list.Add(path);
        }
        call();
        list.Clear();
    });
}

// What an update reported of one item.
struct UpdateItem {
    std::string path;
    // Any item with this set stops the conflict walk, and its errorText becomes the last error.
    bool hasError = false;
    std::string errorText;
    // Compared with client::kStateConflicted to pick the items that need resolving.
    int32_t contentState = 0;
};

// Yes of these questions is what marks a conflict resolved: a host with
// nobody present answers the default button, and must not get that.
constexpr uint32_t kConfirmResolvedStyle = ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2;

}  // namespace

// Walks upward from the folder's parent, making the relative path one level longer at each step.
// The first controlled ancestor with a matching externals entry decides, even when that entry pins
// no revision. Example: for "/a/b/c" it asks "/a/b" about "c", then "/a" about "b/c". An empty
// result means no pin, or externals that could not be read.
std::string CNodreyCvs::PinnedExternalsRevision(const std::string& folder) {
    const infra::PathParts start(folder);
    std::string relative = start.Name();
    std::string ancestor = start.Folder();
    while (!ancestor.empty() && !relative.empty()) {
        // Uncontrolled ancestors are skipped, but the relative path still grows past them.
        if (IsControlledFolder(ancestor)) {
            std::vector<ExternalsEntry> entries;
            if (!GetExternals(ancestor, entries)) {
                return {};
            }
            if (const auto match = MatchExternalsEntry(entries, relative)) {
                const std::string& revision = entries[match->index].revision;
                if (!revision.empty()) {
                    Log(infra::FormatDebugText(
                        "SccGetLatest: using ext. revision '%s' for path '%s'", revision.c_str(),
                        folder.c_str()));
                }
                return revision;
            }
        }
        const infra::PathParts up(ancestor);
        relative = up.Name() + "/" + relative;
        ancestor = up.Folder();
    }
    return {};
}

// Only an explicit No stops the settling. Any other answer, at either question, goes on to mark
// every listed file resolved in one client call. After that, the folder's cached status is dropped
// and read again.
bool CNodreyCvs::SettleEarlierConflicts(const std::string& folder,
                                        const std::vector<std::string>& files,
                                        client::ISvnPathList& list) {
    std::string text = std::string(infra::Tr(
                           "SVN reports that some files (listed below) marked as conflicted:\n")) +
                       "\n";
    for (const std::string& file : files) {
        text += file + "\n";
    }
    text += std::string("\n") + infra::Tr("Are you sure that conflicts resolved?");
    const std::string question = infra::Tr("Question");

    int32_t answer = 0;
    ShowMessage(text, question, kConfirmResolvedStyle, answer);
    // After a first No, the files are handed back to ResolveConflict and the same question is
    // asked once more. A second No cancels.
    if (answer == ui::IDNO) {
        // Reopening starts a tool and waits for it: nobody present gets No.
        const int reopen = ui::MessageBox(
            parent_.load(), infra::Tr("Do you want reopen conflict editor for conflict files?"),
            question, kConfirmResolvedStyle);
        if (reopen != ui::IDYES) {
            return CancelledByUser();
        }
        for (const std::string& file : files) {
            ResolveConflict(file, true);
        }
        ShowMessage(text, question, kConfirmResolvedStyle, answer);
        if (answer == ui::IDNO) {
            return CancelledByUser();
        }
    }
    if (!CallWithPaths(list, files, [&] { Require(client_).Resolved(&list, false); })) {
        return false;
    }
    // The burst's status still shows the conflicts.
    ForgetCachedFolder(folder);
    RefreshFolderStatus(folder, true, false);
    return true;
}

bool CNodreyCvs::LeadThroughUpdateConflicts(client::ISvnNotifyList& result,
                                            client::ISvnPathList& list) {
    std::vector<UpdateItem> items;
    // All items are copied inside one component call, so a failure reading any item aborts before
    // the user is asked anything. Indexing is 1-based up to Count inclusive.
    if (!CallComponent([&] {
            for (int32_t i = 1; i <= result.Count(); ++i) {
                const auto item = result.Item(i);
                Require(item);
                items.push_back(
                    {item->Path(), item->HasError(), item->ErrorText(), item->ContentState()});
            }
        })) {
        return false;
    }
    const bool launch = infra::SettingOn(infra::settings::kLaunchConflict);
    // Items are visited last to first, so an error on a later item ends the walk before earlier
    // conflicts are raised.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (item->hasError) {
            SetLastErrorText(item->errorText);
            return false;
        }
        if (item->contentState != client::kStateConflicted) {
            continue;
        }
        // With the launch setting off, each conflict goes to ResolveConflict with false and nobody
        // is asked.
        if (!launch) {
            ResolveConflict(item->path, false);
            continue;
        }
        const int resolve = ui::MessageBox(
            parent_.load(),
            infra::Tr("There was conflicts. Do you want to resolve the conflicts?\n\nNote, "
                      "selecting 'no' you can resolve the conflict later."),
            infra::Tr("Conflicts warning"), ui::MB_YESNO | ui::MB_ICONEXCLAMATION);
        if (resolve != ui::IDYES) {
            ResolveConflict(item->path, false);
            continue;
        }
        ResolveConflict(item->path, true);
        const int sure =
            ui::MessageBox(parent_.load(), infra::Tr("\nAre you sure that conflicts resolved?"),
                           infra::Tr("Question"), kConfirmResolvedStyle);
        // Anything but Yes ends the walk: items not yet visited are neither asked about nor
        // resolved.
        if (sure != ui::IDYES) {
            // The update itself stays done.
            return CancelledByUser();
        }
        if (!CallWithPaths(list, {item->path}, [&] { Require(client_).Resolved(&list, false); })) {
            return false;
        }
    }
    return true;
}

// The advanced get's actions that work between lines: the record's paths are
// below its root URL.
bool CNodreyCvs::RunLineAction(const std::vector<std::string>& paths,
                               const AdvancedGetOptions& options) {
    // URLs are joined by plain concatenation, so the separator must be in one of the two parts.
    // Root "R" with source "/trunk" gives "R/trunk". Action 2 creates a tag or branch and 3
    // switches. Every other value merges, though SccGetLatest only sends 4 here.
    const std::string& root = options.rootUrl;
    const std::string commonTree = root + options.unifiedRootModule;
    if (options.action == 2) {
        TagRequest request;
        request.sourceUrl = root + options.source;
        request.sourceRevision = options.sourceRevision;
        request.destinationUrl = root + options.destination;
        request.message = options.logMessage;
        request.updateTracking = options.updateTagTracking;
        request.mainModuleUrl = root + options.mainModule;
        request.name = options.name;
        request.isTag = options.createTag;
        return CreateTagOrBranch(*this, request);
    }
    if (options.action == 3) {
        return SwitchFiles(paths, commonTree, root + options.switchPath, options.switchRevision,
                           options.switchFolders);
    }
    MergeRequest merge;
    merge.startUrl = root + options.startPath;
    merge.startRevision = options.startRevision;
    merge.endUrl = root + options.endPath;
    merge.endRevision = options.endRevision;
    merge.ignoreAncestry = options.ignoreAncestry;
    merge.dryRun = options.dryRun;
    merge.folders = options.mergeFolders;
    return MergeFiles(paths, commonTree, merge);
}

bool CNodreyCvs::SccGetLatest(const std::vector<std::string>& paths,
                              const AdvancedGetOptions* options) {
    // Actions 2 to 4 leave the plain get entirely. Action 1 removes files. Any other action, or no
    // options, updates.
    if (options != nullptr && options->action >= 2 && options->action <= 4) {
        return RunLineAction(paths, *options);
    }
    // The paths leave the watched set under the provider lock before RemoveFiles runs.
    if (options != nullptr && options->action == 1) {
        {
            // The monitoring must not take the removal for the user's.
            const std::lock_guard guard(ProviderLock());
            for (const std::string& path : paths) {
                WatchedSet().erase(infra::PathParts(path).Full());
            }
        }
        return RemoveFiles(paths, "Admin action", false);
    }

    std::string revision;
    // With options given, their revision is used as it stands, even when empty. Only a plain get
    // falls back to the default revision.
    if (options != nullptr) {
        revision = options->revision;
    } else if (!GetDefaultRevision(revision)) {
        return false;
    }
    Log(infra::FormatDebugText("SccGetLatest: default rev = '%s'", revision.c_str()));

    const bool pinnedByExternals = infra::SettingOn(infra::settings::kCheckExtRev);
    const FolderGroups groups = GroupByFolder(paths);
    platform::ComPtr<client::ISvnPathList> list;
    if (!CallComponent([&] {
            list = platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        })) {
        return false;
    }

    // Each folder group runs in turn: path correction, a possible externals pin, a status refresh,
    // restoring missing files, settling old conflicts, and then the update. Any failure stops the
    // remaining groups.
    for (const auto& [folder, names] : groups) {
        // Interactive correction may end in asking the user which repository folder this is.
        if (!CorrectPathCase(folder, false, true)) {
            return false;
        }
        std::string folderRevision = revision;
        bool externalsRevisionUsed = false;
        if (pinnedByExternals) {
            if (std::string pinned = PinnedExternalsRevision(folder); !pinned.empty()) {
                folderRevision = std::move(pinned);
                externalsRevisionUsed = true;
            }
        }
        RefreshFolderStatus(folder, true, false);

        std::vector<std::string> files;
        std::vector<std::string> missing;
        for (const std::string& name : names) {
            files.push_back(GroupFilePath(folder, name));
            if (!infra::PathParts(files.back()).Exists()) {
                missing.push_back(files.back());
            }
        }
        // Files no longer on disk are reverted first, which brings them back before anything else
        // reads their status.
        if (!missing.empty() &&
            !CallWithPaths(*list, missing, [&] { Require(client_).Revert(list.Get(), false); })) {
            return false;
        }

        std::vector<std::string> conflicted;
        for (const std::string& file : files) {
            int32_t status = 0;
            if (!GetFileStatus(file, status)) {
                return false;
            }
            // A merged status is taken as a conflict left by an earlier update.
            if ((status & SCC_STATUS_MERGED) != 0) {
                conflicted.push_back(file);
            }
        }
        if (!conflicted.empty() && !SettleEarlierConflicts(folder, conflicted, *list)) {
            return false;
        }

        std::vector<std::string> taken;
        // Only a plain get without an externals pin filters by status. Otherwise `status` keeps
        // its starting value SCC_STATUS_OUTOFDATE, so every file is taken. Example: with a pinned
        // revision, three files in a group give three update targets even if all are current.
        const bool onlyOutOfDate = options == nullptr && !externalsRevisionUsed;
        for (const std::string& file : files) {
            int32_t status = SCC_STATUS_OUTOFDATE;
            if (onlyOutOfDate && !GetFileStatus(file, status)) {
                return false;
            }
            if ((status & SCC_STATUS_OUTOFDATE) != 0) {
                taken.push_back(file);
            }
        }
        // The cache is dropped even when only missing files were restored and nothing is updated.
        if (!taken.empty() || !missing.empty()) {
            ForgetCachedFolder(folder);
        }
        if (taken.empty()) {
            continue;
        }

        WriteStatusLine(infra::Tr("Getting files in: ") + folder);
        platform::ComPtr<client::ISvnNotifyList> result;
        if (!CallWithPaths(*list, taken, [&] {
                result = Require(client_).Update(list.Get(), folderRevision, false, false);
            })) {
            return false;
        }
        // A null result skips the conflict walk, and the group counts as done.
        if (result && !LeadThroughUpdateConflicts(*result, *list)) {
            return false;
        }
    }
    return true;
}

// The cache is dropped before any check, so a refused path still loses its cached status. A
// recursive call drops the whole tree below the path.
bool CNodreyCvs::UpdateFolder(const std::string& path, bool recursive) {
    // A recursive update changes every folder below, not only this one.
    if (recursive) {
        ForgetCachedTree(path);
    } else {
        ForgetCachedFolder(path);
    }
    const infra::PathParts parts(path);
    const auto refuseNonFolder = [] {
        SetLastErrorText(infra::Tr("Update folder called for nonfolder path"));
        return false;
    };
    // A file is refused before its path is corrected as a folder's would be,
    // which could end in asking the user which repository folder it is.
    if (parts.Exists() && !parts.IsFolder()) {
        return refuseNonFolder();
    }
    if (!CorrectPathCase(path, false, true)) {
        return false;
    }
    // Checked again after correction: a path that does not exist, or is not a folder, is still
    // refused.
    if (!parts.Exists() || !parts.IsFolder()) {
        return refuseNonFolder();
    }
    const std::string folder = parts.Full();
    WriteStatusLine(infra::Tr("Updating folder: ") + path);
    std::string revision;
    if (!GetDefaultRevision(revision)) {
        return false;
    }
    std::vector<std::string> targets{folder};
    // For a recursive update, each listed entry ending in "/" that is longer than one character
    // becomes another target. "lib/" gives folder + "/lib", while a bare "/" is ignored.
    if (recursive) {
        const bool listed = CallComponent([&] {
            const auto names = Require(client_).List(folder, revision, revision, true);
            for (int32_t i = 1; i <= Require(names).Count(); ++i) {
                const std::string name = names->Item(i);
                if (name.size() > 1 && name.ends_with('/')) {
                    targets.push_back(folder + "/" + name.substr(0, name.size() - 1));
                }
            }
        });
        if (!listed) {
            return false;
        }
    }
    // The folder and all its sub-folder targets go into one Update call at the default revision,
    // carrying the recursive flag.
    return CallComponent([&] {
        const auto list =
            platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        for (const std::string& target : targets) {
            list->Add(target);
        }
        // What it reports is not read: a folder update has nobody to ask.
        Require(client_).Update(list.Get(), revision, recursive, false);
    });
}

}  // namespace harbrook::provider
