// SccInitialize and SccUninitialize: the provider context's life as the IDE
// sees it.

#include <cinttypes>
#include <cstdint>
#include <cstring>

#include "dialogs/folder_connect_chooser.h"
#include "exports/ide_buffers.h"
#include "exports/log_flush_on_return.h"
#include "exports/operation_frame.h"
#include "harbrook/scc.h"
#include "infra/caller_marks.h"
#include "infra/debug_log.h"
#include "provider/provider_factory.h"

namespace {

using namespace harbrook;

constexpr const char* kProviderName = "Vestrel Kelderry";
constexpr int32_t kCommentLength = 8192;
// These two hosts get the smaller set of capabilities they are known to
// handle; every other host gets everything but adding from the repository,
// check-out comments and folder comparison.
constexpr uint32_t kVisualCppCapabilities = 0x5240f3ffu;
constexpr uint32_t kGeneralCapabilities = 0xffeff3ffu;

uint32_t CapabilitiesFor(const char* callerName) {
    // Unlike the marks, compared with its letter case: that is how these
    // IDEs name themselves.
    if (std::strcmp(callerName, "Microsoft Visual C++") == 0 ||
        std::strcmp(callerName, "Microsoft eMbedded Visual C++") == 0) {
        return kVisualCppCapabilities;
    }
    return kGeneralCapabilities;
}

// "<prefix> <context as a signed decimal>", as log readers know it.
void LogContext(const char* prefix, const void* context) {
    infra::WriteDebugLog(
        infra::FormatDebugText("%s %" PRIdPTR, prefix,
                               static_cast<intptr_t>(reinterpret_cast<uintptr_t>(context)))
            .c_str());
}

}  // namespace

extern "C" SCCRTN SccInitialize(LPVOID* ppContext, HWND hWnd, LPCSTR lpCallerName, LPSTR lpSccName,
                                LPLONG lpSccCaps, LPSTR lpAuxPathLabel, LPLONG pnCheckoutCommentLen,
                                LPLONG pnCommentLen) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    try {
        infra::WriteDebugLog(infra::FormatDebugText("SccInitialize <%s>",
                                                    lpCallerName != nullptr ? lpCallerName : "")
                                 .c_str());
        infra::ApplyCallerName(lpCallerName);
        infra::WriteDebugLog("SccInitialize: check params");
        if (ppContext == nullptr || lpCallerName == nullptr || lpSccName == nullptr ||
            lpSccCaps == nullptr || lpAuxPathLabel == nullptr || pnCheckoutCommentLen == nullptr ||
            pnCommentLen == nullptr) {
            return SCC_E_NONSPECIFICERROR;
        }
        infra::WriteDebugLog("SccInitialize: params ok");
        // The provider asks the user through the connect dialog, a layer
        // above it.
        dialogs::InstallConnectChooser();
        provider::CSccProvider* context = nullptr;
        if (!provider::CreateProviderForIde(&context, reinterpret_cast<ui::Hwnd>(hWnd)) ||
            context == nullptr) {
            return SCC_E_NONSPECIFICERROR;
        }
        // The window was only needed while the session was set up; each
        // later call attaches the window it is given.
        context->SetParentWindow(0);
        infra::WriteDebugLog("SccInitialize: context created");
        exports::CopyToIdeBuffer(lpSccName, exports::kNameBuffer, kProviderName);
        exports::CopyToIdeBuffer(lpAuxPathLabel, exports::kAuxLabelBuffer, kProviderName);
        *lpSccCaps = static_cast<LONG>(CapabilitiesFor(lpCallerName));
        *pnCheckoutCommentLen = kCommentLength;
        *pnCommentLen = kCommentLength;
        *ppContext = context;
        LogContext("SccInitialize: context", context);
        infra::WriteDebugLog("SccInitialize: return success");
        return SCC_OK;
    } catch (...) {
        return SCC_E_NONSPECIFICERROR;
    }
}

extern "C" SCCRTN SccUninitialize(LPVOID pContext) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    try {
        infra::WriteDebugLog("SccUninitialize");
        exports::ComSession com;
        if (pContext == nullptr) {
            return SCC_E_NONSPECIFICERROR;
        }
        infra::WriteDebugLog("SccUninitialize: params ok");
        LogContext("SccUninitialize: context", pContext);
        // Only the IDE's reference: a dialog or thread still holding the
        // context keeps it alive until it lets go.
        static_cast<provider::CSccProvider*>(pContext)->Release();
        infra::WriteDebugLog("SccUninitialize: return success");
        return SCC_OK;
    } catch (...) {
        return SCC_E_NONSPECIFICERROR;
    }
}
