/*
 * Defines the signed result type of component calls and its well-known codes. MakeHResult
 * reinterprets a 32-bit pattern as signed, so any code with the top bit set is negative and
 * Failed() holds for it. E_FAIL, 0x80004005u, is one example. S_FALSE is 1 and counts as success.
 */
#pragma once

#include <cstdint>

namespace harbrook::platform {

// Result codes of component calls: negative means failure.
using HResult = int32_t;

constexpr HResult MakeHResult(uint32_t bits) {
    return static_cast<HResult>(bits);
}
constexpr bool Succeeded(HResult code) {
    // Zero and every positive code, S_FALSE included, are successes.
    return code >= 0;
}
constexpr bool Failed(HResult code) {
    return code < 0;
}

inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_NOTIMPL = MakeHResult(0x80004001u);
inline constexpr HResult E_NOINTERFACE = MakeHResult(0x80004002u);
inline constexpr HResult E_POINTER = MakeHResult(0x80004003u);
inline constexpr HResult E_ABORT = MakeHResult(0x80004004u);
inline constexpr HResult E_FAIL = MakeHResult(0x80004005u);
inline constexpr HResult E_UNEXPECTED = MakeHResult(0x8000FFFFu);
inline constexpr HResult E_ACCESSDENIED = MakeHResult(0x80070005u);
inline constexpr HResult E_HANDLE = MakeHResult(0x80070006u);
inline constexpr HResult E_OUTOFMEMORY = MakeHResult(0x8007000Eu);
inline constexpr HResult E_INVALIDARG = MakeHResult(0x80070057u);
inline constexpr HResult REGDB_E_CLASSNOTREG = MakeHResult(0x80040154u);
inline constexpr HResult CO_E_NOTINITIALIZED = MakeHResult(0x800401F0u);
inline constexpr HResult CO_E_DLLNOTFOUND = MakeHResult(0x800401F8u);
inline constexpr HResult CO_E_ERRORINDLL = MakeHResult(0x800401F9u);
inline constexpr HResult DISP_E_EXCEPTION = MakeHResult(0x80020009u);

}  // namespace harbrook::platform
