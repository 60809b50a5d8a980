// File lists and the letter case of files: what a repository folder or a
// working-copy folder holds, as lists for the IDE and as the entry tree of
// the repository browser, and the spelling the working copy or the
// repository gives a file the IDE typed in another letter case.
//
// Paths handed back keep "/" between their parts (the IDE's paths are POSIX
// paths here); a sub-folder in a list ends with "/".
//
// ProviderLock() guards the session cache; it is never held across a client
// call, a working-copy question or a rename on disk.

#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "infra/path_parts.h"
#include "infra/startup.h"
#include "infra/texts.h"
#include "platform/files.h"
#include "provider/com_error_convention.h"
#include "provider/folder_status_cache.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider {
namespace {

// Where a file is parked for a moment while its name changes only in letter
// case (on a file system that ignores case, a direct rename does nothing).
constexpr char kTemporarySuffix[] = "_temp_removed_by_svn";

// Entries the IDE keeps for its own source-control bindings; never listed.
constexpr char kBindingFileMark[] = ".vsscc";

std::string Below(const std::string& folder, const std::string& name) {
    return (!folder.empty() && folder.back() == '/' ? folder : folder + "/") + name;
}

// Whether `other` names an entry on disk that is not `path` itself. On a
// file system that ignores letter case both spellings are one entry.
bool IsAnotherEntry(const std::string& other, const std::string& path) {
    struct stat otherInfo {};
    struct stat pathInfo {};
    if (lstat(other.c_str(), &otherInfo) != 0) {
        return false;
    }
    return lstat(path.c_str(), &pathInfo) != 0 || otherInfo.st_dev != pathInfo.st_dev ||
           otherInfo.st_ino != pathInfo.st_ino;
}

// Two renames, so that a change of letter case alone takes effect on a file
// system that ignores case. A failure is not reported: the caller's text is
// corrected all the same. Should the second step fail, the file gets its own
// name back rather than staying under the temporary one.
void RenameThroughTemporaryName(const std::string& path, const std::string& target) {
    const std::string parked = path + kTemporarySuffix;
    if (platform::MoveWithoutReplacing(path, parked) != 0) {
        return;
    }
    if (platform::MoveWithoutReplacing(parked, target) != 0) {
        platform::MoveWithoutReplacing(parked, path);
    }
}

// The entry tree of a listing: names relative to the listed folder, "/"
// between levels, folders ending with "/". Folder nodes are found by their
// relative name, so they are built as owned nodes first and copied into the
// tree's value form at the end.
class EntryTreeBuilder {
  public:
    void Add(std::string name) {
        const bool isFolder = !name.empty() && name.back() == '/';
        if (isFolder) {
            if (folders_.contains(name)) {
                return;
            }
            name.pop_back();
        }
        const size_t slash = name.find_last_of('/');
        auto node = std::make_unique<Node>();
        node->isFolder = isFolder;
        node->name = slash == std::string::npos ? name : name.substr(slash + 1);
        Node* placed = node.get();
        if (slash == std::string::npos) {
            top_.push_back(std::move(node));
        } else {
            FolderNode(name.substr(0, slash + 1)).children.push_back(std::move(node));
        }
        if (isFolder) {
            folders_.emplace(name + "/", placed);
        }
    }

    UrlEntryTree Take() const { return Copy(top_); }

  private:
    struct Node {
        bool isFolder = false;
        std::string name;
        std::vector<std::unique_ptr<Node>> children;
    };

    // The folder node of `path` ("a/b/"); a listing names a folder before its
    // content, but one that did not is made here.
    Node& FolderNode(const std::string& path) {
        if (const auto found = folders_.find(path); found != folders_.end()) {
            return *found->second;
        }
        Add(path);
        return *folders_.at(path);
    }

