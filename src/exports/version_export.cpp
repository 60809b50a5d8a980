#include "harbrook/scc.h"
#include "infra/debug_log.h"

// Interface version 1.3: hosts refuse anything below 1.1 and use the
// extended capabilities only from 1.3 on.
extern "C" LONG SccGetVersion(void) {
    harbrook::infra::WriteDebugLog("SccGetVersion");
    return 0x00010003;
}
