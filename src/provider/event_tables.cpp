/*
 * Keeps two process-wide path tables, the watched paths and the pending events, in one object
 * registered with the process table list, whose Clear empties both under ProviderLock().
 * WatchedPaths stores each path as a folder key mapped to a set of names, so lookups split at the
 * last slash and AtOrBelow tests whole folders before single paths.
 */
#include "provider/event_tables.h"

#include <mutex>
#include <utility>

#include "infra/path_parts.h"
#include "infra/process_tables.h"
#include "provider/folder_status_cache.h"
#include "provider/provider_lock.h"

namespace harbrook::provider {
namespace {

class EventTables final : public infra::ProcessTable {
  public:
    WatchedPaths watched;
    EventPathSet pending;

    void Clear() override {
        const std::lock_guard guard(ProviderLock());
        watched.clear();
        pending.clear();
    }

  private:
    infra::ProcessTableRegistration registration_{*this};
};

// Built at load, as the session table is, so that registering never takes
// the table list's lock under ProviderLock().
EventTables eventTables;

// A path as its folder's text and its name; "/" alone is an empty folder and name.
std::pair<std::string_view, std::string_view> SplitPath(std::string_view path) {
    // Example: "/work/a/b.txt" splits into "/work/a" and "b.txt"; a path with no slash has an
    // empty folder.
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return {std::string_view(), path};
    }
    return {path.substr(0, slash), path.substr(slash + 1)};
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    path += '/';
    path += name;
    return path;
}

}  // namespace

bool WatchedPaths::insert(std::string_view path) {
    const auto [folder, name] = SplitPath(path);
    auto found = folders_.find(folder);
    if (found == folders_.end()) {
        // A folder gets its key when its first name arrives; the key is copied into a string
        // because the map owns its keys.
        found = folders_.emplace(std::string(folder), Names()).first;
    }
    // False when the name was already in that folder, so a duplicate insert changes nothing.
    return found->second.emplace(name).second;
}

bool WatchedPaths::contains(std::string_view path) const {
    const auto [folder, name] = SplitPath(path);
    const auto found = folders_.find(folder);
    return found != folders_.end() && found->second.contains(name);
}

bool WatchedPaths::erase(std::string_view path) {
    const auto [folder, name] = SplitPath(path);
    const auto found = folders_.find(folder);
    if (found == folders_.end()) {
        return false;
    }
    const auto item = found->second.find(name);
    if (item == found->second.end()) {
        return false;
    }
    found->second.erase(item);
    // An emptied folder is removed, so folders_ holds only folders with names and AtOrBelow never
    // visits empty ones.
    if (found->second.empty()) {
        folders_.erase(found);
    }
    return true;
}

std::vector<std::string> WatchedPaths::AtOrBelow(std::string_view top) const {
    std::vector<std::string> paths;
    for (const auto& [folder, names] : folders_) {
        // When the folder lies at or below top, all its names do too; otherwise each joined path
        // is tested, which catches top itself being a watched item.
        const bool inside = IsSameOrBelowFolder(folder, top);
        for (const std::string& name : names) {
            std::string path = JoinPath(folder, name);
            if (inside || IsSameOrBelowFolder(path, top)) {
                paths.push_back(std::move(path));
            }
        }
    }
    return paths;
}

WatchedPaths& WatchedSet() {
    return eventTables.watched;
}

EventPathSet& PendingEvents() {
    return eventTables.pending;
}

void QueuePendingEvent(const std::string& path) {
    // The key is built before the lock is taken, so the locked part is only the insert.
    std::string key = infra::PathParts(path).Full();
    const std::lock_guard guard(ProviderLock());
    eventTables.pending.insert(std::move(key));
}

}  // namespace harbrook::provider
