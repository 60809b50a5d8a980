#include "provider/pending_connection.h"

#include <mutex>

#include "platform/tick.h"
#include "provider/provider_lock.h"

namespace harbrook::provider {
namespace {

// Guarded by ProviderLock().
struct PendingConnection {
    bool present = false;
    uint32_t stamp = 0;
    AdvancedGetOptions options;
};

PendingConnection& Pending() {
    static PendingConnection pending;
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
