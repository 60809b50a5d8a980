// The option and capability queries the IDE makes after SccInitialize.

#include "exports/log_flush_on_return.h"
#include "exports/operation_frame.h"
#include "harbrook/scc.h"
#include "infra/debug_log.h"
#include "provider/scc_provider.h"

namespace {

using namespace harbrook;

bool ExtendedCapabilitySupported(LONG capability) {
    switch (capability) {
        case SCC_EXCAP_CHECKOUT_LOCALVER:
        case SCC_EXCAP_ENUM_CHANGED_FILES:
        case SCC_EXCAP_POPULATELIST_DIR:
        case SCC_EXCAP_QUERYCHANGES:
        case SCC_EXCAP_GET_USER_OPTIONS:
        case SCC_EXCAP_REMOVE_DIR:
        case SCC_EXCAP_DELETE_CHECKEDOUT:
        case SCC_EXCAP_RENAME_CHECKEDOUT:
            return true;
        // Status queries are not safe from several threads at once, and
        // neither background gets nor adding from the repository exist.
        default:
            return false;
    }
}

}  // namespace

extern "C" SCCRTN SccGetExtendedCapabilities(LPVOID pContext, LONG lSccExCap, LPBOOL pbSupported) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OptionQueryFrame(
        "SccGetExtendedCapabilities\n", pContext, [&](provider::CSccProvider&) {
            if (pbSupported != nullptr) {
                *pbSupported = ExtendedCapabilitySupported(lSccExCap) ? 1 : 0;
            }
            return SCC_OK;
        });
}

extern "C" SCCRTN SccSetOption(LPVOID pContext, LONG nOption, LONG dwVal) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OptionQueryFrame(
        "SccSetOption\n", pContext, [&](provider::CSccProvider& provider) {
            infra::WriteDebugLog(
                infra::FormatDebugText("Option <%d>:<%d>", nOption, dwVal).c_str());
            // The only option with an effect: the IDE can cancel, so the
            // output writer brackets long work with its cancel messages.
            // Every other option is accepted as the interface asks.
            if (nOption == SCC_OPT_HASCANCELMODE && dwVal > 0) {
                provider.SetHasCancelMode();
            }
            return SCC_OK;
        });
}

extern "C" SCCRTN SccIsMultiCheckoutEnabled(LPVOID pContext, LPBOOL pbMultiCheckout) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OptionQueryFrame("SccIsMultiCheckoutEnabled\n", pContext,
                                     [&](provider::CSccProvider&) {
                                         if (pbMultiCheckout != nullptr) {
                                             *pbMultiCheckout = 1;
                                         }
                                         return SCC_OK;
                                     });
}

extern "C" SCCRTN SccWillCreateSccFile(LPVOID pContext, LONG nFiles, LPCSTR* /*lpFileNames*/,
                                       LPBOOL pbSccFiles) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OptionQueryFrame("SccWillCreateSccFile\n", pContext,
                                     [&](provider::CSccProvider&) {
                                         // No provider file is ever written beside a project.
                                         if (pbSccFiles != nullptr) {
                                             for (LONG i = 0; i < nFiles; ++i) {
                                                 pbSccFiles[i] = 0;
                                             }
                                         }
                                         return SCC_OK;
                                     });
}

// The context is not looked at: the answer is the same for every session.
extern "C" SCCRTN SccGetUserOption(LPVOID /*pContext*/, LONG nOption, LPLONG lpVal) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    if (nOption == SCC_USEROPT_CHECKOUT_LOCALVER) {
        if (lpVal != nullptr) {
            *lpVal = 1;
        }
        return SCC_OK;
    }
    if (lpVal != nullptr) {
        *lpVal = 2;
    }
    return SCC_E_OPNOTSUPPORTED;
}
