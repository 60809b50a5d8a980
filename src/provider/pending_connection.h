#pragma once

// The connection chosen in the connect dialog, kept process-wide for the next
// project open. Each function takes ProviderLock(); `now` is a millisecond
// tick (platform::TickCount()). A process table: the test driver's clean
// slate and the last provider's end forget it.

#include <cstdint>

#include "provider/provider_types.h"

namespace harbrook::provider {

// A kept connection older than this asks the user whether it still applies.
inline constexpr uint32_t kPendingConnectionStaleMs = 30000;

void StorePending(const AdvancedGetOptions& options, uint32_t now);
// Without a kept connection `present` and `stale` are false and `options` is
// left as it is.
void LoadPending(uint32_t now, bool& present, bool& stale, AdvancedGetOptions& options);
void TouchPending(uint32_t now);
// Forgets the connection (its contents stay until the next store).
void ClearPending();

}  // namespace harbrook::provider
