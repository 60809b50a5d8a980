#pragma once

// The status-event tables of the process. The IDE learns that a file's
// status changed by asking for events; the provider queues one for every
// watched file that changed on disk. A file is watched once its status was
// reported to the IDE as something other than 0: the file itself, its
// folder and the working-copy folders above that.
//
// Both tables hold paths in their PathParts full form, ordered, ignoring
// letter case. Both are the providers' process tables (emptied by the last
// provider's end and by the test driver's clean slate) guarded by
// ProviderLock(): hold it while using a reference from here.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_case.h"

namespace harbrook::provider {

using EventPathSet = std::set<std::string, platform::LessIgnoringCase>;

// A set of paths that holds each folder's text once and each name under it:
// a status burst over a big tree watches every file it reports.
class WatchedPaths {
  public:
    // True when the path was not in the set.
    bool insert(std::string_view path);
    bool contains(std::string_view path) const;
    // True when the path was in the set.
    bool erase(std::string_view path);
    bool empty() const { return folders_.empty(); }
    void clear() { folders_.clear(); }
    // The paths in the set that are `folder` or lie below it (whole components).
    std::vector<std::string> AtOrBelow(std::string_view folder) const;

  private:
    using Names = std::set<std::string, platform::LessIgnoringCase>;
    std::map<std::string, Names, platform::LessIgnoringCase> folders_;
};

// The watched files and folders.
WatchedPaths& WatchedSet();

// Files with a status event waiting for the IDE.
EventPathSet& PendingEvents();

// Queues a status event for the file at `path` (any path form). Takes
// ProviderLock() itself, so the thread that watches the disk can call it.
void QueuePendingEvent(const std::string& path);

}  // namespace harbrook::provider
