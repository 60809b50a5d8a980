#include "provider/batch_flags.h"

#include <atomic>

namespace harbrook::provider {
namespace {

constinit std::atomic<bool> inBatch{false};
constinit std::atomic<bool> batchEnded{false};

}  // namespace

void BeginBatch() {
    inBatch.store(true);
}

void EndBatch() {
    inBatch.store(false);
    batchEnded.store(true);
}

bool InBatch() {
    return inBatch.load();
}

bool BatchEnded() {
    return batchEnded.load();
}

void ClearBatchEnded() {
    batchEnded.store(false);
}

}  // namespace harbrook::provider
