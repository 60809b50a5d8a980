#include "platform/com_init.h"

namespace harbrook::platform {

namespace {
thread_local int initCount = 0;
}

HResult ComInitialize() {
    return initCount++ == 0 ? S_OK : S_FALSE;
}

void ComUninitialize() {
    // An unbalanced uninitialise is the caller's bug; it must not drive the
    // count negative and hide the next imbalance.
    if (initCount > 0) --initCount;
}

int ComInitCount() {
    return initCount;
}

}  // namespace harbrook::platform
