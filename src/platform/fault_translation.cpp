#include "platform/fault_translation.h"

#include <signal.h>
#include <ucontext.h>

#include <atomic>
#include <cstddef>
#include <mutex>

#include "platform/module_info.h"

namespace harbrook::platform {
namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr size_t kSignalCount = sizeof(kFaultSignals) / sizeof(kFaultSignals[0]);

// What each signal did before we took it over; written once before our
// handler is installed, read only afterwards.
struct sigaction g_previous[kSignalCount];
std::once_flag g_installed;

// Scopes open on this thread. Initial-exec keeps the handler's read free of
// the lazy allocation a dynamic TLS access may do in a library that was
// loaded with dlopen, which a signal handler must not risk.
__attribute__((tls_model("initial-exec"))) thread_local int t_scopeDepth = 0;

const struct sigaction* PreviousFor(int signo) {
    for (size_t i = 0; i < kSignalCount; ++i) {
        if (kFaultSignals[i] == signo) {
            return &g_previous[i];
        }
    }
    return nullptr;
}

// The interrupted context's instruction and stack pointers, where this
// architecture is known; null otherwise.
struct Registers {
    const void* instruction = nullptr;
    uintptr_t stack = 0;
};

Registers RegistersOf(const void* context) noexcept {
    const auto* uc = static_cast<const ucontext_t*>(context);
    if (uc == nullptr) {
        return {};
    }
#if defined(__x86_64__)
    return {reinterpret_cast<const void*>(uc->uc_mcontext.gregs[REG_RIP]),
            static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP])};
#elif defined(__i386__)
    return {reinterpret_cast<const void*>(uc->uc_mcontext.gregs[REG_EIP]),
            static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_ESP])};
#elif defined(__aarch64__)
    return {reinterpret_cast<const void*>(uc->uc_mcontext.pc),
            static_cast<uintptr_t>(uc->uc_mcontext.sp)};
#else
    return {};
#endif
}

// An access just below the stack pointer (a push, a call, a red-zone store)
// or inside a frame being set up is the stack running out. Those
// instructions are not ones the compiler thinks can trap, so no frame in
// between would have an entry for the throw and it would end in
// std::terminate; handing the fault on instead keeps the behaviour the
// process had: a sanitizer or crash reporter on an alternate stack, or the
// kernel's kill.
bool IsStackOverflow(int signo, const siginfo_t* info, const Registers& registers) noexcept {
    constexpr uintptr_t kBelow = 4096;
    constexpr uintptr_t kLargestFrame = 64 * 1024;
    if (signo != SIGSEGV || registers.stack == 0) {
        return false;
    }
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    return address + kBelow >= registers.stack && address < registers.stack + kLargestFrame;
}

void RestoreDefault(int signo) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signo, &fallback, nullptr);
}

// Deliberately not noexcept: the throw leaves through the kernel's signal
// frame into the faulting code, which -fnon-call-exceptions lets unwind.
void OnFaultSignal(int signo, siginfo_t* info, void* context) {
    if (FaultWillBeTranslated(signo, info, context)) {
        const Registers registers = RegistersOf(context);
        const bool memoryFault = signo == SIGSEGV || signo == SIGBUS;
        // Without the context the kernel's si_addr is the instruction for
        // SIGFPE and SIGILL, and the best there is for the others.
        const void* instruction =
            registers.instruction != nullptr ? registers.instruction : info->si_addr;
        throw Win32Exception(ExceptionCodeForSignal(signo, info->si_code), instruction,
                             memoryFault ? info->si_addr : nullptr);
    }
    PassSignalOn(signo, PreviousFor(signo), info, context);
}

void InstallHandlers() {
    for (size_t i = 0; i < kSignalCount; ++i) {
        // Save the old disposition before ours is live, so that a fault on
        // another thread in between never finds an empty record.
        sigaction(kFaultSignals[i], nullptr, &g_previous[i]);
        struct sigaction ours {};
        ours.sa_sigaction = &OnFaultSignal;
        sigemptyset(&ours.sa_mask);
        // NODEFER: the throw never returns through sigreturn, so a signal
        // blocked for the handler would stay blocked and the next fault would
        // kill the process. ONSTACK: a thread that has an alternate stack (a
        // sanitizer's or the host's crash reporter's) still gets its stack
        // overflows to the handler that set it up.
        ours.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
        sigaction(kFaultSignals[i], &ours, nullptr);
    }
}

void AppendHex(char*& out, uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    *out++ = '0';
    *out++ = 'x';
    for (int shift = 28; shift >= 0; shift -= 4) {
        *out++ = kDigits[(value >> shift) & 0xFu];
    }
}

