// The IDE's batch bracket: inside it the projects keep their per-burst
// caches however long the IDE pauses between calls.

#include "exports/log_flush_on_return.h"
#include "harbrook/scc.h"
#include "provider/batch_flags.h"

extern "C" SCCRTN SccBeginBatch(void) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    harbrook::provider::BeginBatch();
    return SCC_OK;
}

extern "C" SCCRTN SccEndBatch(void) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    harbrook::provider::EndBatch();
    return SCC_OK;
}
