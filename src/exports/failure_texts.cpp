/*
 * Builds the two unexpected-failure texts: a fault becomes its table name, module path and offset,
 * and an error number becomes the system message, each followed by the line number the caller
 * passes.
 */
#include "exports/failure_texts.h"

#include <cinttypes>
#include <cstring>

#include "infra/debug_log.h"
#include "platform/fault_translation.h"

namespace harbrook::exports {
namespace {

struct NamedCode {
    uint32_t code;
    const char* name;
};

// Looked up by exact code only; a code missing here yields Unknown.
constexpr NamedCode kExceptionNames[] = {
    {0x80000001u, "Guard Page"},
    {0x80000002u, "Datatype Misalignment"},
    {0x80000003u, "Breakpoint"},
    {0x80000004u, "Single Step"},
    {0xC0000005u, "Access Violation"},
    {0xC0000006u, "In Page Error"},
    {0xC0000008u, "Invalid Handle"},
    {0xC000001Du, "Illegal Instruction"},
    {0xC0000025u, "Non-continuable Exception"},
    {0xC0000026u, "Invalid Disposition"},
    {0xC000008Cu, "Array Bounds Exceeded"},
    {0xC000008Du, "Float Denormal Operand"},
    {0xC000008Eu, "Floating Point Divide by Zero"},
    {0xC000008Fu, "Floating Point Inexact Result"},
    {0xC0000090u, "Floating Point Invalid Operation"},
    {0xC0000091u, "Floating Point Overflow"},
    {0xC0000092u, "Floating Point Stack Check"},
    {0xC0000093u, "Floating Point Underflow"},
    {0xC0000094u, "Integer Division by Zero"},
    {0xC0000095u, "Integer Overflow"},
    {0xC0000096u, "Privileged Instruction"},
    {0xC00000FDu, "Stack Overflow"},
};

// The system's message for an error number, at most 260 characters as the
// message buffer always held.
std::string SystemMessage(int errorNumber) {
    constexpr size_t kLimit = 260;
    char buffer[kLimit + 1] = {};
    // The GNU variant answers a pointer that may or may not be the buffer.
    const char* text = strerror_r(errorNumber, buffer, sizeof buffer);
    // GNU strerror_r may return a static string rather than the buffer, so the buffer does not
    // bound its length and the cut below does.
    std::string message = text != nullptr ? text : "";
    if (message.size() > kLimit) {
        message.resize(kLimit);
    }
    return message;
}

}  // namespace

// Linear scan returning the first match; for example 0xC0000094 gives Integer Division by Zero.
const char* ExceptionName(uint32_t code) {
    for (const NamedCode& entry : kExceptionNames) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    return "Unknown";
}

// The offset is printed zero-padded to at least eight hex digits, so 0x1a2b reads 0x00001a2b; an
// empty module path prints Unknown?.
std::string UnexpectedExceptionText(const platform::Win32Exception& fault, int line) {
    const std::string& module = fault.ModulePath();
    return infra::FormatDebugText(
        "%s\nFile \t- %s\nOffset \t- 0x%.8" PRIxPTR " \t Line %d", ExceptionName(fault.Code()),
        module.empty() ? "Unknown?" : module.c_str(), fault.ModuleOffset(), line);
}

std::string UnexpectedErrorText(int errorNumber, int line) {
    return infra::FormatDebugText("%s\nLine %d", SystemMessage(errorNumber).c_str(), line);
}

}  // namespace harbrook::exports
