#include "provider/pending_connection.h"

#include <mutex>

#include "infra/process_tables.h"
#include "platform/tick.h"
#include "provider/provider_lock.h"

namespace harbrook::provider {
namespace {

// Guarded by ProviderLock(). A process table: a binding's choice is for the
// providers that live, not for the next session.
class PendingConnection final : public infra::ProcessTable {
  public:
    bool present = false;
    uint32_t stamp = 0;
    AdvancedGetOptions options;

    void Clear() override {
        const std::lock_guard guard(ProviderLock());
        present = false;
        stamp = 0;
        options = {};
    }

  private:
    infra::ProcessTableRegistration registration_{*this};
};

// Built at load, as the session table is, so that registering it never takes
// the table list's lock under ProviderLock().
PendingConnection pending;

PendingConnection& Pending() {
    return pending;
}

}  // namespace

void StorePending(const AdvancedGetOptions& options, uint32_t now) {
    const std::lock_guard guard(ProviderLock());
    Pending().options = options;
    Pending().stamp = now;
    Pending().present = true;
}

void LoadPending(uint32_t now, bool& present, bool& stale, AdvancedGetOptions& options) {
    const std::lock_guard guard(ProviderLock());
    present = Pending().present;
    stale = present && platform::TickDiff(now, Pending().stamp) > kPendingConnectionStaleMs;
    if (present) {
        options = Pending().options;
    }
}

void TouchPending(uint32_t now) {
    const std::lock_guard guard(ProviderLock());
    if (Pending().present) {
        Pending().stamp = now;
    }
}

void ClearPending() {
    const std::lock_guard guard(ProviderLock());
    Pending().present = false;
}

}  // namespace harbrook::provider
