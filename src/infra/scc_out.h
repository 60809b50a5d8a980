#pragma once

// The output sink of a provider: every line the library shows while it works
// goes through it to the IDE's output window and the progress window's log.

#include <cstdint>

#include "harbrook/scc.h"
#include "infra/ref_counted.h"
#include "ui/window_types.h"

namespace harbrook::infra {

// Feature codes of the sink's two interfaces (IRefCounted::QueryFeature).
inline constexpr uint32_t kSccOutFeature = 0x3000001;
inline constexpr uint32_t kTextOutTargetFeature = 0x3000002;

class ISccOut : public IRefCounted {
  public:
    virtual bool WriteError(const char* text) = 0;
    virtual bool WriteWarning(const char* text) = 0;
    virtual bool WriteInfo(const char* text) = 0;
    virtual bool WriteStatus(const char* text) = 0;
    // A modal operation starts (true, over `window`) or ends (false).
    virtual bool ShowProgress(bool show, ui::Hwnd window) = 0;
    // Transfer progress: bytes done of the current transfer and its total.
    virtual bool UpdateProgress(uint32_t done, uint32_t total) = 0;

  protected:
    virtual ~ISccOut() = default;
};

// Where the IDE's text-out callback is set (open project) and cleared (close).
class ITextOutTarget : public IRefCounted {
  public:
    virtual bool SetTextOutCallback(LPTEXTOUTPROC callback) = 0;

  protected:
    ~ITextOutTarget() = default;
};

}  // namespace harbrook::infra
