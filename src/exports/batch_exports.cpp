// The IDE's batch bracket: inside it the projects keep their per-burst
// caches however long the IDE pauses between calls.

#include "harbrook/scc.h"
#include "provider/batch_flags.h"

extern "C" SCCRTN SccBeginBatch(void) {
    harbrook::provider::BeginBatch();
    return SCC_OK;
}

extern "C" SCCRTN SccEndBatch(void) {
    harbrook::provider::EndBatch();
    return SCC_OK;
}
