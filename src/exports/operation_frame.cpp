/*
 * Holds the guarded run of an export's work and the three frames around it. RunGuardedWork maps
 * each way the work can fail to a result: OperationFailure to the caller's chosen code,
 * Win32Exception to a box plus a renewed client, and anything else to a box carrying errno.
 * OperationFrame and QueryFrame bracket it with BeginOperation and EndOperation, and
 * OperationFrame also handles the parent window and modal state. OptionQueryFrame runs the work
 * directly. Each frame uninitialises COM before logging its result.
 */
#include "exports/operation_frame.h"

#include <cerrno>

#include "exports/failure_texts.h"
#include "exports/operation_failure.h"
#include "exports/se_translator_scope.h"
#include "exports/work_hook.h"
#include "infra/debug_log.h"
#include "infra/test_mode.h"
#include "infra/texts.h"
#include "platform/com_init.h"
#include "platform/fault_translation.h"
#include "provider/last_error.h"
#include "provider/offline_question.h"
#include "provider/scc_provider.h"
#include "ui/message_box.h"
#include "ui/window_handles.h"

namespace harbrook::exports {
namespace {

// A handler's box must not become a second failure: whatever showing it
// throws (a host that cannot show it) is dropped, the call fails anyway.
// The caption comes translated.
void ShowFailure(provider::CSccProvider& provider, const FailureHandling& handling,
                 const std::string& text, const char* caption) noexcept {
    // The project-open export passes honourTestMode false, so its boxes still show in test mode.
    if (handling.honourTestMode && infra::IsTestMode()) {
        return;
    }
    try {
        int32_t ignored = 0;
        provider.ShowMessage(text, caption, ui::MB_ICONERROR, ignored);
    } catch (...) {
    }
}

}  // namespace

// initialized_ starts true, so this constructor's initialisation is the one that Uninitialize or
// the destructor balances.
ComSession::ComSession() {
    platform::ComInitialize();
}

ComSession::~ComSession() {
    Uninitialize();
}

void ComSession::Uninitialize() {
    if (initialized_) {
        // The flag is cleared first, so an explicit call followed by the destructor uninitialises
        // COM only once.
        initialized_ = false;
        platform::ComUninitialize();
    }
}

void LogReturning(SCCRTN result) {
    infra::WriteDebugLog(infra::FormatDebugText("Returning %d", result).c_str());
}

SCCRTN RunGuardedWork(const ExportTraits& traits, provider::CSccProvider& provider,
                      const Work& work, const FailureHandling& handling,
                      SCCRTN operationFailureResult) {
    // OfflineCheck writes the result it wants returned when it answers false.
    SCCRTN result = SCC_OK;
    // Stays alive across the try and all three handlers.
    const SeTranslatorScope translator;
    try {
        // Inside the handlers, so that a host failing to ask the question
        // fails the call like any other unexpected error.
        if (traits.offlineCheck &&
            !provider::OfflineCheck(provider, provider::kOfflineCheckInFrame, result)) {
            return result;
        }
        // Runs after the offline question and before the work, under the same handlers.
        RunWorkHook(traits.exportName);
        result = work(provider);
    } catch (const OperationFailure&) {
        if (handling.operationFailureBox) {
            // ShowFailure is noexcept. This try catches a throw while its arguments are evaluated,
            // that is, from LastErrorText or Tr.
            try {
                ShowFailure(provider, handling, provider::LastErrorText(), infra::Tr("SVN error"));
            } catch (...) {
            }
        }
        result = operationFailureResult;
    } catch (const platform::Win32Exception& fault) {
        // What led to the fault is in the file before anything else can go
        // wrong: the box waits for the user, the renewal touches the client.
        infra::FlushDebugLog();
        try {
            ShowFailure(provider, handling, UnexpectedExceptionText(fault, traits.exceptionLine),
                        infra::Tr("Unexpected exception"));
        } catch (...) {
        }
        // The fault may have hit inside the client, whose state is unknown
        // now: the next call gets a new one.
        try {
            provider.RenewClient();
        } catch (...) {
        }
        result = SCC_E_NONSPECIFICERROR;
    } catch (...) {
        // Read before anything else runs, since showing the box could change errno.
        const int errorNumber = errno;
        try {
            ShowFailure(provider, handling, UnexpectedErrorText(errorNumber, traits.errorLine),
                        infra::Tr("Unexpected error"));
        } catch (...) {
        }
        result = SCC_E_NONSPECIFICERROR;
    }
    return result;
}

SCCRTN OperationFrame(const ExportTraits& traits, LPVOID context, HWND window,
                      const Work& work) noexcept {
    try {
        infra::WriteDebugLog(traits.nameLine);
        ComSession com;
        // Returns before touching the provider. The ComSession destructor still balances COM.
        if (context == nullptr) {
            return SCC_E_NONSPECIFICERROR;
        }
        auto& provider = *static_cast<provider::CSccProvider*>(context);
        infra::WriteDebugLog("params ok");
        const auto ideWindow = reinterpret_cast<ui::Hwnd>(window);
        provider.SetParentWindow(ideWindow);
        provider.BeginOperation();
        provider.BeginModal();
        const SCCRTN result =
            RunGuardedWork(traits, provider, work, {traits.failureBox, /*honourTestMode=*/true});
        infra::WriteDebugLog("Call almost end");
        // Undoes the setup in reverse order: modal state, parent window, then the operation
        // bracket.
        provider.EndModal();
        infra::WriteDebugLog("Operation stopped");
        provider.SetParentWindow(0);
        provider.EndOperation();
        com.Uninitialize();
        // Focus returns to the IDE's window after COM is released.
        ui::SetFocus(ideWindow);
        LogReturning(result);
        return result;
    } catch (...) {
        return SCC_E_NONSPECIFICERROR;
    }
}

SCCRTN QueryFrame(const ExportTraits& traits, LPVOID context, const Work& work) noexcept {
    try {
        infra::WriteDebugLog(traits.nameLine);
        ComSession com;
        if (context == nullptr) {
            return SCC_E_NONSPECIFICERROR;
        }
        auto& provider = *static_cast<provider::CSccProvider*>(context);
        infra::WriteDebugLog("params ok");
        provider.BeginOperation();
        const SCCRTN result =
            RunGuardedWork(traits, provider, work, {/*operationFailureBox=*/false, true});
        provider.EndOperation();
        com.Uninitialize();
        LogReturning(result);
        return result;
    } catch (...) {
        return SCC_E_NONSPECIFICERROR;
    }
}

SCCRTN OptionQueryFrame(const char* nameLine, LPVOID context, const Work& work) noexcept {
    try {
        infra::WriteDebugLog(nameLine);
        ComSession com;
        if (context == nullptr) {
            return SCC_E_NONSPECIFICERROR;
        }
        auto& provider = *static_cast<provider::CSccProvider*>(context);
        infra::WriteDebugLog("params ok");
        provider.BeginOperation();
        // Preset so that work which throws answers SCC_E_NONSPECIFICERROR silently, without a box.
        SCCRTN result = SCC_E_NONSPECIFICERROR;
        try {
            result = work(provider);
        } catch (...) {
        }
        provider.EndOperation();
        com.Uninitialize();
        LogReturning(result);
        return result;
    } catch (...) {
        return SCC_E_NONSPECIFICERROR;
    }
}

}  // namespace harbrook::exports
