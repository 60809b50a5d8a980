// A framework file that reaches up into infra: the layer check must name it.
#include "infra/debug_log.h"
#include "ui/window.h"
