/*
 * Brackets each export's work on a project's session record: EnterOperation creates or drops the
 * session cache and raises the nesting count, LeaveOperation lowers it, and both stamp the
 * last-use tick under ProviderLock().
 */
#include "provider/operation_bracket.h"

#include <memory>
#include <mutex>

#include "platform/tick.h"
#include "provider/batch_flags.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider {

bool EnterOperation(const std::string& url, uint32_t now) {
    const std::lock_guard guard(ProviderLock());
    CProjectSession* session = FindSession(url);
    if (session == nullptr) {
        return false;
    }
    // A record seen for the first time gets a fresh cache, so no idle check is needed.
    if (!session->cache) {
        session->cache = std::make_unique<CSessionCache>();
    } else if (session->nesting == 0 &&
               platform::TickDiff(now, session->lastUse) > kSessionIdleMs &&
               (!InBatch() || BatchEnded())) {
        ClearBatchEnded();
        session->cache->Clear();
    }
    ++session->nesting;
    session->lastUse = now;
    return true;
}

void LeaveOperation(const std::string& url, uint32_t now) {
    const std::lock_guard guard(ProviderLock());
    CProjectSession* session = FindSession(url);
    if (session == nullptr) {
        return;
    }
    --session->nesting;
    session->lastUse = now;
}

}  // namespace harbrook::provider
