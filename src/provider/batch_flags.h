#pragma once

// The IDE's batch bracket (SccBeginBatch/SccEndBatch). Inside it an idle
// project keeps its session cache; the first operation after the bracket
// that finds the project idle drops the cache and clears the ended mark.
// Process-wide, off at load, safe from any thread; a process table, off
// again after the test driver's clean slate and the last provider's end.

namespace harbrook::provider {

// Sets the in-batch flag.
void BeginBatch();
// Clears the in-batch flag and sets the batch-ended mark.
void EndBatch();
bool InBatch();
bool BatchEnded();
void ClearBatchEnded();

}  // namespace harbrook::provider
