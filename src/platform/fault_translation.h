#pragma once

#include <signal.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "platform/visibility.h"

namespace harbrook::platform {

// The exception codes the provider reports and compares against, with the
// values the IDE knows them by.
namespace exception_code {
inline constexpr uint32_t kDatatypeMisalignment = 0x80000002u;
inline constexpr uint32_t kAccessViolation = 0xC0000005u;
inline constexpr uint32_t kInPageError = 0xC0000006u;
inline constexpr uint32_t kIllegalInstruction = 0xC000001Du;
inline constexpr uint32_t kArrayBoundsExceeded = 0xC000008Cu;
inline constexpr uint32_t kFloatDivideByZero = 0xC000008Eu;
inline constexpr uint32_t kFloatInexactResult = 0xC000008Fu;
inline constexpr uint32_t kFloatInvalidOperation = 0xC0000090u;
inline constexpr uint32_t kFloatOverflow = 0xC0000091u;
inline constexpr uint32_t kFloatUnderflow = 0xC0000093u;
inline constexpr uint32_t kIntegerDivideByZero = 0xC0000094u;
inline constexpr uint32_t kIntegerOverflow = 0xC0000095u;
inline constexpr uint32_t kPrivilegedInstruction = 0xC0000096u;
}  // namespace exception_code

// The exception code a fault signal stands for, from the signal number and
// the si_code the kernel gave it.
uint32_t ExceptionCodeForSignal(int signo, int siCode);

// A short English name for a code ("access violation"); "exception" for codes
// this table does not know.
const char* ExceptionCodeName(uint32_t code);

// A hardware fault turned into a C++ exception by a FaultTranslationScope.
// It is built inside the signal handler, so it holds only what the signal
// carries; the module is looked up when first asked for.
class HB_VISIBLE Win32Exception : public std::exception {
  public:
    Win32Exception(uint32_t code, const void* address,
                   const void* accessAddress = nullptr) noexcept;

    uint32_t Code() const noexcept { return code_; }
    // The instruction that faulted.
    const void* Address() const noexcept { return address_; }
    // For access violations and bus errors, the memory address the
    // instruction touched; null for other faults.
    const void* AccessAddress() const noexcept { return accessAddress_; }

    // The module holding Address(), "" when it lies in none (generated code).
    const std::string& ModulePath() const;
    // Address() minus that module's load address; 0 when there is no module.
    uintptr_t ModuleOffset() const;

    const char* what() const noexcept override { return what_; }

  private:
    struct Location {
        std::string path;
        uintptr_t offset = 0;
    };
    const Location& Locate() const;

    uint32_t code_;
    const void* address_;
    const void* accessAddress_;
    char what_[64];
    // Filled on first use by the thread that caught the exception; shared so
    // that copying the exception cannot throw.
    mutable std::shared_ptr<const Location> location_;
};

// While a scope lives on a thread, a fault on that thread (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL raised by an instruction) is thrown as a Win32Exception from
// the faulting instruction, so that the frames in between unwind and the
// export that opened the scope can fail the call instead of the IDE dying.
// Scopes nest; translation stays on until the outermost one ends. Faults on
// threads without a scope, and signals sent with kill(), go to whatever
// handler the process had before.
class FaultTranslationScope {
  public:
    FaultTranslationScope();
    ~FaultTranslationScope();
    FaultTranslationScope(const FaultTranslationScope&) = delete;
    FaultTranslationScope& operator=(const FaultTranslationScope&) = delete;
};

// Whether the fault a handler was given will be thrown as a Win32Exception:
// a fault raised by an instruction on a thread inside a scope, not a stack
// overflow. Async-signal-safe: other handlers of the same signals ask it.
bool FaultWillBeTranslated(int signo, const siginfo_t* info, const void* context) noexcept;

// What a handler that is done with a signal does to keep the behaviour the
// process had: calls `previous` (the disposition it replaced, null for none)
// or, for the default action, restores it and re-raises a sent signal (a
// real fault meets it when the instruction runs again on return).
void PassSignalOn(int signo, const struct sigaction* previous, siginfo_t* info, void* context);

}  // namespace harbrook::platform
