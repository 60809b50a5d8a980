#include "monitor/change_pairing.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "infra/path_parts.h"
#include "monitor/monitor_tables.h"
#include "monitor/monitor_timing.h"
#include "platform/tick.h"
#include "provider/event_tables.h"
#include "provider/provider_lock.h"

namespace harbrook::monitor {
namespace {

using platform::ChangeKind;

bool HasComponent(const std::string& path, const std::string& name) {
    if (name.empty()) {
        return false;
    }
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, name) == 0 && end - start == name.size()) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

ChangePairing::ChangePairing(const std::string& folder, std::string adminFolderName)
    : folder_(infra::PathParts(folder).Full()), adminFolderName_(std::move(adminFolderName)) {}

// Judged on the path inside the project, so that a project folder whose own
// path happens to hold one of the markers is still watched.
bool ChangePairing::Ignored(const std::string& relative) const {
    return relative.find(".tmp") != std::string::npos ||
           relative.find("_temp_removed_by_svn") != std::string::npos ||
           HasComponent(relative, adminFolderName_);
}

void ChangePairing::Take(const platform::ChangeRecord& record, uint32_t now) {
    // Only the record right before a new name may be its old name; anything
    // else in between (even a record left out below) breaks the pair.
    const std::string renamedFrom = std::exchange(renamedFrom_, {});
    if (Ignored(record.path)) {
        return;
    }
    const std::string path = infra::PathParts(folder_ + "/" + record.path).Full();
    switch (record.kind) {
        case ChangeKind::Added:
        case ChangeKind::Removed:
            TakeAddedOrRemoved(record.kind, path, now);
            break;
        case ChangeKind::RenamedOldName: {
            const std::lock_guard guard(provider::ProviderLock());
            if (!MonitorIgnoreSet().contains(path) && provider::WatchedSet().contains(path)) {
                renamedFrom_ = path;
            }
            break;
        }
        case ChangeKind::RenamedNewName: {
            // Exactly: a rename that changes only letter case is a rename.
            if (renamedFrom.empty() || renamedFrom == path) {
                break;
            }
            const std::lock_guard guard(provider::ProviderLock());
            if (!MonitorIgnoreSet().contains(path)) {
                RenameTable()[renamedFrom] = path;
            }
            break;
        }
        case ChangeKind::Modified: {
            bool watched = false;
            {
                const std::lock_guard guard(provider::ProviderLock());
                watched = provider::WatchedSet().contains(path);
            }
            if (watched) {
                provider::QueuePendingEvent(path);
            }
            break;
        }
    }
}

void ChangePairing::TakeAddedOrRemoved(ChangeKind kind, const std::string& path, uint32_t now) {
    const std::lock_guard guard(provider::ProviderLock());
    if (kind == ChangeKind::Removed && !provider::WatchedSet().contains(path)) {
        return;
    }
    if (MonitorIgnoreSet().contains(path)) {
        return;
    }
    std::string name = infra::PathParts(path).Name();
    const auto found = recent_.find(name);
    if (found != recent_.end() && found->second.path != path && found->second.kind != kind) {
        // A copy into another folder followed by the deletion of the source
        // is a move. Deleting first and copying afterwards is not: the file
        // that came may be any file of that name.
        if (kind == ChangeKind::Removed) {
            RenameTable()[path] = found->second.path;
        }
        recent_.erase(found);
        return;
    }
    recent_[std::move(name)] = Recent{now, kind, path};
}

void ChangePairing::ForgetRename() {
    renamedFrom_.clear();
}

void ChangePairing::Expire(uint32_t now) {
    const uint32_t settleMs = CurrentMonitorTimings().settleMs;
    std::vector<std::string> removals;
    std::erase_if(recent_, [&](const auto& entry) {
        const Recent& recent = entry.second;
        if (platform::TickDiff(now, recent.time) <= settleMs) {
            return false;
        }
        if (recent.kind == ChangeKind::Removed) {
            removals.push_back(recent.path);
        }
        return true;
    });
    for (const std::string& path : removals) {
        // A file written back under its name after the settle time is no
        // removal either; the disk is asked without the lock.
        if (RemovalStands(path)) {
            const std::lock_guard guard(provider::ProviderLock());
            RemoveTable().insert(path);
        }
    }
}

uint32_t ChangePairing::WaitMs() const {
    return recent_.empty() ? platform::TreeWatcher::kInfinite : CurrentMonitorTimings().recheckMs;
}

}  // namespace harbrook::monitor
