#pragma once

#include "harbrook/scc.h"

namespace harbrook::provider {
class CSccProvider;
}

namespace harbrook::exports {

// Hands the IDE's text-out callback (null: none) to the provider's output
// sink. False when the sink or its callback interface cannot be had.
bool SetIdeTextOut(provider::CSccProvider& provider, LPTEXTOUTPROC callback);

}  // namespace harbrook::exports
