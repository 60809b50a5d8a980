#pragma once

// The output sink a provider writes its lines to: CSccOut, one object with
// the two interfaces of infra/scc_out.h.

#include "infra/scc_out.h"

namespace harbrook::provider {
class CSccProvider;
}

namespace harbrook::infra {

// Makes a sink for `provider` (which owns it; the sink holds no reference to
// it) and hands it out with one reference. False when either argument is null.
bool CreateOutputSink(ISccOut** out, provider::CSccProvider* provider);

}  // namespace harbrook::infra
