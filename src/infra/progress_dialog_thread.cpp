#include "infra/progress_dialog_thread.h"

#include <utility>

#include "infra/debug_log.h"
#include "infra/progress_dialog.h"
#include "resources/progress_dialog_template.h"
#include "ui/dialog.h"
#include "ui/edit.h"
#include "ui/message_loop.h"
#include "ui/progress_bar.h"

namespace harbrook::infra {
namespace {

// The log keeps the toolkit's line breaks: "\r\n" and nothing else.
std::string LogText(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (const char c : text) {
        if (c == '\r') {
            continue;
        }
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out + "\r\n";
}

}  // namespace

CProgressDlgThread::CProgressDlgThread(std::shared_ptr<OwnerLink> owner)
    : owner_(std::move(owner)) {}

std::unique_ptr<CProgressDlgThread> CProgressDlgThread::Create(std::shared_ptr<OwnerLink> owner) {
    WriteDebugLog("CProgressDlgThread::Create: creating thread object...");
    std::unique_ptr<CProgressDlgThread> thread(new CProgressDlgThread(std::move(owner)));
    thread->CreateThread(true);
    thread->Resume();
    WriteDebugLog("CProgressDlgThread::Create: waiting for the dialog initialization...");
    // Making the window may need the owner's thread (ours) to answer. A
    // thread that ended without a window would otherwise be waited for
    // forever.
    CProgressDlgThread& started = *thread;
    ui::WaitWhilePumping([&started] { return started.initialised_.Wait(0) || started.HasEnded(); });
    WriteDebugLog("CProgressDlgThread::Create: done.");
    return thread;
}

CProgressDlgThread::~CProgressDlgThread() {
    Destroy();
}

void CProgressDlgThread::Destroy() {
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    WriteDebugLog("CProgressDlgThread::Destroy: posting QUIT message...");
    PostThreadMessage(ui::WM_QUIT);
    WriteDebugLog("CProgressDlgThread::Destroy: waiting for the thread termination...");
    if (ui::WaitWhilePumping([this] { return HasEnded(); }) == ui::WaitOutcome::Quit) {
        // Our own loop is ending too (its quit is posted again); the progress
        // thread needs nothing from us to finish, and runs our code until it
        // does.
        Wait(ui::kWaitForever);
    }
    WriteDebugLog("CProgressDlgThread::Destroy: done.");
}

bool CProgressDlgThread::InitInstance() {
    WriteDebugLog("CProgressDlgThread::InitInstance: started...");
    dialog_ = std::make_unique<CCSVSProgressDlg>(owner_);
    ui::Hwnd parent = 0;
    owner_->With([&](IOutputOwner& owner) { owner.GetParentWindow(parent); });
    dialog_->Create(parent);
    window_.store(dialog_->Handle());
    initialised_.Set();
    WriteDebugLog("CProgressDlgThread::InitInstance: done.");
    return true;
}

int CProgressDlgThread::ExitInstance() {
    WriteDebugLog("CProgressDlgThread::ExitInstance: started...");
    window_.store(0);
    if (dialog_) {
        dialog_->DestroyWindow();
    }
    WriteDebugLog("CProgressDlgThread::ExitInstance: window destroyed, deleting object...");
    dialog_.reset();
    WriteDebugLog("CProgressDlgThread::ExitInstance: done.");
    return UiThread::ExitInstance();
}

void CProgressDlgThread::DelayedShow(bool show, uint32_t delay) {
    WriteDebugLog(FormatDebugText(
                      "CProgressDlgThread::DelayedShow: show = %d, delay = %u, posting message...",
                      show ? 1 : 0, delay)
                      .c_str());
    ui::PostMessage(window_.load(), CCSVSProgressDlg::kDelayedShowMessage, show ? 1 : 0,
                    static_cast<intptr_t>(delay));
    WriteDebugLog("CProgressDlgThread::DelayedShow: done.");
}

void CProgressDlgThread::CenterWindow(ui::Hwnd over) {
    WriteDebugLog("CProgressDlgThread::CenterWindow: centering...");
    ui::SendCall(window_.load(), [over](ui::Window& window) { window.CenterWindow(over); });
    WriteDebugLog("CProgressDlgThread::CenterWindow: done.");
}

void CProgressDlgThread::SetProgress(int percent, const std::string& text) {
    WriteDebugLog(FormatDebugText("CProgressDlgThread::SetProgress: pos = %d, text = '%s'", percent,
                                  text.c_str())
                      .c_str());
    ui::SendCall(window_.load(), [percent, &text](ui::Window& window) {
        auto& dialog = static_cast<ui::Dialog&>(window);
        dialog.SetItemText(resources::kProgressTransferText, text);
        auto& bar = dialog.Item<ui::ProgressBar>(resources::kProgressBar);
        bar.SetPos(percent);
        // A bar at its ends says nothing: greyed.
        bar.Enable(percent > 0 && percent < 100);
    });
    WriteDebugLog("CProgressDlgThread::SetProgress: done.");
}

void CProgressDlgThread::AddMessageToLog(const std::string& text) {
    WriteDebugLog(FormatDebugText("AddMessageToLog: '%s'", text.c_str()).c_str());
    const std::string added = LogText(text);
    ui::SendCall(window_.load(), [&added](ui::Window& window) {
        auto& log = static_cast<ui::Dialog&>(window).Item<ui::Edit>(resources::kProgressLog);
        // Appended in place, and the log keeps its newest lines only (its
        // line limit): a line costs the same however many came before.
        log.AppendText(added);
        // Scrolled to the end: the newest line in sight.
        log.LineScroll(32000);
    });
    WriteDebugLog("CProgressDlgThread::AddMessageToLog: done.");
}

}  // namespace harbrook::infra
