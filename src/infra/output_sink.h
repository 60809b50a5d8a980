#pragma once

// The output sink a provider writes its lines to: CSccOut, one object with
// the two interfaces of infra/scc_out.h, and the progress window it drives.

#include <cstdint>
#include <string>

#include "infra/output_owner.h"
#include "infra/scc_out.h"
#include "ui/window_types.h"

namespace harbrook::infra {

// Makes a sink for `owner` (the provider that owns it; the sink holds no
// reference to it) and hands it out with one reference. False when either
// argument is null. With "/PROGRESS/SHOW" "1" the sink gets its progress
// window's thread for its whole life.
bool CreateOutputSink(ISccOut** out, IOutputOwner* owner);

// `owner` is going while `sink` may live on in providers that share it: when
// it made the sink, neither the sink nor its window calls it once this
// returns. Lines still go out; nobody is asked to cancel or to pump. Any
// other owner, or a sink of another kind, is left alone.
void DetachOutputSink(ISccOut* sink, const IOutputOwner* owner);

// The progress window of a sink made by CreateOutputSink; 0 when it has none.
ui::Hwnd ProgressWindowOf(ISccOut* sink);

// The counters behind the progress window's transfer text, from the start
// of the modal phase.
//
// With a total, a transfer is told apart from the previous one by its total,
// and the rate counts only finished transfers. Without one (total 0), `done`
// is a running count of everything the reporting client has moved, over all
// its calls: libsvn's network layers report no total, and count on from one
// call to the next. The bytes moved are then what the count grew by, each
// counted as moved at once; a count that starts again lower comes from
// another client, a new transfer.
class TransferCounters {
  public:
    struct Shown {
        int percent = 0;
        std::string text;  // "<transfers> / <size> <unit> / <rate> <unit>"
    };

    // A modal phase starts showing progress at tick `now`.
    void Start(uint32_t now);
    // `done` bytes of the current transfer of `total` (0: unknown, `done` is
    // the running count), at tick `now`.
    Shown Update(uint32_t done, uint32_t total, uint32_t now);

  private:
    uint32_t transfers_ = 0;
    uint32_t lastTotal_ = 0;  // kept across phases
    uint64_t finishedBytes_ = 0;
    uint32_t currentBytes_ = 0;  // of the transfer with a total
    uint32_t lastCount_ = 0;     // the running count last seen; kept across phases
    bool counting_ = false;      // the phase's current transfer is a running count
    uint32_t startTick_ = 0;
};

}  // namespace harbrook::infra
