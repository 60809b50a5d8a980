/*
 * Builds a header and a description for a failed component call, then reports both twice: as one
 * debug log line joined by a space and as the last error text joined by CRLF.
 */
#include "provider/com_error_convention.h"

#include <cstdio>

#include "infra/debug_log.h"
#include "provider/last_error.h"

namespace harbrook::provider {

std::string ComErrorHeader(platform::HResult code, ComComponent component) {
    char header[64];
    // Code 0x80004003 from the client reads "COM.SvnClient.Error, HRESULT=0x80004003"; the longest
    // header is 38 characters, well inside the buffer.
    std::snprintf(header, sizeof header, "COM.%s.Error, HRESULT=0x%X",
                  component == ComComponent::SvnAdmin ? "SVNAdmin" : "SvnClient",
                  static_cast<unsigned>(code));
    return header;
}

std::string ComErrorDescription(platform::HResult code, const std::string& description) {
    return description.empty() ? platform::ResultCodeText(code) : description;
}

bool ReportComError(platform::HResult code, const std::string& description,
                    ComComponent component) {
    const std::string header = ComErrorHeader(code, component);
    const std::string text = ComErrorDescription(code, description);
    infra::WriteDebugLog((header + " " + text).c_str());
    SetLastErrorText(header + "\r\n" + text);
    // Always false, so a caller can return this as its own failure.
    return false;
}

}  // namespace harbrook::provider
