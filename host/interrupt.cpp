#include "interrupt.h"

#include <signal.h>

#include <atomic>

namespace harbrook::host {

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnInterrupt(int signalNumber) {
    if (interrupted.exchange(true)) {
        // A second Ctrl-C while the first is still being honoured: the user
        // wants out now.
        signal(signalNumber, SIG_DFL);
        raise(signalNumber);
    }
}

}  // namespace

void InstallInterruptHandler() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

bool Interrupted() {
    return interrupted.load();
}

void ClearInterrupt() {
    interrupted.store(false);
}

}  // namespace harbrook::host
