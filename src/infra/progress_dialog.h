#pragma once

// CCSVSProgressDlg: the modeless progress window (resource 1004) with its
// log, animation, transfer text, progress bar and Cancel button. It lives on
// the progress thread (infra/progress_dialog_thread.h); showing and hiding
// are delayed by timers so that short operations never flash a window.

#include <cstdint>
#include <memory>

#include "infra/owner_link.h"
#include "ui/dialog.h"

namespace harbrook::infra {

class CCSVSProgressDlg final : public ui::Dialog {
  public:
    // Posted by the thread's DelayedShow: wParam the show flag, lParam the
    // delay in milliseconds.
    static constexpr uint32_t kDelayedShowMessage = ui::WM_USER + 1;
    static constexpr uintptr_t SHOW_TIMER = 1;
    static constexpr uintptr_t HIDE_TIMER = 2;
    static constexpr uintptr_t RESET_TIMER = 3;
    // The log keeps the newest lines only: a status burst of the IDE never
    // ends a modal phase, so nothing else would ever empty it.
    static constexpr int kLogLineLimit = 4000;

    // Cancel asks the sink's owner to stop, while it is there.
    explicit CCSVSProgressDlg(std::shared_ptr<OwnerLink> owner);

  protected:
    bool OnInitDialog() override;
    // The Cancel button (and Escape, and the close box): the running
    // operation stops at its next cancel check; the window stays.
    void OnCancel() override;
    void OnTimer(uintptr_t id) override;

  private:
    void DelayedShow(bool show, uint32_t delay);

    const std::shared_ptr<OwnerLink> owner_;
    bool requestedVisible_ = false;
    uint32_t delay_ = 0;  // of the last show timer
    uintptr_t showTimer_ = 0;
    uintptr_t hideTimer_ = 0;
    // A show timer fired lately: a show request now needs no delay.
    bool recentlyShown_ = false;
};

}  // namespace harbrook::infra
