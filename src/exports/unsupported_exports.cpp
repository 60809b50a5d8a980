// Exports the interface asks for whose features this library does not offer.

#include <string>

#include "exports/log_flush_on_return.h"
#include "harbrook/scc.h"
#include "infra/settings.h"
#include "infra/texts.h"
#include "ui/message_box.h"

namespace {

using namespace harbrook;

// Where users report what their IDE needs; a setting so that a packager can
// point it at their own tracker.
constexpr const char* kSupportAddressSetting = "/SUPPORTURL";
constexpr const char* kDefaultSupportAddress = "https://harbrook.example.org/issues";

std::string SupportAddress() {
    std::string address = kDefaultSupportAddress;
    infra::GetSetting(kSupportAddressSetting, address);
    return address;
}

}  // namespace

// Adding files from the repository into a project is not offered (the
// capability bit and the extended capability both say so).
extern "C" SCCRTN SccAddFromScc(LPVOID, HWND, LPLONG, LPCSTR**) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return SCC_E_OPNOTSUPPORTED;
}

extern "C" SCCRTN SccAddFilesFromSCC(LPVOID, HWND, LPSTR, LPSTR, LONG, LPCSTR*, LPCSTR, LPCSTR,
                                     LPBOOL) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return SCC_E_OPNOTSUPPORTED;
}

// Not announced, yet some IDEs call it anyway: ask the user to tell us which.
extern "C" SCCRTN SccDirDiff(LPVOID, HWND, LPCSTR, LONG, LPCMDOPTS) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    try {
        const std::string text =
            std::string(infra::Tr("Please follow this link to open support ticket: ")) +
            SupportAddress() + "\n\r" +
            infra::Tr("Please tell us that your IDE tried to call \"SccDirDiff\" function.");
        ui::MessageBox(0, text, "SccDirDiff", ui::MB_OK);
    } catch (...) {
    }
    return SCC_E_OPNOTSUPPORTED;
}
