// Folder control: an ordinary local folder (usually holding the project's
// files already) becomes a working-copy folder of a repository folder
// without its files being touched, and every folder between the project's
// folder and a requested folder gets the same, in the repository's spelling.

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "infra/caller_marks.h"
#include "infra/debug_log.h"
#include "infra/path_parts.h"
#include "infra/startup.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "platform/text_case.h"
#include "provider/client/client_ids.h"
#include "provider/com_error_convention.h"
#include "provider/connect_chooser.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "provider/operation_abort.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider {
namespace {

void Log(const std::string& line) {
    infra::WriteDebugLog(line.c_str());
}

platform::ComPtr<client::ISvnWorkingCopy> WorkingCopyOf(
    const platform::ComPtr<client::ISvnClient>& client) {
    Require(client);
    auto workingCopy = client.As<client::ISvnWorkingCopy>();
    if (!workingCopy) {
        throw platform::ComError(platform::E_NOINTERFACE);
    }
    return workingCopy;
}

bool ExistsOnDisk(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// An administrative folder a folder already has (another binding, or one
// left over) must make room for the new one; it is put aside beside it
// until the new binding is in place, and goes back when the binding fails.
class ParkedAdminFolder {
  public:
    explicit ParkedAdminFolder(const std::string& folder)
        : admin_(folder + "/" + infra::AdminFolderName()) {
        if (!ExistsOnDisk(admin_)) {
            return;
        }
        std::string place = folder + "/.harbrook-parked-XXXXXX";
        if (mkdtemp(place.data()) == nullptr) {
            return;
        }
        const std::string parked = place + "/" + infra::AdminFolderName();
        if (rename(admin_.c_str(), parked.c_str()) != 0) {
            infra::PathParts(place).Delete();
            return;
        }
        place_ = std::move(place);
    }
    ~ParkedAdminFolder() {
        if (place_.empty()) {
            return;
        }
        if (!kept_) {
            // What a failed join left in its place is of no use.
            infra::PathParts(admin_).Delete();
            const std::string parked = place_ + "/" + infra::AdminFolderName();
            if (rename(parked.c_str(), admin_.c_str()) != 0) {
                // The earlier binding is all the user has left: it stays
                // parked rather than going with the parking place.
                Log(infra::FormatDebugText(
                    "MakeFolderControlled: the earlier administrative folder stays in %s",
                    parked.c_str()));
                return;
            }
        }
        infra::PathParts(place_).Delete();
    }
    ParkedAdminFolder(const ParkedAdminFolder&) = delete;
    ParkedAdminFolder& operator=(const ParkedAdminFolder&) = delete;

    // The new binding is in place: the old one goes for good.
    void Replaced() { kept_ = true; }

  private:
    std::string admin_;
    std::string place_;  // empty: nothing was parked
    bool kept_ = false;
};

// Client failures that say a folder is no working-copy folder (its
// administrative folder, if any, is a left-over): "not a working copy" and
// "path not found".
constexpr platform::HResult kNotAWorkingCopy = client::SvnErrorCode(155007);
constexpr platform::HResult kNotInAWorkingCopy = client::SvnErrorCode(155010);

// Whether the administrative folder in `folder` may be parked and, after a
// join, dropped: when the client reads it (another binding) or says the
// folder is no working copy. Any other answer (a locked or unreadable
// database, a format the client would first have to upgrade) may hide
// scheduled changes: the failure is reported and the folder left alone. A
// client of its own asks, so that the working-copy context of the joining
// client never holds the database that is about to be parked.
bool EarlierBindingMayGo(const std::string& folder) {
    try {
        const auto object = platform::CreateComponent<platform::IUnknown>(client::kSvnClientClass);
        WorkingCopyOf(object.As<client::ISvnClient>())->GetURL(folder);
        return true;
    } catch (const platform::ComError& error) {
        if (error.Code() == kNotAWorkingCopy || error.Code() == kNotInAWorkingCopy) {
            return true;
        }
        return ReportComError(error.Code(), error.Description());
    } catch (const std::bad_alloc&) {
        return ReportComError(platform::E_OUTOFMEMORY, {});
    }
}

// The one folder in `folder` whose name is `name` but for letter case; none
// when `name` itself is there or more than one such folder is.
std::optional<std::string> OnlyOtherSpelling(const std::string& folder, const std::string& name) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string candidate = entry->d_name;
        if (candidate == name) {
            return std::nullopt;
        }
        struct stat info {};
        if (!platform::EqualsIgnoringCase(candidate, name) ||
            lstat((folder + "/" + candidate).c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            continue;
        }
        if (found) {
            return std::nullopt;
        }
        found = candidate;
    }
    return found;
}

// The folder names of a path, whichever separators it has, empty ones left out.
std::vector<std::string> PathComponents(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (end > start) {
            parts.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

// A path split at its last "/": the root has no name.
struct FolderLevel {
    std::string parent;
    std::string name;
};
FolderLevel SplitLevel(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {"", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// `folder` renamed on disk to the repository's spelling of its name, when
// the two differ in letter case only and nothing has that spelling yet (a
// folder not on disk yet only changes its spelling). A
// folder that kept another spelling would become a working copy of its own
// instead of joining its parent's, and commits of the parent would pass
// over it.
std::string InRepositorySpelling(const std::string& folder, const std::string& repositoryName) {
    const FolderLevel level = SplitLevel(folder);
    if (level.name == repositoryName || !platform::EqualsIgnoringCase(level.name, repositoryName)) {
        return folder;
    }
    const std::string renamed = JoinPath(level.parent, repositoryName);
    if (!ExistsOnDisk(folder)) {
        return renamed;
    }
    if (ExistsOnDisk(renamed) || rename(folder.c_str(), renamed.c_str()) != 0) {
        return folder;
    }
    return renamed;
}

}  // namespace

bool CNodreyCvs::MakeFolderControlled(const std::string& url, const std::string& folderPath) {
    Log(infra::FormatDebugText("Started MakeFolderControlled ( %s, %s)", url.c_str(),
                               folderPath.c_str()));
    const std::string normal = NormalizeURL(url);
    Log("MFC_1");
    const infra::PathParts parts(folderPath);
    const std::string folder = parts.Full();
    Log("MFC_2");
    if (ExistsOnDisk(folder + "/" + infra::AdminFolderName()) && !EarlierBindingMayGo(folder)) {
        return false;
    }
    ParkedAdminFolder earlierBinding(folder);
    Log("MFC_3");
    if (!parts.CreateFolders()) {
        SetLastErrorText(infra::Tr("Cannot create local directory:") + folderPath);
        return false;
    }
    Log("MFC_4");
    std::string revision;
    if (!GetDefaultRevision(revision)) {
        return false;
    }
    Log("MFC_5");
    // Straight into the folder: its files stay, and the working copy records
    // them as they are (a folder inside its parent's working copy at the
    // parent's URL joins that working copy).
    const bool checkedOut = CallComponent([&] {
        const auto paths =
            platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        paths->Add(normal);
        paths->Add(folder);
        Require(client_).Checkout(paths.Get(), revision, revision, false, false);
    });
    if (!checkedOut) {
        return false;
    }
    earlierBinding.Replaced();
    {
        // What this burst read of the folder, and of its parent, which
        // listed it as unversioned, is no longer true.
        const std::lock_guard guard(ProviderLock());
        if (CSessionCache* cache = ActiveCache(projectUrl_)) {
            cache->ForgetFolder(folder);
            cache->ForgetFolder(parts.Folder().empty() ? "/" : parts.Folder());
        }
    }
    if (!IsControlledFolder(folder)) {
        SetLastErrorText(infra::Tr("Cannot create local directory:") + folderPath);
        return false;
    }

    const std::string parent = parts.Folder().empty() ? "/" : parts.Folder();
    std::string folderUrl;
    std::string parentUrl;
    if (GetURLForFolder(folder, folderUrl) && GetURLForFolder(parent, parentUrl) &&
        folderUrl.starts_with(parentUrl)) {
        if (infra::CurrentCallerMarks().access && folderUrl.size() == parentUrl.size()) {
            // That host keeps the project folder at its parent's own URL:
            // the parent stops being a working copy of its own.
            infra::PathParts(parent + "/" + infra::AdminFolderName()).Delete();
        } else if (!CallComponent([&] { WorkingCopyOf(client_)->RegisterFolder(folder); })) {
            // The folder is joined all the same; only its place in the
            // parent's working copy is missing.
            Log(infra::FormatDebugText("MakeFolderControlled: %s not registered, going on",
                                       folder.c_str()));
        }
    }

    LoadFolderEntryNames(folder);
    std::vector<std::string> subFolders;
    {
        const std::lock_guard guard(ProviderLock());
        if (const CSessionCache* cache = ActiveCache(projectUrl_)) {
            if (const auto names = cache->folderEntryNames.find(folder);
                names != cache->folderEntryNames.end()) {
                for (const auto& [key, stored] : names->second) {
                    if (stored.ends_with('/')) {
                        subFolders.push_back(stored.substr(0, stored.size() - 1));
                    }
                }
            }
        }
    }
    for (auto name = subFolders.rbegin(); name != subFolders.rend(); ++name) {
        const std::string subFolder = JoinPath(folder, *name);
        // The user's folder under another spelling would stay beside the
        // repository's as a stranger: with one such folder it takes the
        // repository's spelling first; of several none is chosen.
        if (!ExistsOnDisk(subFolder)) {
            if (const auto other = OnlyOtherSpelling(folder, *name)) {
                InRepositorySpelling(JoinPath(folder, *other), *name);
            }
        }
        // The folder itself is joined: a sub-folder that cannot join stays
        // as it was, and the others still come.
        if (!CallComponent([&] { WorkingCopyOf(client_)->RegisterFolder(subFolder); })) {
            Log(infra::FormatDebugText("MakeFolderControlled: %s not registered, going on",
                                       subFolder.c_str()));
        }
    }

    {
        const std::lock_guard guard(ProviderLock());
        if (CSessionCache* cache = ActiveCache(projectUrl_)) {
            cache->SetPathFlags(folder, kPathControlled, kPathNotControlled);
        }
    }
    Log(infra::FormatDebugText("Finished MakeFolderControlled ( %s, %s) --> Ok", url.c_str(),
                               folderPath.c_str()));
    return true;
}

bool CNodreyCvs::EnsureFolderControlled(const std::string& folderPath, bool create,
                                        std::string& reachedUrl) {
    if (IsControlledFolder(folderPath)) {
        return true;
    }
    std::string projectPath;
    GetProjectPath(projectPath);
    const std::vector<std::string> projectParts = PathComponents(projectPath);
    const std::vector<std::string> folderParts = PathComponents(folderPath);
    size_t common = 0;
    while (common < projectParts.size() && common < folderParts.size() &&
           platform::EqualsIgnoringCase(projectParts[common], folderParts[common])) {
        ++common;
    }
    if (common == 0) {
        AbortOperation();
    }

    // The project's folder sits at its URL: the common folder's URL is as
    // many levels above it as the common folder is above the project's.
    std::string parentUrl;
    if (!GetURLForFolder(projectPath, parentUrl)) {
        AbortOperation();
    }
    std::string name;
    for (size_t level = common; level <= projectParts.size(); ++level) {
        const size_t slash = parentUrl.rfind('/');
        if (slash == std::string::npos) {
            AbortOperation();
        }
        name = parentUrl.substr(slash + 1);
        parentUrl.erase(slash);
    }

    std::string current;
    for (size_t level = 0; level < common; ++level) {
        current += "/" + folderParts[level];
    }
    for (size_t level = common;; ++level) {
        reachedUrl = parentUrl;
        if (!IsControlledFolder(current)) {
            std::string found;
            if (CheckURL(parentUrl + "/" + name, &found)) {
                if (level > common) {
                    CorrectFileCase(current, true);
                    current = InRepositorySpelling(current, SplitLevel(found).name);
                }
                if (!MakeFolderControlled(found, current)) {
                    AbortOperation();
                }
            } else if (!create || !CreateModule(parentUrl, name) ||
                       !MakeFolderControlled(parentUrl + "/" + name, current)) {
                AbortOperation();
            }
        }
        if (level == folderParts.size()) {
            return true;
        }
        if (!GetURLForFolder(current, parentUrl)) {
            AbortOperation();
        }
        name = folderParts[level];
        current += "/" + name;
    }
}

bool CNodreyCvs::CorrectPathCase(const std::string& path, bool create, bool interactive) {
    const std::string key = infra::PathParts(path).Full();
    {
        const std::lock_guard guard(ProviderLock());
        if (const CSessionCache* cache = ActiveCache(projectUrl_)) {
            if (cache->HasPathFlags(key, kPathControlled)) {
                return true;
            }
            if (!create && !interactive &&
                cache->HasPathFlags(key, kPathNotControlled | kPathCaseFailed)) {
                return false;
            }
        }
    }
    bool controlled = false;
    std::string reachedUrl;
    try {
        controlled = EnsureFolderControlled(path, create, reachedUrl);
    } catch (const OperationAbort&) {
        controlled = interactive && CorrectPathCaseFallback(path, reachedUrl);
    }
    const std::lock_guard guard(ProviderLock());
    if (CSessionCache* cache = ActiveCache(projectUrl_)) {
        if (controlled) {
            cache->SetPathFlags(key, 0, kPathCaseFailed);
        } else {
            cache->SetPathFlags(key, kPathCaseFailed, 0);
        }
    }
    return controlled;
}

bool CNodreyCvs::CorrectPathCaseFallback(const std::string& folderPath,
                                         const std::string& reachedUrl) {
    const std::string folder = infra::PathParts(folderPath).Full();

    // The nearest working-copy folder above whose externals cover the folder.
    std::string relative;
    std::string definer = folder;
    std::optional<ExternalsEntry> entry;
    std::string remainder;
    for (;;) {
        const FolderLevel level = SplitLevel(definer);
        if (level.name.empty()) {
            break;
        }
        relative = relative.empty() ? level.name : level.name + "/" + relative;
        definer = level.parent;
        if (!IsControlledFolder(definer)) {
            continue;
        }
        std::vector<ExternalsEntry> entries;
        if (!GetExternals(definer, entries)) {
            break;
        }
        if (const auto match = MatchExternalsEntry(entries, relative)) {
            entry = entries[match->index];
            remainder = match->remainder;
            break;
        }
    }
    if (!entry) {
        // Nothing defines the folder: the user chooses its repository folder,
        // starting where the walk gave up.
        ConnectChoice choice;
        choice.url = reachedUrl;
        choice.localPath = folder;
        ui::Hwnd parent = 0;
        GetParentWindow(parent);
        if (!ChooseConnection(*this, parent, choice)) {
            SetLastErrorText(infra::Tr("Operation canceled by user"));
            return false;
        }
        return MakeFolderControlled(choice.url + "/" + choice.module, folder);
    }

    const std::string corrected = JoinPath(definer, entry->folder + remainder);
    Log(infra::FormatDebugText("_CorrectPathCase: renaming '%s' to '%s', stop at '%s'",
                               folder.c_str(), corrected.c_str(), definer.c_str()));
    // The definition spells the folders; only their letter case can differ.
    std::string from = folder;
    std::string to = corrected;
    while (from != definer) {
        const FolderLevel fromLevel = SplitLevel(from);
        const FolderLevel toLevel = SplitLevel(to);
        if (fromLevel.name.empty() || toLevel.name.empty()) {
            break;
        }
        if (fromLevel.name != toLevel.name) {
            const std::string renamed = JoinPath(fromLevel.parent, toLevel.name);
            // A rename never replaces what is there (a failure is not reported).
            if (!ExistsOnDisk(renamed)) {
                rename(from.c_str(), renamed.c_str());
            }
        }
        from = fromLevel.parent;
        to = toLevel.parent;
    }

    std::string remembered;
    GetDefaultRevision(remembered);
    SetDefaultRevision(entry->revision);
    const bool controlled = MakeFolderControlled(entry->url + remainder, corrected);
    SetDefaultRevision(remembered);
    return controlled;
}

}  // namespace harbrook::provider
