#pragma once

// Turns one project's change records into the monitor's tables: removals,
// renames in place, moves between folders (a copy followed by the deletion
// of the source), and status events for watched files written on disk.
// Knows nothing of where the records come from, so the rules can be driven
// with made-up records and times.

#include <cstdint>
#include <map>
#include <string>

#include "platform/tree_watcher.h"

namespace harbrook::monitor {

class ChangePairing {
  public:
    // `folder` is the watched project folder; records carry paths relative
    // to it. Paths with a component named `adminFolderName` are ignored.
    ChangePairing(const std::string& folder, std::string adminFolderName);

    // One record, in the order the watcher reported it; `now` in ticks.
    void Take(const platform::ChangeRecord& record, uint32_t now);

    // Records of a batch that was lost: a half-seen rename must not pair
    // with what comes next.
    void ForgetRename();

    // Additions and removals that waited longer than the settle time for a
    // partner count alone: a removal becomes an entry of RemoveTable when
    // the path is still missing, an addition is forgotten.
    void Expire(uint32_t now);

    // How long the watcher may wait for the next records: the recheck time
    // while records wait for a partner, else no limit.
    uint32_t WaitMs() const;

  private:
    struct Recent {
        uint32_t time;
        platform::ChangeKind kind;  // Added or Removed
        std::string path;
    };

    bool Ignored(const std::string& relative) const;
    void TakeAddedOrRemoved(platform::ChangeKind kind, const std::string& path, uint32_t now);

    std::string folder_;
    std::string adminFolderName_;
    // By file name (the last path component), as a move between folders
    // keeps the name.
    std::map<std::string, Recent> recent_;
    std::string renamedFrom_;
};

}  // namespace harbrook::monitor
