/*
 * Runs one TreeWatcher and one thread for each open project. Start arms the watcher before it
 * starts the thread. The thread hands each batch's records to a ChangePairing with one tick, then
 * lets waiting records expire. Stop ends the watcher and then joins the thread. Started watches
 * sit in a registry of weak pointers, so the library's unload can stop those still alive without
 * keeping any of them alive. The unload guard is a function-local static built at the first watch.
 */
#include "monitor/project_watch.h"

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "infra/debug_log.h"
#include "infra/path_parts.h"
#include "infra/startup.h"
#include "monitor/change_pairing.h"
#include "monitor/monitor_tables.h"
#include "platform/tick.h"
#include "platform/tree_watcher.h"
#include "provider/event_tables.h"
#include "provider/provider_lock.h"

namespace harbrook::monitor {
namespace {

class RunningWatch final : public provider::ProjectWatch {
  public:
    RunningWatch(const std::string& folder, const std::string& adminFolderName)
        : folder_(folder), adminFolderName_(adminFolderName), pairing_(folder, adminFolderName) {}

    ~RunningWatch() override { Stop(); }

    // The tree is watched before this answers, so no change made afterwards
    // is missed while the thread starts.
    bool Start() {
        // The administrative folder name is the one name the watcher leaves out. On failure no
        // thread exists, so Stop has nothing to join.
        if (!watcher_.Start(folder_, {adminFolderName_})) {
            return false;
        }
        thread_ = std::thread([this] { Run(); });
        return true;
    }

    void Stop() override {
        // The watcher is stopped first so Run's loop can end; joining_ keeps the destructor and an
        // unload-time Stop from joining the thread twice.
        watcher_.Stop();
        const std::lock_guard guard(joining_);
        if (thread_.joinable()) {
            thread_.join();
            infra::WriteDebugLog(
                infra::FormatDebugText("Project watch of %s stopped", folder_.c_str()).c_str());
        }
    }

  private:
    void Run() {
        while (!watcher_.Stopped()) {
            // The wait comes from the pairing, so records waiting for a partner are looked at
            // again even when no new change arrives.
            const platform::ChangeBatch batch = watcher_.Read(pairing_.WaitMs());
            if (batch.overflowed) {
                // Records were lost, so the pairing forgets its rename before this batch is taken.
                pairing_.ForgetRename();
                infra::WriteDebugLog(
                    infra::FormatDebugText("Project watch of %s lost changes (queue overflow)",
                                           folder_.c_str())
                        .c_str());
            }
            // Every record in a batch gets the same tick; expiry uses a fresh tick taken after
            // they are paired.
            const uint32_t now = platform::TickCount();
            for (const platform::ChangeRecord& record : batch.records) {
                pairing_.Take(record, now);
            }
            pairing_.Expire(platform::TickCount());
        }
    }

    const std::string folder_;
    const std::string adminFolderName_;
    platform::TreeWatcher watcher_;
    ChangePairing pairing_;  // used by the thread alone
    std::mutex joining_;
    std::thread thread_;
};

// Every watch started, so that the library's unload can end those its
// providers never stopped.
struct Registry {
    std::mutex mutex;
    std::vector<std::weak_ptr<RunningWatch>> watches;
};

Registry& Watches() {
    static Registry registry;
    return registry;
}

// Stops the watches when the library is unloaded with projects still open.
// Made at the first watch, after everything a watch's thread uses, so that
// it goes before them.
class UnloadStop {
  public:
    UnloadStop() = default;
    UnloadStop(const UnloadStop&) = delete;
    UnloadStop& operator=(const UnloadStop&) = delete;
    ~UnloadStop() { StopAllProjectWatches(); }
};

void StopWatchesAtUnload() {
    // The lambda runs once. Touching these statics first builds them before the guard, so they are
    // destroyed after it.
    static const UnloadStop stop = [] {
        provider::ProviderLock();
        provider::WatchedSet();
        RemoveTable();
        Watches();
        infra::WriteDebugLog("First project watch; the watches stop when the library unloads");
        return UnloadStop();
    }();
}

}  // namespace

std::shared_ptr<provider::ProjectWatch> StartProjectWatch(const std::string& folder) {
    // An empty folder gets no watch and leaves the unload guard unbuilt.
    if (folder.empty()) {
        return nullptr;
    }
    const std::string root = infra::PathParts(folder).Full();
    // The guard is made before the watch, so it exists before any watch thread runs.
    StopWatchesAtUnload();
    auto watch = std::make_shared<RunningWatch>(root, infra::AdminFolderName());
    if (!watch->Start()) {
        infra::WriteDebugLog(
            infra::FormatDebugText("Project folder %s cannot be watched", root.c_str()).c_str());
        return nullptr;
    }
    {
        Registry& registry = Watches();
        const std::lock_guard guard(registry.mutex);
        // Expired entries are pruned at each start, so the list keeps only watches that are still
        // alive.
        std::erase_if(registry.watches, [](const auto& known) { return known.expired(); });
        registry.watches.push_back(watch);
    }
    infra::WriteDebugLog(
        infra::FormatDebugText("Project watch of %s started", root.c_str()).c_str());
    return watch;
}

void StopAllProjectWatches() {
    std::vector<std::weak_ptr<RunningWatch>> watches;
    {
        Registry& registry = Watches();
        const std::lock_guard guard(registry.mutex);
        // The swap empties the registry, so Stop runs without the registry's mutex; a watch
        // started meanwhile is not in the copy.
        watches.swap(registry.watches);
    }
    for (const auto& known : watches) {
        // A watch already destroyed stopped itself in its destructor.
        if (const auto watch = known.lock()) {
            watch->Stop();
        }
    }
}

}  // namespace harbrook::monitor
