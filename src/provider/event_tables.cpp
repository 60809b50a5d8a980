#include "provider/event_tables.h"

#include <mutex>
#include <utility>

#include "infra/path_parts.h"
#include "infra/process_tables.h"
#include "provider/provider_lock.h"

namespace harbrook::provider {
namespace {

class EventTables final : public infra::ProcessTable {
  public:
    EventPathSet watched;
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

}  // namespace

EventPathSet& WatchedSet() {
    return eventTables.watched;
}

EventPathSet& PendingEvents() {
    return eventTables.pending;
}

void QueuePendingEvent(const std::string& path) {
    std::string key = infra::PathParts(path).Full();
    const std::lock_guard guard(ProviderLock());
    eventTables.pending.insert(std::move(key));
}

}  // namespace harbrook::provider
