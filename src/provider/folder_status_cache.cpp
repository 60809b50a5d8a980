/*
 * Records, per working-copy folder, the names the client lists with whether each is versioned, and
 * answers which stored spelling a path's last component has. GetStoredName first looks in the
 * records under lock_; on a miss it takes loadLock_, checks again, and reads the folder through
 * the cache's own client with lock_ released. Load creates that client on demand and skips folders
 * that are not working-copy folders. The Forget methods drop records and count up forgets_, so
 * that a read overlapping a forget is answered but not kept.
 */
#include "provider/folder_status_cache.h"

#include <cassert>
#include <map>
#include <new>
#include <optional>
#include <utility>

#include "infra/debug_log.h"
#include "infra/path_parts.h"
#include "infra/startup.h"
#include "infra/texts.h"
#include "platform/com_error.h"
#include "platform/com_factory.h"
#include "platform/text_case.h"
#include "provider/client/client_ids.h"
#include "provider/com_error_convention.h"
#include "provider/last_error.h"
#include "provider/provider_lock.h"
#include "provider/wc_layout.h"

namespace harbrook::provider {
namespace {

// The last component of a path the client listed ("/" between levels).
std::string LastComponent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // A path with no slash is its own last component.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// "C:/a" is the same as or below "C:/a" and "C:/A/b", but "C:/ab" is not below it.
bool IsSameOrBelowFolder(std::string_view path, std::string_view folder) {
    if (path.size() < folder.size() ||
        !platform::EqualsIgnoringCase(path.substr(0, folder.size()), folder)) {
        return false;
    }
    // "/" itself ends with the separator every path below it continues with.
    return path.size() == folder.size() || folder.ends_with('/') || path[folder.size()] == '/';
}

bool CFolderStatusCache::GetStoredName(const std::string& path, std::string& name) {
    // The first question about a folder calls the client.
    assert(!ProviderLock().HeldByCurrentThread());
    const infra::PathParts parts(path);
    // The folder is normalised again so that its key has the same form Forget and ForgetTree erase
    // by.
    const std::string folder = infra::PathParts(parts.Folder()).Full();

    const auto best = [&](const Names& names) -> std::optional<std::string> {
        // Rank 0 is a versioned exact name, 3 an unversioned other spelling.
        const std::string* found = nullptr;
        int foundRank = 4;
        // The case-insensitive compare makes the range hold every spelling of the name; a multimap
        // keeps equal keys in insertion order, and the strict "<" below keeps the first listed
        // among equal ranks.
        const auto [first, last] = names.equal_range(parts.Name());
        for (auto entry = first; entry != last; ++entry) {
            // A versioned other spelling ranks 1 and an unversioned exact name 2, so being
            // versioned outweighs an exact match.
            const int rank = (entry->second ? 0 : 2) + (entry->first == parts.Name() ? 0 : 1);
            if (rank < foundRank) {
                found = &entry->first;
                foundRank = rank;
            }
        }
        return found != nullptr ? std::optional<std::string>(*found) : std::nullopt;
    };
    const auto answer = [&](const std::optional<std::string>& stored) {
        if (stored) {
            name = *stored;
        }
        return stored.has_value();
    };

    {
        const std::lock_guard guard(lock_);
        if (const auto known = folders_.find(folder); known != folders_.end()) {
            return answer(best(known->second));
        }
    }
    // Loads are serialised; lock_ is not held here, so questions about folders already read are
    // answered while a client call runs.
    const std::lock_guard loading(loadLock_);
    uint64_t forgetsBefore = 0;
    {
        // Another thread may have read the folder while this one waited.
        const std::lock_guard guard(lock_);
        if (const auto known = folders_.find(folder); known != folders_.end()) {
            return answer(best(known->second));
        }
        // The forget count is taken before the read, to tell afterwards whether a forget happened
        // during it.
        forgetsBefore = forgets_;
    }
    Names names;
    // A failed read stores nothing, so the next question about the folder reads it again.
    if (!Load(folder, names)) {
        return false;
    }
    const std::optional<std::string> stored = best(names);
    const std::lock_guard guard(lock_);
    // Read before a command changed the folder and forgot it: not kept.
    if (forgets_ == forgetsBefore) {
        folders_.try_emplace(folder, std::move(names));
    }
    return answer(stored);
}

bool CFolderStatusCache::Load(const std::string& folder, Names& names) {
    // Returning true with no names stores the folder empty, so every name in it is answered false
    // until the folder is forgotten.
    if (!EnsureClient()) {
        // Kept empty until the folder is forgotten.
        SetLastErrorText(infra::Tr("Cannot create SVNClient"));
        return true;
    }
    return CallComponent([&] {
        const CWcLayout layout(client_.As<client::ISvnWorkingCopy>(), infra::AdminFolderName());
        // A folder outside a working copy is stored with no names as well.
        if (!layout.IsWorkingCopyFolder(folder)) {
            return;
        }
        const auto result = client_->Status(folder, false, "HEAD", true, false, false, false);
        const std::string folderPrefix = folder + "/";
        // The result's items are numbered from 1 to Count() inclusive.
        for (int32_t i = 1; i <= Require(result).Count(); ++i) {
            const auto entry = result->Item(i);
            const std::string entryPath = Require(entry).Path();
            // The folder itself is listed too; its name is not one of its entries.
            if (entryPath.size() <= folderPrefix.size()) {
                continue;
            }
            names.emplace(LastComponent(entryPath), entry->IsVersioned());
        }
    });
}

bool CFolderStatusCache::EnsureClient() {
    // A client that was made is kept; a failed creation leaves client_ empty, so the next load
    // tries again.
    if (client_) {
        return true;
    }
    try {
        const auto object = platform::CreateComponent<platform::IUnknown>(client::kSvnClientClass);
        client_ = object.As<client::ISvnClient>();
    } catch (const platform::ComError& error) {
        infra::WriteDebugLog(
            ("CFolderStatusCache: client not created: " + std::string(error.what())).c_str());
    } catch (const std::bad_alloc&) {
    }
    return static_cast<bool>(client_);
}

void CFolderStatusCache::Forget(const std::string& folder) {
    const std::lock_guard guard(lock_);
    folders_.erase(infra::PathParts(folder).Full());
    // The count goes up even when nothing was erased, so any read in progress is not kept.
    ++forgets_;
}

void CFolderStatusCache::ForgetTree(const std::string& folder) {
    const std::string top = infra::PathParts(folder).Full();
    const std::lock_guard guard(lock_);
    std::erase_if(folders_,
                  [&](const auto& entry) { return IsSameOrBelowFolder(entry.first, top); });
    ++forgets_;
}

void CFolderStatusCache::ForgetAll() {
    const std::lock_guard guard(lock_);
    folders_.clear();
    ++forgets_;
}

bool CFolderStatusCache::QueryFeature(uint32_t, void** out) {
    // No feature is offered; a given out pointer is set to null first.
    if (out != nullptr) {
        *out = nullptr;
    }
    return false;
}

infra::RefPtr<CFolderStatusCache> MakeFolderStatusCache() {
    return infra::RefPtr<CFolderStatusCache>(new infra::CRefCounted<CFolderStatusCache>());
}

}  // namespace harbrook::provider
