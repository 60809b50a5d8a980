// Functions that fault on purpose, built as a library of their own so that a
// translated fault can be seen to name the module it happened in.
#include <cstdint>

namespace {
// Counts the destructors that ran while a fault unwound through this module.
struct UnwindWitness {
    int* counter;
    ~UnwindWitness() { ++*counter; }
};
}  // namespace

extern "C" __attribute__((visibility("default"), noinline)) void ProbeNullWrite(int* counter) {
    UnwindWitness witness{counter};
    volatile int* target = nullptr;
    *target = 1;
}

extern "C" __attribute__((visibility("default"), noinline)) int ProbeDivide(int* counter,
                                                                           int divisor) {
    UnwindWitness witness{counter};
    volatile int dividend = 7;
    return dividend / divisor;
}
