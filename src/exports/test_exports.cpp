// The exports a test driver uses to run the library without a user: test
// mode, a clean slate between tests, and settings kept in memory.

#include <mutex>

#include "exports/ide_buffers.h"
#include "exports/log_flush_on_return.h"
#include "harbrook/scc.h"
#include "infra/process_tables.h"
#include "infra/test_mode.h"
#include "infra/test_settings.h"
#include "provider/provider_lock.h"

namespace {

// Tells the driver which interface and client generation it is talking to.
constexpr const char* kTestModeBanner = "SVN 1.3";

}  // namespace

// The driver's buffer is not sized by the interface; the banner is short and
// every driver passes room for it.
extern "C" LONG TestSetTestMode(LPSTR lpText) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    harbrook::exports::CopyToIdeBuffer(lpText, sizeof "SVN 1.3", kTestModeBanner);
    harbrook::infra::SetTestMode();
    return 1;
}

// Empties every process-wide table: the in-memory settings (which the last
// provider's end leaves), the session records with their caches, the default
// project strings, the provider core's caches, the remembered auxiliary
// path, the pending connection and the batch flags. The IDE's caller marks
// are not among them.
extern "C" LONG TestClearGlobSettings(void) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    try {
        const std::lock_guard guard(harbrook::provider::ProviderLock());
        harbrook::infra::ClearProcessTables();
    } catch (...) {
    }
    return 1;
}

extern "C" LONG TestSetOptions(LONG nCount, LPCSTR* lpKeys, LPCSTR* lpValues, const LONG* lpKinds) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    try {
        return harbrook::infra::ApplyTestOptions(nCount, lpKeys, lpValues, lpKinds);
    } catch (...) {
        return 0;
    }
}
