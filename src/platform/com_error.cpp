/*
 * Builds readable messages for result codes. A ComError keeps the code and any description, and
 * fixes its what() text as the hex code followed by the description or the code's text. A code's
 * text comes first from a fixed table of common result codes, then from the C library's errno
 * messages. Failing both, it is a generated "IDispatch error" or "Unknown error" string.
 */
#include "platform/com_error.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace harbrook::platform {

namespace {

struct CodeText {
    HResult code;
    const char* text;
};

// The codes a caller may meet from the factory and the component when no
// description came with them.
constexpr CodeText kResultTexts[] = {
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_POINTER, "Invalid pointer"},
    {E_ABORT, "Operation aborted"},
    {E_FAIL, "Unspecified error"},
    {E_UNEXPECTED, "Catastrophic failure"},
    {E_ACCESSDENIED, "Access is denied."},
    {E_HANDLE, "The handle is invalid."},
    {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
    {E_INVALIDARG, "The parameter is incorrect."},
    {REGDB_E_CLASSNOTREG, "Class not registered"},
    {CO_E_NOTINITIALIZED, "CoInitialize has not been called."},
    {CO_E_DLLNOTFOUND, "DLL for class not found"},
    {CO_E_ERRORINDLL, "Error in the DLL"},
    {DISP_E_EXCEPTION, "Exception occurred."},
};

// errno values are small positive numbers; result codes have the top bit set.
constexpr uint32_t kLargestErrno = 4095;

}  // namespace

ComError::ComError(HResult code, std::string description)
    : code_(code), description_(std::move(description)) {
    char prefix[32];
    // what() hands out a pointer into what_, so the text is composed once here in unpadded
    // upper-case hex and lives as long as the object.
    std::snprintf(prefix, sizeof prefix, "0x%X: ", static_cast<uint32_t>(code_));
    what_ = prefix + Text();
}

std::string ComError::Text() const {
    return description_.empty() ? ResultCodeText(code_) : description_;
}

std::string SystemMessageText(uint32_t code) {
    for (const auto& entry : kResultTexts) {
        if (static_cast<uint32_t>(entry.code) == code) {
            return entry.text;
        }
    }
    // Codes above kLargestErrno, which include every code with the top bit set, never reach
    // strerror_r, and zero is skipped too.
    if (code != 0 && code <= kLargestErrno) {
        char buffer[256];
        // The GNU strerror_r returns the text, possibly not in the buffer.
        const char* text = strerror_r(static_cast<int>(code), buffer, sizeof buffer);
        // glibc answers an unknown number with "Unknown error N". That counts as no message, so
        // the caller's own fallback is used.
        if (text != nullptr && std::strncmp(text, "Unknown error", 13) != 0) {
            return text;
        }
    }
    return {};
}

std::string ResultCodeText(HResult code) {
    std::string text = SystemMessageText(static_cast<uint32_t>(code));
    // Trailing line breaks are cut so the text can sit inside a longer message.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    if (!text.empty()) {
        return text;
    }
    const auto bits = static_cast<uint32_t>(code);
    char buffer[64];
    // The dispatch range is numbered from 0x80040200, so 0x80040205 reads "IDispatch error #5".
    if (bits >= 0x80040201u && bits <= 0x8004FFFFu) {
        std::snprintf(buffer, sizeof buffer, "IDispatch error #%d",
                      static_cast<int>(bits - 0x80040200u));
    } else {
        std::snprintf(buffer, sizeof buffer, "Unknown error 0x%0lX",
                      static_cast<unsigned long>(bits));
    }
    return buffer;
}

}  // namespace harbrook::platform
