#pragma once

// The fixed frame every export that works on the provider context runs its
// work in: the debug-log trail, COM for the calling thread, the IDE window as
// parent of everything shown, the operation bracket that keeps the project's
// per-burst cache, the modal state, the optional offline question, and the
// conversion of every failure of the work into a message and
// SCC_E_NONSPECIFICERROR. No exception leaves a frame.

#include <functional>
#include <string>

#include "exports/export_traits.h"
#include "harbrook/scc.h"

namespace harbrook::provider {
class CSccProvider;
}

namespace harbrook::exports {

// The export's own work: answers the export's result (SCC_OK or one of the
// informational codes); a failed step throws OperationFailure.
using Work = std::function<SCCRTN(provider::CSccProvider& provider)>;

// The full frame of the file and project commands.
SCCRTN OperationFrame(const ExportTraits& traits, LPVOID context, HWND window,
                      const Work& work) noexcept;

// The reduced frame of the status queries: no window, no modal state, no
// focus change, operation failures silent.
SCCRTN QueryFrame(const ExportTraits& traits, LPVOID context, const Work& work) noexcept;

// The frame of the option queries, whose work cannot fail: the log trail,
// COM and the operation bracket, without translator and handlers.
SCCRTN OptionQueryFrame(const char* nameLine, LPVOID context, const Work& work) noexcept;

// The work inside the translator and the three handlers, with the offline
// question first when the export asks it. Shared with the project-open
// export, whose frame differs around it.
struct FailureHandling {
    bool operationFailureBox;  // show the last error text under "SVN error"
    bool honourTestMode;       // no boxes at all in test mode
};
SCCRTN RunGuardedWork(const ExportTraits& traits, provider::CSccProvider& provider,
                      const Work& work, const FailureHandling& handling,
                      SCCRTN operationFailureResult = SCC_E_NONSPECIFICERROR);

// Balances the thread's COM initialisation on every way out, and lets the
// frame uninitialise at the point of its trail where that belongs.
class ComSession {
  public:
    ComSession();
    ComSession(const ComSession&) = delete;
    ComSession& operator=(const ComSession&) = delete;
    ~ComSession();
    void Uninitialize();

  private:
    bool initialized_ = true;
};

void LogReturning(SCCRTN result);

}  // namespace harbrook::exports
