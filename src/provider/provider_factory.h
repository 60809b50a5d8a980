#pragma once

// The two ways a provider comes to life. Both hand back the object with one
// reference that the caller owns, and both run the client session set-up: a
// provider whose client could not be made is still returned, with the reason
// in LastErrorText(), and its client operations fail.

#include "infra/scc_out.h"
#include "provider/scc_provider.h"
#include "ui/window_types.h"

namespace harbrook::provider {

// For the IDE (SccInitialize, PSccProperties): makes an output sink of its own
// and takes `window` as the parent window (0: none). False, with *out left
// null, only when the output sink cannot be made or `out` is null.
bool CreateProviderForIde(CSccProvider** out, ui::Hwnd window);

// For the monitor thread and its dialogs: shares `sink` (a reference is added)
// and sets no parent window. The provider is not counted among the live
// providers and watches no project it opens. False when `out` or `sink` is
// null.
bool CreateProviderWithOutput(CSccProvider** out, infra::ISccOut* sink);

}  // namespace harbrook::provider
