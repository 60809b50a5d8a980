#include "infra/debug_log_fatal_signals.h"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <mutex>

#include "platform/fault_translation.h"

namespace harbrook::infra::detail {
namespace {

// SIGINT, SIGTERM and the like are left alone: the host may handle them,
// and one that does not dies by them without running anything of ours
// either way, so a handler of ours would change what the host sees.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);

// Written before our handler is installed, read only afterwards.
struct sigaction g_previous[kSignalCount];
std::atomic<FatalSignalFlush> g_flush{nullptr};
std::once_flag g_installed;
std::atomic<bool> g_installedHere{false};

const struct sigaction* PreviousFor(int signo) {
    for (size_t i = 0; i < kSignalCount; ++i) {
        if (kFatalSignals[i] == signo) {
            return &g_previous[i];
        }
    }
    return nullptr;
}

// Not noexcept: when the previous handler is the platform's fault
// translation, its exception leaves through this frame.
void OnFatalSignal(int signo, siginfo_t* info, void* context) {
    const bool translated =
        signo != SIGABRT && platform::FaultWillBeTranslated(signo, info, context);
    if (!translated) {
        const int savedErrno = errno;
        if (const FatalSignalFlush flush = g_flush.load(std::memory_order_acquire)) {
            flush();
        }
        errno = savedErrno;
    }
    const struct sigaction* previous = PreviousFor(signo);
    platform::PassSignalOn(signo, previous, info, context);
}

void InstallHandlers() {
    for (size_t i = 0; i < kSignalCount; ++i) {
        sigaction(kFatalSignals[i], nullptr, &g_previous[i]);
        struct sigaction ours {};
        ours.sa_sigaction = &OnFatalSignal;
        sigemptyset(&ours.sa_mask);
        // As the platform's handler has them, which may be the one we hand
        // faults on to: NODEFER because its exception never returns through
        // sigreturn, ONSTACK for threads with an alternate stack.
        ours.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
        sigaction(kFatalSignals[i], &ours, nullptr);
    }
    g_installedHere.store(true, std::memory_order_release);
}

}  // namespace

void InstallFatalSignalFlush(FatalSignalFlush flush) {
    g_flush.store(flush, std::memory_order_release);
    std::call_once(g_installed, InstallHandlers);
}

void RemoveFatalSignalFlush() {
    g_flush.store(nullptr, std::memory_order_release);
    if (!g_installedHere.load(std::memory_order_acquire)) {
        return;
    }
    for (size_t i = 0; i < kSignalCount; ++i) {
        struct sigaction current {};
        if (sigaction(kFatalSignals[i], nullptr, &current) == 0 &&
            (current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == &OnFatalSignal) {
            sigaction(kFatalSignals[i], &g_previous[i], nullptr);
        }
    }
}

}  // namespace harbrook::infra::detail
