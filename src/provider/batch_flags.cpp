#include "provider/batch_flags.h"

#include <atomic>

#include "infra/process_tables.h"

namespace harbrook::provider {
namespace {

// A process table: a bracket the IDE left open ends with the last provider
// and with the test driver's clean slate.
class BatchFlags final : public infra::ProcessTable {
  public:
    std::atomic<bool> inBatch{false};
    std::atomic<bool> batchEnded{false};

    void Clear() override {
        inBatch.store(false);
        batchEnded.store(false);
    }

  private:
    infra::ProcessTableRegistration registration_{*this};
};

// Built at load, so that registering never takes the table list's lock
// under ProviderLock().
BatchFlags flags;

}  // namespace

void BeginBatch() {
    flags.inBatch.store(true);
}

void EndBatch() {
    flags.inBatch.store(false);
    flags.batchEnded.store(true);
}

bool InBatch() {
    return flags.inBatch.load();
}

bool BatchEnded() {
    return flags.batchEnded.load();
}

void ClearBatchEnded() {
    flags.batchEnded.store(false);
}

}  // namespace harbrook::provider
