/* The interface header must stay valid C: hosts written in C include it. */
#include "harbrook/scc.h"

_Static_assert(sizeof(LONG) == 4 && sizeof(SCCRTN) == 4 && sizeof(BOOL) == 4,
               "MSSCCI integers are 32-bit on every platform");
_Static_assert(sizeof(HWND) == sizeof(void*), "window handles are pointer-sized");
_Static_assert(SCC_CAP_REENTRANT == 0x40000000u && SCC_CAP_SCCFILE == 0x80000000u,
               "capability bits");

/* Referenced so that the linker sees the declarations are usable from C. */
LONG (*const harbrook_c_view_of_get_version)(void) = SccGetVersion;
