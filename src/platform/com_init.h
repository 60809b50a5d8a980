#pragma once

#include "platform/hresult.h"

namespace harbrook::platform {

// Per-thread initialisation count. Nothing here needs the initialisation; the
// count is kept so that every export can be checked to balance it.
HResult ComInitialize();  // S_OK the first time on a thread, S_FALSE when already
void ComUninitialize();
int ComInitCount();  // of the calling thread

class ComInitScope {
  public:
    ComInitScope() { ComInitialize(); }
    ~ComInitScope() { ComUninitialize(); }
    ComInitScope(const ComInitScope&) = delete;
    ComInitScope& operator=(const ComInitScope&) = delete;
};

}  // namespace harbrook::platform
