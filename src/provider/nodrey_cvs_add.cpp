// Putting new files under version control: every folder of the request
// becomes a working-copy folder first (made in the repository when it is
// new), the new files are scheduled for addition, optionally marked
// svn:needs-lock, and those the IDE does not keep checked out are committed
// in one revision.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "harbrook/scc.h"
#include "infra/path_parts.h"
#include "infra/setting_names.h"
#include "infra/settings.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "platform/text_case.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_client.h"
#include "provider/com_error_convention.h"
#include "provider/folder_groups.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "provider/offline_question.h"

namespace harbrook::provider {
namespace {

// A request's file with the IDE's add options, by folder and name.
using FileOptions = std::map<std::pair<std::string, std::string>, int32_t>;

// The options of each named file; a file named twice keeps those of its
// first mention, as the folder groups keep its first place. Options the IDE
// did not pass count as none.
FileOptions OptionsByFile(const std::vector<std::string>& files,
                          const std::vector<int32_t>& options) {
    FileOptions byFile;
    for (size_t i = 0; i < files.size(); ++i) {
        const infra::PathParts parts(files[i]);
        byFile.emplace(std::make_pair(parts.Folder(), parts.Name()),
                       i < options.size() ? options[i] : 0);
    }
    return byFile;
}

bool KeptCheckedOut(const FileOptions& byFile, const std::string& folder, const std::string& name) {
    const auto found = byFile.find({folder, name});
    return found != byFile.end() && (found->second & SCC_KEEP_CHECKEDOUT) != 0;
}

// What the working copy already knows of a requested file.
enum class Known { New, Scheduled, Versioned };

Known KnownAs(const std::map<std::string, char, platform::LessIgnoringCase>& textStatus,
              const std::string& name) {
    const auto found = textStatus.find(name);
    // Not listed: ignored by a pattern (adding it by name is what the user
    // asked) or not on disk (the client's add then says so).
    if (found == textStatus.end() || found->second == '?' || found->second == 'I') {
        return Known::New;
    }
    return found->second == 'A' ? Known::Scheduled : Known::Versioned;
}

// The files of one folder that this request adds or commits.
struct FolderPlan {
    std::vector<std::string> toAdd;      // full paths, not yet versioned
    std::vector<std::string> scheduled;  // full paths, new or already scheduled
    std::vector<std::string> toCommit;   // full paths
};

}  // namespace

bool CNodreyCvs::AddFiles(const std::vector<std::string>& files,
                          const std::vector<int32_t>& options, const std::string& comment,
                          const void* /*commandOptions*/) {
    const FolderGroups groups = GroupByFolder(files);
    const FileOptions byFile = OptionsByFile(files, options);
    // With needs-lock every added file is committed, so the setting decides
    // whether the repository is needed at all.
    const bool setNeedsLock = infra::SettingOn(infra::settings::kSetNeedsLock);

    const auto repositoryNeeded = [&] {
        if (setNeedsLock) {
            return true;
        }
        for (const auto& [folder, names] : groups) {
            if (!IsControlledFolder(folder)) {
                return true;
            }
            for (const std::string& name : names) {
                if (!KeptCheckedOut(byFile, folder, name)) {
                    return true;
                }
            }
        }
        return false;
    };
    if (repositoryNeeded()) {
        SCCRTN ignored = SCC_OK;
        if (!OfflineCheck(*this, kOfflineCheckInOperation, ignored)) {
            SetLastErrorText(infra::Tr("Some files cannot be processed in offline mode"));
            return false;
        }
    }

    // Every folder is under control before any file is scheduled: a folder
    // that cannot be must leave the whole request undone, not half added.
    for (const auto& [folder, names] : groups) {
        ForgetCachedFolder(folder);
        // A folder the walk from the project cannot reach fails without a
        // text of its own; an earlier failure's text would mislead.
        SetLastErrorText({});
        if (!CorrectPathCase(folder, true, false)) {
            if (LastErrorText().empty()) {
                SetLastErrorText(infra::Tr("Cannot put folder under version control: ") + folder);
            }
            return false;
        }
    }

    std::vector<std::pair<std::string, FolderPlan>> plans;
    bool anyToCommit = false;
    for (const auto& [folder, names] : groups) {
        WriteStatusLine(infra::Tr("Adding files in: ") + folder);
        std::vector<LoadedItem> items;
        if (!LoadFolderItems(folder, false, items)) {
            return false;
        }
        std::map<std::string, char, platform::LessIgnoringCase> textStatus;
        for (const LoadedItem& item : items) {
            textStatus.emplace(item.name, item.status.code.empty() ? ' ' : item.status.code[0]);
        }
        FolderPlan plan;
        for (const std::string& name : names) {
            const Known known = KnownAs(textStatus, name);
            if (known == Known::Versioned) {
                continue;
            }
            const std::string path = GroupFilePath(folder, name);
            if (known == Known::New) {
                plan.toAdd.push_back(path);
            }
            // An addition scheduled earlier (a commit that failed, or a file
            // kept checked out then) is committed now like a new one.
            plan.scheduled.push_back(path);
            if (setNeedsLock || !KeptCheckedOut(byFile, folder, name)) {
                plan.toCommit.push_back(path);
            }
        }
        anyToCommit = anyToCommit || !plan.toCommit.empty();
        plans.emplace_back(folder, std::move(plan));
    }

    std::string message = comment;
    if (anyToCommit) {
        PrepareCommitMessage(message);
    }

    platform::ComPtr<client::ISvnPathList> paths;
    if (!CallComponent([&] {
            paths = platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        })) {
        return false;
    }
    const bool scheduled = CallComponent([&] {
        for (const auto& [folder, plan] : plans) {
            for (const std::string& path : plan.toAdd) {
                paths->Add(path);
            }
        }
        if (paths->Count() > 0) {
            Require(client_).Add(paths.Get(), false, false, false);
        }
        paths->Clear();
        if (setNeedsLock) {
            for (const auto& [folder, plan] : plans) {
                for (const std::string& path : plan.scheduled) {
                    Require(client_).PropSet(path, "svn:needs-lock", "*", false, false);
                }
            }
        }
    });
    for (const auto& [folder, plan] : plans) {
        ForgetCachedFolder(folder);
    }
    if (!scheduled) {
        return false;
    }

    if (!anyToCommit) {
        return true;
    }
    for (const auto& [folder, plan] : plans) {
        if (plan.toCommit.empty()) {
            continue;
        }
        WriteStatusLine(infra::Tr("Checking files in: ") + folder);
        for (const std::string& path : plan.toCommit) {
            paths->Add(path);
        }
    }
    const bool committed =
        CallComponent([&] { Require(client_).Commit(paths.Get(), message, false, false); });
    for (const auto& [folder, plan] : plans) {
        ForgetCachedFolder(folder);
    }
    return committed;
}

}  // namespace harbrook::provider
