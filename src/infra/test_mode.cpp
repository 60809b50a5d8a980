/*
 * Keeps a process-wide atomic flag that stays on once set; nothing here clears it.
 */
#include "infra/test_mode.h"

#include <atomic>

namespace harbrook::infra {
namespace {

constinit std::atomic<bool> testMode{false};

}  // namespace

void SetTestMode() {
    testMode.store(true);
}

bool IsTestMode() {
    return testMode.load();
}

}  // namespace harbrook::infra
