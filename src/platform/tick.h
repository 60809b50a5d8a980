#pragma once

#include <cstdint>

namespace harbrook::platform {

// Milliseconds from the monotonic clock, cut to 32 bits. Callers compare two
// ticks only through TickDiff, so the wrap after 49.7 days behaves as the
// unsigned subtraction they were written for.
uint32_t TickCount();

inline uint32_t TickDiff(uint32_t later, uint32_t earlier) {
    return later - earlier;
}

}  // namespace harbrook::platform