    static UrlEntryTree Copy(const std::vector<std::unique_ptr<Node>>& nodes) {
        UrlEntryTree tree;
        tree.reserve(nodes.size());
        for (const auto& node : nodes) {
            tree.push_back({node->isFolder, node->name, Copy(node->children)});
        }
        return tree;
    }

    std::vector<std::unique_ptr<Node>> top_;
    std::map<std::string, Node*> folders_;
};

// Every file of the tree at any depth, depth first in node order, below `base`.
void AppendFiles(const UrlEntryTree& tree, const std::string& base,
                 std::vector<std::string>& files) {
    for (const UrlEntryNode& node : tree) {
        if (node.isFolder) {
            AppendFiles(node.children, Below(base, node.name), files);
        } else {
            files.push_back(Below(base, node.name));
        }
    }
}

void CollectFrom(const std::filesystem::path& folder, const std::string& text,
                 std::set<std::string>& files, bool recursive) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (name == infra::AdminFolderName()) {
            continue;
        }
        std::error_code kindError;
        // A link is an entry of its own, never followed into a tree elsewhere.
        if (entries->is_directory(kindError) && !entries->is_symlink(kindError)) {
            if (recursive) {
                CollectFrom(entries->path(), Below(text, name), files, recursive);
            }
            continue;
        }
        files.insert(Below(text, name));
    }
}

}  // namespace

bool CNodreyCvs::LoadFolderEntryNames(const std::string& folder) {
    return LoadEntryNames(folder) == EntryNamesLoad::Loaded;
}

CNodreyCvs::EntryNamesLoad CNodreyCvs::LoadEntryNames(const std::string& folderPath) {
    const std::string folder = infra::PathParts(folderPath).Full();
    const auto stored = [&]() -> std::optional<bool> {
        const std::lock_guard guard(ProviderLock());
        const CSessionCache* cache = ActiveCache(projectUrl_);
        if (cache == nullptr) {
            return std::nullopt;
        }
        return cache->folderEntryNames.contains(folder);
    };
    if (const auto known = stored(); !known || *known) {
        return known ? EntryNamesLoad::Loaded : EntryNamesLoad::Unavailable;
    }
    std::string url;
    if (!CorrectPathCase(folder, false, false) || !GetURLForFolder(folder, url)) {
        return EntryNamesLoad::Unavailable;
    }
    // Another thread may have loaded it meanwhile.
    if (const auto known = stored(); !known || *known) {
        return known ? EntryNamesLoad::Loaded : EntryNamesLoad::Unavailable;
    }
    WriteStatusLine(infra::Tr("Fetching file list for: ") + folder);
    UrlEntryTree tree;
    if (!ListURLEntries(url, tree, false)) {
        return EntryNamesLoad::ListingFailed;
    }
    CSessionCache::NameTextMap names;
    for (const UrlEntryNode& node : tree) {
        const std::string name = node.isFolder ? node.name + "/" : node.name;
        // Of two names that differ only in letter case the first listed stays.
        names.try_emplace(name, name);
    }
    const std::lock_guard guard(ProviderLock());
    CSessionCache* cache = ActiveCache(projectUrl_);
    if (cache == nullptr) {
        return EntryNamesLoad::Unavailable;
    }
    cache->folderEntryNames.try_emplace(folder, std::move(names));
    return EntryNamesLoad::Loaded;
}

