#include "exports/log_flush_on_return.h"
#include "harbrook/scc.h"
#include "infra/debug_log.h"

// Interface version 1.3: hosts refuse anything below 1.1 and use the
// extended capabilities only from 1.3 on.
extern "C" LONG SccGetVersion(void) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    harbrook::infra::WriteDebugLog("SccGetVersion");
    return 0x00010003;
}