void AppendText(char*& out, const char* end, const char* text) {
    while (*text != '\0' && out < end) {
        *out++ = *text++;
    }
}

}  // namespace

bool FaultWillBeTranslated(int signo, const siginfo_t* info, const void* context) noexcept {
    const bool fault = info != nullptr && info->si_code > 0;
    return fault && t_scopeDepth > 0 && !IsStackOverflow(signo, info, RegistersOf(context));
}

// Behave as the process did before we were loaded. Returning from a real
// fault re-runs the instruction, which then meets the restored disposition.
void PassSignalOn(int signo, const struct sigaction* previous, siginfo_t* info, void* context) {
    const bool sentByProcess = info == nullptr || info->si_code <= 0;
    if (previous == nullptr || previous->sa_handler == SIG_DFL) {
        RestoreDefault(signo);
        if (sentByProcess) {
            raise(signo);
        }
        return;
    }
    if (previous->sa_handler == SIG_IGN) {
        // A sent signal may be ignored; a real fault cannot be, it would loop.
        if (!sentByProcess) {
            RestoreDefault(signo);
        }
        return;
    }
    if ((previous->sa_flags & SA_SIGINFO) != 0) {
        previous->sa_sigaction(signo, info, context);
    } else {
        previous->sa_handler(signo);
    }
}

uint32_t ExceptionCodeForSignal(int signo, int siCode) {
    using namespace exception_code;
    switch (signo) {
        case SIGSEGV:
            return kAccessViolation;
        case SIGBUS:
            return siCode == BUS_ADRALN ? kDatatypeMisalignment : kInPageError;
        case SIGFPE:
            switch (siCode) {
                case FPE_INTDIV:
                    return kIntegerDivideByZero;
                case FPE_INTOVF:
                    return kIntegerOverflow;
                case FPE_FLTDIV:
                    return kFloatDivideByZero;
                case FPE_FLTOVF:
                    return kFloatOverflow;
                case FPE_FLTUND:
                    return kFloatUnderflow;
                case FPE_FLTRES:
                    return kFloatInexactResult;
                case FPE_FLTSUB:
                    return kArrayBoundsExceeded;
                default:
                    return kFloatInvalidOperation;
            }
        case SIGILL:
            return siCode == ILL_PRVOPC || siCode == ILL_PRVREG ? kPrivilegedInstruction
                                                                : kIllegalInstruction;
        default:
            return kAccessViolation;
    }
}

const char* ExceptionCodeName(uint32_t code) {
    using namespace exception_code;
    switch (code) {
        case kDatatypeMisalignment:
            return "datatype misalignment";
        case kAccessViolation:
            return "access violation";
        case kInPageError:
            return "in-page error";
        case kIllegalInstruction:
            return "illegal instruction";
        case kArrayBoundsExceeded:
            return "array bounds exceeded";
        case kFloatDivideByZero:
            return "float divide by zero";
        case kFloatInexactResult:
            return "float inexact result";
        case kFloatInvalidOperation:
            return "float invalid operation";
        case kFloatOverflow:
            return "float overflow";
        case kFloatUnderflow:
            return "float underflow";
        case kIntegerDivideByZero:
            return "integer divide by zero";
        case kIntegerOverflow:
            return "integer overflow";
        case kPrivilegedInstruction:
            return "privileged instruction";
        default:
            return "exception";
    }
}

// Runs inside the signal handler: no allocation, no stdio.
Win32Exception::Win32Exception(uint32_t code, const void* address,
                               const void* accessAddress) noexcept
    : code_(code), address_(address), accessAddress_(accessAddress), what_{} {
    char* out = what_;
    const char* end = what_ + sizeof(what_) - 1;
    AppendHex(out, code);
    AppendText(out, end, " (");
    AppendText(out, end, ExceptionCodeName(code));
    AppendText(out, end, ")");
    *out = '\0';
}

const Win32Exception::Location& Win32Exception::Locate() const {
    if (!location_) {
        Location found;
        if (auto module = ModuleOfAddress(address_)) {
            found.path = std::move(module->path);
            found.offset = reinterpret_cast<uintptr_t>(address_) - module->base;
        }
        location_ = std::make_shared<const Location>(std::move(found));
    }
    return *location_;
}

const std::string& Win32Exception::ModulePath() const {
    return Locate().path;
}

uintptr_t Win32Exception::ModuleOffset() const {
    return Locate().offset;
}

FaultTranslationScope::FaultTranslationScope() {
    std::call_once(g_installed, InstallHandlers);
    ++t_scopeDepth;
    // The handler reads the depth on this thread between any two
    // instructions; keep the compiler from moving the update past the code
    // the scope guards.
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

FaultTranslationScope::~FaultTranslationScope() {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    --t_scopeDepth;
}

}  // namespace harbrook::platform
