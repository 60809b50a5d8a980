#pragma once

// CProgressDlgThread: the user-interface thread that owns the progress
// window, so that the window stays responsive while the IDE's thread is busy
// inside a client call. The output sink owns it and calls it from the IDE's
// thread; every call reaches the window by posting to it or by a call carried
// to its thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "infra/owner_link.h"
#include "platform/sync.h"
#include "ui/ui_thread.h"
#include "ui/window_types.h"

namespace harbrook::infra {

class CCSVSProgressDlg;

class CProgressDlgThread final : public ui::UiThread {
  public:
    // Starts the thread and waits, with the calling thread's messages
    // flowing, until its hidden window exists (or the thread has ended).
    // The window is owned by the sink owner's parent window; its Cancel
    // button calls the owner's RequestCancel, while the owner is there.
    static std::unique_ptr<CProgressDlgThread> Create(std::shared_ptr<OwnerLink> owner);
    // Destroy() if it has not run.
    ~CProgressDlgThread() override;

    // Ends the thread and waits for it with the calling thread's messages
    // flowing. Only the first call does anything.
    void Destroy();

    // Asks the window to show (after `delay` ms unless it was shown lately)
    // or to hide (after `delay` ms).
    void DelayedShow(bool show, uint32_t delay);
    void CenterWindow(ui::Hwnd over);
    // The progress bar at `percent` (enabled only strictly between 0 and
    // 100) and the transfer text.
    void SetProgress(int percent, const std::string& text);
    // One line (or several) at the end of the log.
    void AddMessageToLog(const std::string& text);

    // The progress window; 0 before it exists and after the thread ended.
    ui::Hwnd DialogWindow() const { return window_.load(); }

  protected:
    bool InitInstance() override;
    int ExitInstance() override;

  private:
    explicit CProgressDlgThread(std::shared_ptr<OwnerLink> owner);

    const std::shared_ptr<OwnerLink> owner_;
    // Made, used and destroyed on the progress thread only.
    std::unique_ptr<CCSVSProgressDlg> dialog_;
    std::atomic<ui::Hwnd> window_{0};
    platform::Event initialised_{platform::Event::Reset::Auto};
    bool destroyed_ = false;
};

}  // namespace harbrook::infra
