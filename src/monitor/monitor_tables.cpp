/*
 * Holds the removal table, the rename table and the set of paths being moved in one registered
 * process table, whose Clear empties all three under ProviderLock(). The reference getters leave
 * the locking to their callers, while the *Now functions hand back copies taken under the lock.
 * DropStaleEntries copies both tables, asks the disk about each entry without the lock, then takes
 * the lock once to erase what no longer stands.
 */
#include "monitor/monitor_tables.h"

#include <sys/stat.h>

#include <mutex>
#include <utility>
#include <vector>

#include "infra/process_tables.h"
#include "provider/provider_lock.h"

namespace harbrook::monitor {
namespace {

class MonitorTables final : public infra::ProcessTable {
  public:
    std::set<std::string> removed;
    std::map<std::string, std::string> renamed;
    std::set<std::string> ignored;

    // All three tables are emptied under one hold of ProviderLock(), the lock their users hold.
    void Clear() override {
        const std::lock_guard guard(provider::ProviderLock());
        removed.clear();
        renamed.clear();
        ignored.clear();
    }

  private:
    // Members are built in order, so the three tables exist before this registers the object.
    infra::ProcessTableRegistration registration_{*this};
};

// Built at load, as the providers' other tables are, so that registering
// never takes the table list's lock under ProviderLock().
MonitorTables tables;

bool Exists(const std::string& path) {
    struct stat info {};
    // lstat succeeds for a dangling symbolic link, so such a link counts as existing.
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::set<std::string>& RemoveTable() {
    return tables.removed;
}

std::map<std::string, std::string>& RenameTable() {
    return tables.renamed;
}

std::set<std::string>& MonitorIgnoreSet() {
    return tables.ignored;
}

std::set<std::string> RemovalsNow() {
    const std::lock_guard guard(provider::ProviderLock());
    return tables.removed;
}

std::map<std::string, std::string> RenamesNow() {
    const std::lock_guard guard(provider::ProviderLock());
    return tables.renamed;
}

std::set<std::string> IgnoredNow() {
    const std::lock_guard guard(provider::ProviderLock());
    return tables.ignored;
}

bool RemovalStands(const std::string& path) {
    return !Exists(path);
}

bool RenameStands(const std::string& oldPath, const std::string& newPath) {
    // Example: an editor saves a.txt by moving it to a.txt~ and writing a new a.txt; the pair
    // a.txt -> a.txt~ fails because a.txt exists again.
    return !Exists(oldPath) && Exists(newPath);
}

void DropStaleEntries() {
    const std::set<std::string> removed = RemovalsNow();
    const std::map<std::string, std::string> renamed = RenamesNow();
    std::vector<std::string> staleRemovals;
    for (const std::string& path : removed) {
        if (!RemovalStands(path)) {
            staleRemovals.push_back(path);
        }
    }
    std::vector<std::pair<std::string, std::string>> staleRenames;
    for (const auto& [oldPath, newPath] : renamed) {
        if (!RenameStands(oldPath, newPath)) {
            staleRenames.emplace_back(oldPath, newPath);
        }
    }
    // Only the names collected above are erased, so entries added while the lock was free are
    // kept.
    const std::lock_guard guard(provider::ProviderLock());
    for (const std::string& path : staleRemovals) {
        tables.removed.erase(path);
    }
    // Only the pair that was seen stale: the watch may have paired the old
    // path anew meanwhile.
    for (const auto& [oldPath, newPath] : staleRenames) {
        const auto found = tables.renamed.find(oldPath);
        if (found != tables.renamed.end() && found->second == newPath) {
            tables.renamed.erase(found);
        }
    }
}

}  // namespace harbrook::monitor
