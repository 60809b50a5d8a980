// Functions that fault on purpose, built as a library of their own so that a
// translated fault can be seen to name the module it happened in.
#include <cstdint>

// The probes stand for foreign code, which is not built with the
// undefined-behaviour checks: those would report the null write and the
// division themselves instead of letting the hardware fault.
#define PROBE_EXPORT \
    extern "C" __attribute__((visibility("default"), noinline, no_sanitize("undefined")))

namespace {
// Counts the destructors that ran while a fault unwound through this module.
struct UnwindWitness {
    int* counter;
    ~UnwindWitness() { ++*counter; }
};
}  // namespace

PROBE_EXPORT void ProbeNullWrite(int* counter) {
    UnwindWitness witness{counter};
    // Volatile both ways: an optimiser must neither see the null (and put a
    // trap instruction, SIGILL, in place of the store) nor drop the store.
    volatile int* volatile target = nullptr;
    *target = 1;
}

PROBE_EXPORT int ProbeDivide(int* counter, int divisor) {
    UnwindWitness witness{counter};
    volatile int dividend = 7;
    return dividend / divisor;
}
