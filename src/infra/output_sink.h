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

// The counters behind the progress window's transfer text. A transfer is
// told apart from the previous one by its total; the rate counts only
// finished transfers, from the start of the modal phase.
class TransferCounters {
  public:
    struct Shown {
        int percent = 0;
        std::string text;  // "<transfers> / <size> <unit> / <rate> <unit>"
    };

    // A modal phase starts showing progress at tick `now`.
    void Start(uint32_t now);
    // `done` bytes of the current transfer of `total`, at tick `now`.
    Shown Update(uint32_t done, uint32_t total, uint32_t now);

  private:
    uint32_t transfers_ = 0;
    uint32_t lastTotal_ = 0;  // kept across phases
    uint32_t finishedBytes_ = 0;
    uint32_t currentBytes_ = 0;
    uint32_t startTick_ = 0;
};

}  // namespace harbrook::infra
