/*
 * Controls when the progress window appears and disappears, using three timers. A show request
 * starts SHOW_TIMER with the given delay, or shows the window at once when one was shown recently.
 * When SHOW_TIMER fires, it shows the window if a show is still wanted and starts RESET_TIMER,
 * which ends the recent state after the same delay. A hide request starts HIDE_TIMER, which hides
 * the window and empties its log and transfer text. Cancel reaches the owner through the shared
 * OwnerLink.
 */
#include "infra/progress_dialog.h"

#include <utility>

#include "infra/debug_log.h"
#include "infra/texts.h"
#include "resources/progress_dialog_template.h"
#include "ui/animation.h"
#include "ui/edit.h"
#include "ui/progress_bar.h"

namespace harbrook::infra {

using namespace harbrook::resources;

CCSVSProgressDlg::CCSVSProgressDlg(std::shared_ptr<OwnerLink> owner)
    : ui::Dialog(ProgressDialogTemplate()), owner_(std::move(owner)) {
    // The message's first parameter is the show flag, where any nonzero value means show, and its
    // second is the delay in milliseconds.
    OnMessage(kDelayedShowMessage, [this](uintptr_t show, intptr_t delay) -> intptr_t {
        DelayedShow(show != 0, static_cast<uint32_t>(delay));
        return 0;
    });
}

bool CCSVSProgressDlg::OnInitDialog() {
    WriteDebugLog("CCSVSProgressDlg::OnInitDialog: started");
    // Timer state starts clear each time the dialog is initialised.
    recentlyShown_ = false;
    showTimer_ = 0;
    hideTimer_ = 0;
    Item<ui::Edit>(kProgressLog).SetLineLimit(kLogLineLimit);
    Item<ui::ProgressBar>(kProgressBar).SetRange(0, 100);
    SetItemText(kProgressTransferText, "");
    Item<ui::Animation>(kProgressAnimation).Open(kProgressAnimationClip);
    SetItemText(ui::IDCANCEL, Tr("Cancel"));
    WriteDebugLog("CCSVSProgressDlg::OnInitDialog: done.");
    return true;
}

void CCSVSProgressDlg::OnCancel() {
    // Does nothing once the owner has detached.
    owner_->With([](IOutputOwner& owner) { owner.RequestCancel(); });
}

void CCSVSProgressDlg::DelayedShow(bool show, uint32_t delay) {
    WriteDebugLog(FormatDebugText("CCSVSProgressDlg::DelayedShow: started, bShow = %d, nDelay = %u",
                                  show ? 1 : 0, delay)
                      .c_str());
    // Remembered so that a SHOW_TIMER still pending after a hide request does not show the window.
    requestedVisible_ = show;
    if (show) {
        // A show cancels a pending hide, so a quick hide followed by a show keeps the window up
        // with its log.
        if (hideTimer_ != 0) {
            WriteDebugLog("CCSVSProgressDlg::DelayedShow: killing HIDE_TIMER...");
            KillTimer(HIDE_TIMER);
            hideTimer_ = 0;
        }
        if (recentlyShown_) {
            WriteDebugLog("CCSVSProgressDlg::DelayedShow: showing window immediately!");
            Show(ui::SW_SHOWNOACTIVATE);
        } else if (showTimer_ == 0) {
            WriteDebugLog("CCSVSProgressDlg::DelayedShow: starting SHOW_TIMER...");
            delay_ = delay;
            SetTimer(SHOW_TIMER, delay);
            showTimer_ = SHOW_TIMER;
        }
    } else {
        WriteDebugLog("CCSVSProgressDlg::DelayedShow: starting HIDE_TIMER...");
        SetTimer(HIDE_TIMER, delay);
        hideTimer_ = HIDE_TIMER;
    }
    WriteDebugLog("CCSVSProgressDlg::DelayedShow: done.");
}

void CCSVSProgressDlg::OnTimer(uintptr_t id) {
    if (id == SHOW_TIMER) {
        WriteDebugLog(
            FormatDebugText("CCSVSProgressDlg::OnTimer(SHOW_TIMER): starting, visible = %d",
                            requestedVisible_ ? 1 : 0)
                .c_str());
        KillTimer(SHOW_TIMER);
        showTimer_ = 0;
        if (requestedVisible_) {
            WriteDebugLog("CCSVSProgressDlg::OnTimer(SHOW_TIMER): showing window...");
            Show(ui::SW_SHOWNOACTIVATE);
        }
        // Also when the operation was over before its window appeared: the
        // next one within a delay is part of the same burst of work.
        recentlyShown_ = true;
        // With a 1500 ms delay, a show request arriving within 1500 ms of this point makes the
        // window appear at once.
        SetTimer(RESET_TIMER, delay_);
        WriteDebugLog("CCSVSProgressDlg::OnTimer(SHOW_TIMER): done.");
    } else if (id == HIDE_TIMER) {
        WriteDebugLog("CCSVSProgressDlg::OnTimer(HIDE_TIMER): closing window...");
        KillTimer(HIDE_TIMER);
        hideTimer_ = 0;
        Show(ui::SW_HIDE);
        // The next operation starts with a clean window.
        SetItemText(kProgressLog, "");
        SetItemText(kProgressTransferText, "");
        WriteDebugLog("CCSVSProgressDlg::OnTimer(HIDE_TIMER): done.");
    } else if (id == RESET_TIMER) {
        WriteDebugLog("CCSVSProgressDlg::OnTimer(RESET_TIMER): resetting flag...");
        KillTimer(RESET_TIMER);
        recentlyShown_ = false;
        WriteDebugLog("CCSVSProgressDlg::OnTimer(RESET_TIMER): done.");
    }
}

}  // namespace harbrook::infra
