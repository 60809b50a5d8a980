#pragma once

// The threads that watch open projects for files removed or renamed outside
// the IDE: one monitor per process and one watch per open project. They and
// their dialogs live in a layer above the provider, which installs them here
// (at library load; tests install them where they need them). Without them a
// project is opened unwatched.

#include <memory>
#include <string>

namespace harbrook::provider {

// A running watch of one project folder.
class ProjectWatch {
  public:
    ProjectWatch() = default;
    ProjectWatch(const ProjectWatch&) = delete;
    ProjectWatch& operator=(const ProjectWatch&) = delete;
    virtual ~ProjectWatch() = default;

    // Ends the watch and waits for its thread. Any thread but the watch's
    // own may call it, any number of times; call it with no lock held.
    virtual void Stop() = 0;
};

struct MonitoringHooks {
    // Starts the process-wide monitor when it is not running. Called with
    // ProviderLock() held: it must not wait for anything.
    void (*startMonitor)() = nullptr;
    // Stops the monitor and waits for it; called with no lock held when the
    // last provider goes.
    void (*stopMonitor)() = nullptr;
    // Starts watching the folder tree at `folder` and answers the running
    // watch (null when it cannot be made). Called with no lock held; the
    // watch sees every change made after it answers.
    std::shared_ptr<ProjectWatch> (*startWatch)(const std::string& folder) = nullptr;
};

// Process-wide; an empty set of hooks removes them.
void SetMonitoringHooks(const MonitoringHooks& hooks);

void StartRemoveRenameMonitor();
void StopRemoveRenameMonitor();
std::shared_ptr<ProjectWatch> StartProjectWatch(const std::string& folder);

}  // namespace harbrook::provider
