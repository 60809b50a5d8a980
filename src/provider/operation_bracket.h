#pragma once

// The bracket every export puts around its work on a project's session
// record. A burst of IDE calls shares one session cache; the first operation
// that starts after the project has been idle for more than 1000 ms drops it,
// unless the IDE's batch bracket is open (the first idle start after the
// batch has ended drops it and clears the ended mark).
//
// Both take ProviderLock(); `now` is a millisecond tick
// (platform::TickCount()). Leave exactly the records that were entered: a
// project opened or switched inside the bracket must not unbalance the
// nesting of a record its start never counted.

#include <cstdint>
#include <string>

namespace harbrook::provider {

inline constexpr uint32_t kSessionIdleMs = 1000;

// False when `url` has no session record (nothing was entered).
bool EnterOperation(const std::string& url, uint32_t now);
void LeaveOperation(const std::string& url, uint32_t now);

}  // namespace harbrook::provider
