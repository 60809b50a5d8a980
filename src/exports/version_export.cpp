#include "harbrook/scc.h"

// Interface version 1.3: hosts refuse anything below 1.1 and use the
// extended capabilities only from 1.3 on.
extern "C" LONG SccGetVersion(void) {
    return 0x00010003;
}
