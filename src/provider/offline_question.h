#pragma once

// The question every operation that needs the repository asks first: may it
// go on while the project's repository looks out of reach? The export frames
// ask it before their work, and provider operations that need the
// repository only for some files ask it themselves.

#include "harbrook/scc.h"

namespace harbrook::provider {

class CSccProvider;

// The step numbers the log shows: inside an export's frame, and when a
// provider operation asks the question itself.
inline constexpr int kOfflineCheckInFrame = 2;
inline constexpr int kOfflineCheckInOperation = 1;

// Whether an operation that needs the repository may go on. Online: yes.
// Offline, the user is asked once per burst of calls (the answer is kept in
// the project's per-burst values): YES (working offline) fails this call and,
// silently, the rest of the burst; NO forces a real reachability check and
// goes on when the repository answers. In test mode nobody is asked and an
// offline project fails the call. A refusal sets `result` to
// SCC_E_NONSPECIFICERROR.
bool OfflineCheck(CSccProvider& provider, int step, SCCRTN& result);

// The same question without the log lines, for a dialog's own buttons.
bool OfflineAllowed(CSccProvider& provider, SCCRTN& result);

}  // namespace harbrook::provider
