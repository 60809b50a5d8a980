// A shared library holding its own copy of the infra layer, as the provider
// library does. Tests copy it into a folder of their choice and load it from
// there: it then logs and finds its catalogues beside that copy, and every
// copy starts with fresh process-wide state (start-up values, test mode).
#include <cstdint>
#include <string>

#include "infra/debug_log.h"
#include "infra/process_tables.h"
#include "infra/settings.h"
#include "infra/startup.h"
#include "infra/test_mode.h"
#include "infra/test_settings.h"
#include "infra/texts.h"
#include "platform/fault_translation.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace harbrook::infra;

PROBE_EXPORT void HbProbeWriteDebugLog(const char* message) {
    WriteDebugLog(message);
}

PROBE_EXPORT void HbProbeFlushDebugLog() {
    FlushDebugLog();
}

PROBE_EXPORT void HbProbeSetDebugLogBound(uint64_t bytes) {
    testing::SetDebugLogBound(bytes);
}

// A store through null inside a fault translation scope: 1 when it came
// back as the exception. Left to the hardware: the undefined-behaviour check
// would report it first.
__attribute__((noinline, no_sanitize("undefined"))) static void StoreThroughNull() {
    volatile int* volatile target = nullptr;
    *target = 1;
}

PROBE_EXPORT int HbProbeTranslatedFault() {
    try {
        const harbrook::platform::FaultTranslationScope scope;
        StoreThroughNull();
    } catch (const harbrook::platform::Win32Exception&) {
        return 1;
    }
    return 0;
}

PROBE_EXPORT const char* HbProbeTr(const char* english) {
    return Tr(english);
}

PROBE_EXPORT const char* HbProbeLanguageCode() {
    return LanguageCode().c_str();
}

PROBE_EXPORT const char* HbProbeAdminFolderName() {
    return AdminFolderName().c_str();
}

PROBE_EXPORT void HbProbeSetTestMode() {
    SetTestMode();
}

PROBE_EXPORT int HbProbeIsTestMode() {
    return IsTestMode() ? 1 : 0;
}

// The value read, or the fallback; *found says whether the read succeeded.
PROBE_EXPORT const char* HbProbeGetSetting(const char* name, const char* fallback, int* found) {
    static thread_local std::string value;
    value = fallback;
    *found = GetSetting(name, value) ? 1 : 0;
    return value.c_str();
}

PROBE_EXPORT int HbProbeSetSetting(const char* name, const char* value) {
    return SetSetting(name, value) ? 1 : 0;
}

PROBE_EXPORT int32_t HbProbeTestSetOptions(int32_t count, const char* const* keys,
                                           const char* const* values, const int32_t* kinds) {
    return ApplyTestOptions(count, keys, values, kinds);
}

PROBE_EXPORT void HbProbeClearTables() {
    ClearProcessTables();
}