void CNodreyCvs::CorrectFileCase(std::string& path, bool force) {
    infra::PathParts parts(path);
    parts.CorrectCaseFromDisk();
    const std::string full = parts.Full();
    path = full;
    const std::string& folder = parts.Folder();

    std::optional<std::string> stored;
    infra::RefPtr<CFolderStatusCache> statusCache;
    {
        const std::lock_guard guard(ProviderLock());
        if (CSessionCache* cache = ActiveCache(projectUrl_)) {
            statusCache = cache->FolderStatus();
        }
    }
    if (statusCache && IsControlledFolder(folder)) {
        std::string name;
        if (statusCache->GetStoredName(full, name)) {
            stored = std::move(name);
        }
    }
    const bool exists = parts.Exists();
    if (!stored && (force || !exists)) {
        LoadFolderEntryNames(folder);
        const std::lock_guard guard(ProviderLock());
        if (const CSessionCache* cache = ActiveCache(projectUrl_)) {
            const auto names = cache->folderEntryNames.find(infra::PathParts(folder).Full());
            if (names != cache->folderEntryNames.end()) {
                if (const auto file = names->second.find(parts.Name());
                    file != names->second.end()) {
                    stored = file->second;
                } else if (const auto subFolder = names->second.find(parts.Name() + "/");
                           subFolder != names->second.end()) {
                    stored = subFolder->second.substr(0, subFolder->second.size() - 1);
                }
            }
        }
    }
    if (!stored) {
        return;
    }
    const std::string candidate = Below(folder, *stored);
    // On this file system two spellings can be two files: neither the
    // caller's text nor the disk may then trade one for the other.
    if (candidate == full || (exists && IsAnotherEntry(candidate, full))) {
        return;
    }
    path = candidate;
    if (exists) {
        RenameThroughTemporaryName(full, candidate);
    }
}

bool CNodreyCvs::ListFolderFiles(const std::string& folderPath, std::vector<std::string>& files,
                                 bool fetch, bool recursive) {
    if (!IsProjectsOnline(false, "")) {
        SetLastErrorText(infra::Tr("Not available offline"));
        return false;
    }
    const std::string folder = infra::PathParts(folderPath).Full();
    if (recursive) {
        std::string url;
        if (!CorrectPathCase(folder, false, false) || !GetURLForFolder(folder, url)) {
            return true;
        }
        WriteStatusLine(infra::Tr("Fetching file list for: ") + folder);
        UrlEntryTree tree;
        if (!ListURLEntries(url, tree, true)) {
            return false;
        }
        AppendFiles(tree, folder, files);
        return true;
    }
    if (fetch && LoadEntryNames(folder) == EntryNamesLoad::ListingFailed) {
        return false;
    }
    const std::lock_guard guard(ProviderLock());
    const CSessionCache* cache = ActiveCache(projectUrl_);
    if (cache == nullptr) {
        return true;
    }
    if (const auto names = cache->folderEntryNames.find(folder);
        names != cache->folderEntryNames.end()) {
        for (const auto& [key, name] : names->second) {
            if (name.find(kBindingFileMark) == std::string::npos) {
                files.push_back(Below(folder, name));
            }
        }
    }
    return true;
}

bool CNodreyCvs::ListURLEntries(const std::string& url, UrlEntryTree& tree, bool recursive) {
    std::string revision;
    GetDefaultRevision(revision);
    EntryTreeBuilder builder;
    const bool listed = CallComponent([&] {
        const auto names = Require(client_).List(url, revision, revision, recursive);
        for (int32_t i = 1; i <= Require(names).Count(); ++i) {
            builder.Add(names->Item(i));
        }
    });
    if (!listed) {
        return false;
    }
    tree = builder.Take();
    return true;
}

bool CNodreyCvs::PopulateDirList(const std::string& folderOrUrl, std::vector<std::string>& entries,
                                 bool recursive) {
    std::vector<std::string> names;
    const bool listed = CallComponent([&] {
        const auto list = Require(client_).List(folderOrUrl, "HEAD", "HEAD", recursive);
        for (int32_t i = 1; i <= Require(list).Count(); ++i) {
            names.push_back(list->Item(i));
        }
    });
    if (!listed) {
        return false;
    }
    entries.insert(entries.end(), names.begin(), names.end());
    return true;
}

void CNodreyCvs::CollectFolderFiles(const std::string& folder, std::set<std::string>& files,
                                    bool recursive) {
    const std::string base = infra::PathParts(folder).Full();
    CollectFrom(base, base, files, recursive);
}

}  // namespace harbrook::provider
