#pragma once

// A provider's output written into a dialog's multi-line edit: each line
// followed by "\r\n", the box kept scrolled to its end. The provider holds
// the sink by reference; the dialog detaches it before the box goes, and
// lines that come later are dropped.

#include <mutex>

#include "infra/scc_out.h"
#include "ui/edit.h"

namespace harbrook::monitor {

class OutputBoxSink : public infra::ISccOut {
  public:
    explicit OutputBoxSink(ui::Edit& box) : box_(&box) {}

    void Detach();

    bool WriteError(const char* text) override { return Append(text); }
    bool WriteWarning(const char* text) override { return Append(text); }
    bool WriteInfo(const char* text) override { return Append(text); }
    bool WriteStatus(const char* text) override { return Append(text); }
    bool ShowProgress(bool, ui::Hwnd) override { return true; }
    bool UpdateProgress(uint32_t, uint32_t) override { return true; }

    bool QueryFeature(uint32_t code, void** out) override;
    void OnRelease(int32_t) override {}
    void OnAddRef(int32_t) override {}

  private:
    bool Append(const char* text);

    std::mutex mutex_;
    ui::Edit* box_;
};

}  // namespace harbrook::monitor
