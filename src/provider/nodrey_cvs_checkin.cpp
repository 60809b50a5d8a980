// Checking files in: one commit of every requested file, with the IDE's idea
// of "checked out" kept in step. The locks the files held go with the commit,
// or are taken again when the IDE keeps the files checked out; the marker
// files follow, and with "/SVN/CHECKOUTREADONLY" "0" the committed files are
// queued to become writable again.

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "infra/path_parts.h"
#include "infra/setting_names.h"
#include "infra/settings.h"
#include "infra/texts.h"
#include "platform/com_error.h"
#include "platform/com_factory.h"
#include "platform/files.h"
#include "platform/tick.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_client.h"
#include "provider/com_error_convention.h"
#include "provider/folder_groups.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "provider/pending_writable.h"
#include "provider/provider_lock.h"

namespace harbrook::provider {
namespace {

constexpr size_t kLockColumn = 5;

// Some of the names of each folder group.
using GroupNames = std::map<std::string, std::vector<std::string>>;

bool HeldHere(const std::string& code) {
    return code.size() > kLockColumn && code[kLockColumn] == 'K';
}

// Whether the working copy has nothing to commit at `path`: it is scheduled
// for addition (never committed at this place), or the working copy has no
// record of it at all (an added file moved away leaves none).
bool NeverCommittedHere(client::ISvnClient* client, client::ISvnPathList& list,
                        const std::string& path) {
    if (client == nullptr) {
        return false;
    }
    try {
        list.Clear();
        list.Add(path);
        const auto entries = client->Info(&list, "", "", false);
        list.Clear();
        const auto entry = entries && entries->Count() > 0 ? entries->Item(1) : nullptr;
        return entry && entry->Record().schedule == client::kScheduleAdd;
    } catch (const platform::ComError& error) {
        list.Clear();
        return error.Code() == client::kWcPathNotFound;
    }
}

}  // namespace

bool CNodreyCvs::CheckinFiles(const std::vector<std::string>& files, const std::string& comment,
                              bool keepCheckedOut, bool updateFirst) {
    const FolderGroups groups = GroupByFolder(files);
    std::string message = comment;
    PrepareCommitMessage(message);
    const bool queueWritable = infra::SettingText(infra::settings::kCheckoutReadOnly) == "0";

    for (const auto& group : groups) {
        if (!IsControlledFolder(group.first)) {
            SetLastErrorText(infra::Tr("Trying to checkin files in not controlled folder"));
            return false;
        }
    }

    platform::ComPtr<client::ISvnPathList> paths;
    if (!CallComponent([&] {
            paths = platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        })) {
        return false;
    }

    // A file added and then deleted or moved away has nothing to commit, and
    // naming it would fail the whole commit: it is passed over. A committed
    // file deleted from disk is left to the client.
    std::vector<std::string> vanished;
    GroupNames vanishedNames;
    GroupNames toCommit;
    std::vector<std::string> committedPaths;
    for (const auto& [folder, names] : groups) {
        std::vector<std::string>& committed = toCommit[folder];
        for (const std::string& name : names) {
            const std::string path = GroupFilePath(folder, name);
            if (!platform::IsOnDisk(path) && NeverCommittedHere(client_.Get(), *paths, path)) {
                vanished.push_back(path);
                vanishedNames[folder].push_back(name);
                continue;
            }
            committed.push_back(name);
            committedPaths.push_back(path);
        }
    }

    // The locks the files hold now. The status is loaded afresh: a stale
    // "K" would lock a file again whose lock went meanwhile.
    // Never under ProviderLock(): the refresh is a client call.
    const auto filesHeldHere = [&](const std::string& folder,
                                   const std::vector<std::string>& names) {
        ForgetCachedFolder(folder);
        RefreshFolderStatus(folder, true, false);
        const std::string key = infra::PathParts(folder).Full();
        std::set<std::string> held;
        const std::lock_guard guard(ProviderLock());
        for (const std::string& name : names) {
            const auto cached = LookUpStatus(GroupFilePath(folder, name), key, name);
            if (cached && HeldHere(cached->code)) {
                held.insert(name);
            }
        }
        return held;
    };
    std::map<std::string, std::set<std::string>> lockedBefore;
    for (const auto& [folder, committed] : toCommit) {
        lockedBefore[folder] = filesHeldHere(folder, committed);
    }

    if (updateFirst && !committedPaths.empty() && !SccGetLatest(committedPaths, nullptr)) {
        return false;
    }

    // What was never committed and is gone leaves the working copy's
    // schedule too, as a get of the file would.
    if (!vanished.empty() && !CallComponent([&] {
            paths->Clear();
            for (const std::string& path : vanished) {
                paths->Add(path);
            }
            Require(client_).Revert(paths.Get(), false);
            paths->Clear();
        })) {
        return false;
    }

    for (const auto& group : toCommit) {
        ForgetCachedFolder(group.first);
    }
    if (!CallComponent([&] {
            for (const std::string& path : committedPaths) {
                paths->Add(path);
            }
            Require(client_).Commit(paths.Get(), message, false, false);
            paths->Clear();
        })) {
        return false;
    }

    for (const auto& [folder, committed] : toCommit) {
        UpdateCheckoutMarker(folder, committed, keepCheckedOut);
        UpdateCheckoutMarker(folder, vanishedNames[folder], false);
    }

    // The commit released the locks of the files it changed; an unchanged
    // file keeps its lock. Kept checked out: only the files that lost their
    // lock are locked again, since a second lock of this working copy is
    // refused. Otherwise only the files of this request are unlocked, never
    // the folder's other locked files.
    std::vector<std::string> lockCall;
    for (const auto& [folder, committed] : toCommit) {
        const std::set<std::string> heldAfter = filesHeldHere(folder, committed);
        for (const std::string& name : committed) {
            const bool lost = lockedBefore[folder].contains(name) && !heldAfter.contains(name);
            if (keepCheckedOut ? lost : heldAfter.contains(name)) {
                lockCall.push_back(GroupFilePath(folder, name));
            }
        }
    }
    if (!lockCall.empty() && !CallComponent([&] {
            for (const std::string& path : lockCall) {
                paths->Add(path);
            }
            if (keepCheckedOut) {
                Require(client_).Lock(paths.Get(), infra::Tr("Keep checked out"), false);
            } else {
                Require(client_).Unlock(paths.Get(), false);
            }
            paths->Clear();
        })) {
        return false;
    }

    // After the unlock: an entry the monitor handled before it would leave
    // the file read-only again.
    if (queueWritable) {
        const uint32_t now = platform::TickCount();
        for (const std::string& path : committedPaths) {
            QueuePendingWritable(path, now);
        }
    }
    for (const auto& group : groups) {
        ForgetCachedFolder(group.first);
    }
    return true;
}

}  // namespace harbrook::provider
