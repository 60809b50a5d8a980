// Taking files out of the repository: the deletion is committed at once, and
// the IDE decides separately whether the working files go too. For the time
// of the repository calls each working file is set aside under a temporary
// name, so that neither the deletion nor the revert of a failed commit can
// reach its bytes; afterwards it is deleted or given back its name.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "infra/debug_log.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "platform/files.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_client.h"
#include "provider/com_error_convention.h"
#include "provider/folder_groups.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"

namespace harbrook::provider {
namespace {

// The file watcher ignores names that carry it.
constexpr char kSetAsideSuffix[] = "_temp_removed_by_svn";

void Log(const std::string& line) {
    infra::WriteDebugLog(line.c_str());
}

// The working files set aside for one removal, in the order they were moved.
// What is not settled goes back to its name when the removal ends, also when
// it ends by an exception.
class SetAsideFiles {
  public:
    SetAsideFiles() = default;
    SetAsideFiles(const SetAsideFiles&) = delete;
    SetAsideFiles& operator=(const SetAsideFiles&) = delete;
    ~SetAsideFiles() { PutBack(); }

    enum class Outcome { SetAside, Missing, Refused };

    // Sets the working file of `path` aside. Missing: nothing is on disk
    // under that name. Refused: something is, and it cannot be moved (the
    // set-aside name is taken, or the rename fails).
    Outcome Add(const std::string& path) {
        if (!platform::IsOnDisk(path)) {
            return Outcome::Missing;
        }
        std::string aside = path + kSetAsideSuffix;
        if (platform::MoveWithoutReplacing(path, aside) != 0) {
            return Outcome::Refused;
        }
        moved_.emplace_back(path, std::move(aside));
        return Outcome::SetAside;
    }

    // Every file back under its own name. From the moment a file was set
    // aside its name belonged to this removal: the only thing there now can
    // be the unmodified copy a revert of the deletion wrote, which the
    // working file replaces.
    void PutBack() {
        for (const auto& [path, aside] : moved_) {
            if (rename(aside.c_str(), path.c_str()) != 0) {
                Log(infra::FormatDebugText("RemoveFiles: cannot put back >> %s", aside.c_str()));
            }
        }
        moved_.clear();
    }

    // After the deletion was committed: the files go, or come back under
    // their names as unversioned files. A file that cannot come back keeps
    // its set-aside name rather than replace anything.
    void Settle(bool deleteLocal) {
        for (const auto& [path, aside] : moved_) {
            const bool done = deleteLocal ? unlink(aside.c_str()) == 0
                                          : platform::MoveWithoutReplacing(aside, path) == 0;
            if (!done) {
                Log(infra::FormatDebugText("RemoveFiles: cannot settle >> %s", aside.c_str()));
            }
        }
        moved_.clear();
    }

  private:
    std::vector<std::pair<std::string, std::string>> moved_;
};

}  // namespace

bool CNodreyCvs::RemoveFiles(const std::vector<std::string>& files, const std::string& comment,
                             bool deleteLocal) {
    const FolderGroups groups = GroupByFolder(files);
    if (groups.empty()) {
        return true;
    }
    // Every folder is looked at before anything is asked, updated, set
    // aside or scheduled: a request that cannot be done whole changes
    // nothing.
    for (const auto& group : groups) {
        if (!IsControlledFolder(group.first)) {
            SetLastErrorText(infra::Tr("Trying to remove files in not controlled folder"));
            return false;
        }
    }

    std::string message = comment;
    PrepareCommitMessage(message);

    // The deletion of an out-of-date file would be refused, so the files are
    // brought up to date first; whatever the get says, the commit decides.
    // A file gone from disk stays out of it: the get would bring it back.
    std::vector<std::string> present;
    for (const auto& [folder, names] : groups) {
        for (const std::string& name : names) {
            if (const std::string path = GroupFilePath(folder, name); platform::IsOnDisk(path)) {
                present.push_back(path);
            }
        }
    }
    if (!present.empty()) {
        SccGetLatest(present, nullptr);
    }

    platform::ComPtr<client::ISvnPathList> paths;
    if (!CallComponent([&] {
            paths = platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        })) {
        return false;
    }

    SetAsideFiles aside;
    std::vector<std::string> scheduled;
    std::vector<std::string> missing;
    for (const auto& [folder, names] : groups) {
        ForgetCachedFolder(folder);
        WriteStatusLine(infra::Tr("Removing files in: ") + folder);
        for (const std::string& name : names) {
            const std::string path = GroupFilePath(folder, name);
            switch (aside.Add(path)) {
                case SetAsideFiles::Outcome::Refused:
                    SetLastErrorText(infra::Tr("Cannot set the file aside for its removal: ") +
                                     path);
                    return false;
                case SetAsideFiles::Outcome::Missing:
                    // Still deleted: the IDE removed the file before asking.
                    missing.push_back(path);
                    break;
                case SetAsideFiles::Outcome::SetAside:
                    break;
            }
            scheduled.push_back(path);
        }
    }

    const auto forgetFolders = [&] {
        for (const auto& group : groups) {
            ForgetCachedFolder(group.first);
        }
    };
    const bool committed = CallComponent([&] {
        for (const std::string& path : scheduled) {
            paths->Add(path);
        }
        // Keeping local asks the client to leave the disk alone even where
        // nothing was set aside; force is not needed with the files aside.
        Require(client_.As<client::ISvnClientEx>())
            .DeleteKeepingLocal(paths.Get(), message, false, !deleteLocal);
        Require(client_).Commit(paths.Get(), message, false, false);
        paths->Clear();
    });
    if (!committed) {
        // A scheduled deletion left behind would go out with the next
        // check-in of the folder. The revert writes unmodified copies where
        // the files were; the set-aside files replace them, and a file that
        // was already gone is gone again.
        const std::string reason = LastErrorText();
        CallComponent([&] {
            paths->Clear();
            for (const std::string& path : scheduled) {
                paths->Add(path);
            }
            Require(client_).Revert(paths.Get(), false);
            paths->Clear();
        });
        for (const std::string& path : missing) {
            unlink(path.c_str());
        }
        aside.PutBack();
        forgetFolders();
        SetLastErrorText(reason);
        return false;
    }

    aside.Settle(deleteLocal);
    for (const auto& [folder, names] : groups) {
        UpdateCheckoutMarker(folder, names, false);
    }
    forgetFolders();
    return true;
}

}  // namespace harbrook::provider
