// Taking folders out of the repository. IDEs report the rename of a project
// folder as the removal of the old one after they renamed it on disk; such a
// removal can become a rename in the repository, keeping the history.
//
// Only the folder (or the two halves of the rename) is committed, never its
// parent: the parent's other changes belong to later check-ins, and a
// commit of the parent would release every lock below it. The deletion
// keeps the local files, so nothing that was never committed is lost.

#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "infra/debug_log.h"
#include "infra/path_parts.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "platform/files.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_client.h"
#include "provider/com_error_convention.h"
#include "provider/folder_status_cache.h"
#include "provider/known_urls.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"
#include "provider/wc_layout.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"

namespace harbrook::provider {
namespace {

bool IsPlainFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsPlainFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string QuestionText(const std::string& folder, const std::string& renamed) {
    return std::string(infra::Tr("On attempt to remove folder plug-in has detected\n"
                                 "possible renaming of folders. Folder\n\n")) +
           "\"" + folder + "\"\n" + infra::Tr("is renamed to\n") + "\"" + renamed + "\"\n\n" +
           infra::Tr("Does this correct? You may answer:\n\n") +
           infra::Tr("YES - to confirm renaming of folders in repository\n") +
           infra::Tr("NO  - to confirm deleting and removing bindings\n\n") +
           infra::Tr("Note, usually right answer is YES!");
}

}  // namespace

bool CNodreyCvs::RemoveFolder(const std::vector<std::string>& folders, const std::string& comment) {
    platform::ComPtr<client::ISvnPathList> paths;
    platform::ComPtr<client::ISvnClientEx> extended;
    if (!CallComponent([&] {
            paths = platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
            Require(client_);
            extended = client_.As<client::ISvnClientEx>();
            if (!extended) {
                throw platform::ComError(platform::E_NOINTERFACE);
            }
        })) {
        return false;
    }
    // Asked for once, and only when something reaches the repository.
    std::optional<std::string> message;
    const auto prepared = [&]() -> const std::string& {
        if (!message) {
            message = comment;
            PrepareCommitMessage(*message);
        }
        return *message;
    };
    const auto fill = [&](std::initializer_list<std::string> items) {
        paths->Clear();
        for (const std::string& item : items) {
            paths->Add(item);
        }
    };

    for (const std::string& requested : folders) {
        const infra::PathParts parts(requested);
        const std::string folder = parts.Full();
        const std::string& parent = parts.Folder();
        if (parts.Name().empty() || !IsControlledFolder(parent)) {
            continue;
        }
        bool versioned = false;
        if (!CallComponent([&] { versioned = Layout().IsWorkingCopyFolder(folder); })) {
            return false;
        }
        if (!versioned) {
            // Nothing of it is in the repository, and its files are the user's.
            infra::WriteDebugLog(("Remove folder: not versioned, left alone >> " + folder).c_str());
            continue;
        }
        std::string parentUrl;
        if (!GetURLForFolder(parent, parentUrl)) {
            return false;
        }
        const std::string folderUrl = parentUrl + "/" + parts.Name();

        std::optional<std::string> renamed;
        if (!parts.Exists() && !FindRenamedFolder(folder, renamed)) {
            return false;
        }
        bool confirmed = false;
        if (renamed) {
            int32_t answer = 0;
            ShowMessage(QuestionText(folder, *renamed), infra::Tr("Question"),
                        ui::MB_YESNO | ui::MB_ICONEXCLAMATION, answer);
            confirmed = answer != ui::IDNO;
        }

        if (confirmed) {
            if (platform::MoveWithoutReplacing(*renamed, folder) != 0) {
                SetLastErrorText(infra::Tr("Cannot rename folder back: ") + *renamed);
                return false;
            }
            const std::optional<std::string> markers = FolderFilesTreeOf(folder);
            const bool moved = CallComponent([&] {
                platform::ComPtr<client::ISvnPathList> destination =
                    platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
                destination->Add(*renamed);
                fill({folder});
                Require(client_).Move(paths.Get(), destination.Get(), true, prepared());
            });
            if (!moved) {
                // The disk as the IDE left it.
                if (!IsPlainFolder(*renamed)) {
                    platform::MoveWithoutReplacing(folder, *renamed);
                }
                return false;
            }
            // The copy and the deletion only make sense together: one revision.
            fill({folder, *renamed});
            const bool committed = CommitOrRevert(*paths, prepared());
            ForgetRemovedFolder({parent, folder, renamed, committed ? markers : std::nullopt,
                                 committed ? folderUrl : std::string()});
            if (!committed) {
                return false;
            }
            continue;
        }

        const std::optional<std::string> markers = FolderFilesTreeOf(folder);
        fill({folder});
        if (!CallComponent(
                [&] { extended->DeleteKeepingLocal(paths.Get(), prepared(), true, true); })) {
            ForgetRemovedFolder({parent, folder, std::nullopt, std::nullopt, {}});
            return false;
        }
        // A folder that was only scheduled for addition is simply unversioned
        // now: the repository never had it.
        bool stillVersioned = false;
        if (!CallComponent([&] { stillVersioned = Layout().IsWorkingCopyFolder(folder); })) {
            return false;
        }
        const bool committed = !stillVersioned || CommitOrRevert(*paths, prepared());
        ForgetRemovedFolder({parent, folder, std::nullopt, committed ? markers : std::nullopt,
                             committed ? folderUrl : std::string()});
        if (!committed) {
            return false;
        }
    }
    return true;
}

bool CNodreyCvs::FindRenamedFolder(const std::string& folder, std::optional<std::string>& renamed) {
    renamed.reset();
    const infra::PathParts parts(folder);
    std::vector<std::string> names;  // the old folder's versioned files
    std::vector<std::string> strangers;
    const bool listed = CallComponent([&] {
        const auto below = Require(client_).Status(folder, false, "", true, false, false, true);
        const std::string prefix = folder + "/";
        for (int32_t i = 1; i <= Require(below).Count(); ++i) {
            const auto entry = below->Item(i);
            Require(entry);
            const std::string path = entry->Path();
            if (entry->IsVersioned() && entry->NodeKind() == client::kNodeFile &&
                entry->NodeStatus() != client::kStatusDeleted && path.starts_with(prefix) &&
                path.find('/', prefix.size()) == std::string::npos) {
                names.push_back(path.substr(prefix.size()));
            }
        }
        // Ignored entries are not listed; unversioned ones are the candidates.
        const auto beside =
            Require(client_).Status(parts.Folder(), false, "", true, false, false, true);
        for (int32_t i = 1; i <= Require(beside).Count(); ++i) {
            const auto entry = beside->Item(i);
            Require(entry);
            if (entry->NodeStatus() == client::kStatusUnversioned && IsPlainFolder(entry->Path())) {
                strangers.push_back(infra::PathParts(entry->Path()).Full());
            }
        }
    });
    if (!listed) {
        return false;
    }
    if (names.empty()) {
        return true;
    }
    std::optional<std::string> found;
    for (const std::string& candidate : strangers) {
        const bool holdsAll = std::all_of(names.begin(), names.end(), [&](const std::string& name) {
            return IsPlainFile(candidate + "/" + name);
        });
        if (!holdsAll) {
            continue;
        }
        if (found) {
            // Two folders could be it: guessing could move the wrong one.
            return true;
        }
        found = candidate;
    }
    renamed = found;
    return true;
}

bool CNodreyCvs::CommitOrRevert(client::ISvnPathList& paths, const std::string& message) {
    if (CallComponent([&] { Require(client_).Commit(&paths, message, false, false); })) {
        return true;
    }
    // A scheduled deletion left behind would go out with a later, unrelated
    // check-in; the failure's text stays the commit's.
    const std::string reason = LastErrorText();
    CallComponent([&] { Require(client_).Revert(&paths, true); });
    SetLastErrorText(reason);
    return false;
}

std::optional<std::string> CNodreyCvs::FolderFilesTreeOf(const std::string& folder) {
    try {
        return Layout().FolderFilesTree(folder);
    } catch (const platform::ComError&) {
        return std::nullopt;
    }
}

void CNodreyCvs::ForgetRemovedFolder(const RemovedFolder& removed) {
    if (removed.markers) {
        platform::RemoveTree(*removed.markers);
    }
    // Entries are kept under the spelling CheckURL looks them up by.
    const std::string url = removed.url.empty() ? std::string() : NormalizeURL(removed.url);
    const std::lock_guard guard(ProviderLock());
    if (!url.empty()) {
        const size_t slash = url.rfind('/');
        ForgetKnownEntry(url.substr(0, slash), url.substr(slash + 1));
        ForgetKnownFolders(url);
    }
    CSessionCache* cache = ActiveCache(projectUrl_);
    if (cache == nullptr) {
        return;
    }
    cache->ForgetFolder(removed.parent);
    for (const std::optional<std::string>& top :
         {std::optional<std::string>(removed.folder), removed.renamed}) {
        if (!top) {
            continue;
        }
        const std::string key = infra::PathParts(*top).Full();
        cache->ForgetTree(key);
        // Whether it is a working-copy folder has just changed.
        std::erase_if(cache->pathFlags,
                      [&](const auto& entry) { return IsSameOrBelowFolder(entry.first, key); });
    }
}

}  // namespace harbrook::provider
