/*
 * Implements the output sink as CSccOut, plus the counters behind its transfer text. Every written
 * line first lets the owner pump messages. Unless that reports a cancel, the line goes to the
 * IDE's callback only while a modal phase is active, preceded once per process by the banner, and
 * to the progress window's log when there is one. ShowProgress opens and closes a modal phase: it
 * brackets it with cancel messages, restarts the counters and asks the window to show or hide
 * after a delay. UpdateProgress feeds the counters under a mutex and pushes their percent and
 * text. All calls to the owner go through the shared OwnerLink, so a detached owner is simply
 * skipped.
 */
#include "infra/output_sink.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "infra/debug_log.h"
#include "infra/owner_link.h"
#include "infra/progress_dialog_thread.h"
#include "infra/ref_counted.h"
#include "infra/setting_names.h"
#include "infra/settings.h"
#include "infra/test_mode.h"
#include "infra/texts.h"
#include "infra/version_text.h"
#include "platform/tick.h"

namespace harbrook::infra {
namespace {

// On until the banner has gone out once; shared by every sink of the process.
constinit std::atomic<bool> bannerPending{true};

// How long a finished modal phase keeps its window up.
constexpr uint32_t kHideDelayMs = 2000;

std::string Repeat(const char* piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Holds the banner's lines and C-string pointers into them; it is built once as a function-local
// static in Write, so the pointers stay valid for the life of the process.
struct Banner {
    static constexpr int kLines = 7;
    std::string lines[kLines];
    const char* pointers[kLines];

    Banner() {
        lines[0] = Repeat("/\\", 27);
        lines[1] = "\\" + std::string(16, ' ') + "Vestrel Kelderry" + std::string(20, ' ') + "/";
        lines[2] = "/" + std::string(8, ' ') + "Harbrook version " + VersionText() +
                   std::string(8, ' ') + "\\";
        lines[3] = "\\" + std::string(52, ' ') + "/";
        lines[4] = "/     Thanks to all GNU projects related to SVN      \\";
        lines[5] = Repeat("\\/", 27);
        lines[6] = " ";
        // Pointers are taken only after every line is assigned, because assigning a string can
        // move its characters.
        for (int i = 0; i < kLines; ++i) {
            pointers[i] = lines[i].c_str();
        }
    }
};

// "/PROGRESS/SHOWDELAY" as a number of milliseconds: its leading digits, as
// a C program reads a number; empty is the default.
uint32_t ShowDelay(const std::string& value) {
    if (value.empty()) {
        return 1500;
    }
    // Leading blanks and tabs are skipped and digits are read up to the first non-digit, so "
    // 250ms" gives 250 and a value with no leading digit gives 0; an all-blank value leaves at at
    // npos and the loop never runs.
    size_t at = value.find_first_not_of(" \t");
    uint64_t delay = 0;
    for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at) {
        // Saturates at UINT32_MAX instead of wrapping, so a long run of digits gives the largest
        // delay.
        delay = std::min<uint64_t>(delay * 10 + static_cast<uint64_t>(value[at] - '0'), UINT32_MAX);
    }
    return static_cast<uint32_t>(delay);
}

class CSccOut : public ISccOut, public ITextOutTarget {
  public:
    explicit CSccOut(IOutputOwner* owner) : owner_(std::make_shared<OwnerLink>(owner)) {}

    // Runs at creation only; the thread then lives as long as the sink.
    void StartProgressThread() { progress_ = CProgressDlgThread::Create(owner_); }

    ui::Hwnd ProgressWindow() const { return progress_ ? progress_->DialogWindow() : 0; }

    void Detach(const IOutputOwner* owner) { owner_->Detach(owner); }

    // Hands out the requested interface with one added reference for the caller; an unknown code
    // returns false without touching *out.
    bool QueryFeature(uint32_t code, void** out) override {
        if (out == nullptr) {
            return false;
        }
        if (code == kSccOutFeature) {
            *out = static_cast<ISccOut*>(this);
        } else if (code == kTextOutTargetFeature) {
            *out = static_cast<ITextOutTarget*>(this);
        } else {
            return false;
        }
        static_cast<ISccOut*>(this)->AddRef();
        return true;
    }
    void OnRelease(int32_t) override {}
    void OnAddRef(int32_t) override {}

    bool WriteError(const char* text) override {
        // Errors and warnings get a translated prefix before the text; info and status lines go
        // out bare.
        return Write(Tr(">>> SVN Error >>> "), text, SCC_MSG_ERROR);
    }
    bool WriteWarning(const char* text) override {
        return Write(Tr(">>> SVN Warning >>> "), text, SCC_MSG_WARNING);
    }
    bool WriteInfo(const char* text) override { return Write("", text, SCC_MSG_INFO); }
    bool WriteStatus(const char* text) override { return Write("", text, SCC_MSG_STATUS); }

    bool ShowProgress(bool show, ui::Hwnd window) override {
        if (IsTestMode()) {
            return true;
        }
        // The cancel bracket needs both an IDE callback and an owner in cancel mode; a detached
        // owner leaves cancelMode false, so no bracket is sent.
        const LPTEXTOUTPROC callback = callback_.load();
        bool cancelMode = false;
        owner_->With([&](IOutputOwner& owner) { cancelMode = owner.HasCancelMode(); });
        if (callback != nullptr && cancelMode) {
            callback(nullptr, show ? SCC_MSG_STARTCANCEL : SCC_MSG_STOPCANCEL);
        }
        // Without a progress window, only the cancel bracket above is sent.
        if (!progress_) {
            return true;
        }
        // With progress switched off a modal phase never starts showing
        // lines, but one already showing is still ended.
        if (Setting(settings::kProgressShow) == "0") {
            if (show || !active_.load()) {
                return true;
            }
        } else if (show && !active_.load()) {
            const std::lock_guard guard(countersLock_);
            counters_.Start(platform::TickCount());
        }
        active_.store(show);
        // A hide waits kHideDelayMs; a show waits the configured delay, doubled in cancel mode and
        // clamped to 32 bits, so an empty setting's 1500 becomes 3000 ms with cancel mode on.
        uint32_t delay = kHideDelayMs;
        if (show) {
            const uint64_t shown = ShowDelay(Setting(settings::kProgressShowDelay));
            delay = static_cast<uint32_t>(
                std::min<uint64_t>(cancelMode ? 2 * shown : shown, UINT32_MAX));
        }
        progress_->CenterWindow(window);
        progress_->DelayedShow(show, delay);
        return true;
    }

    bool UpdateProgress(uint32_t done, uint32_t total) override {
        if (!progress_) {
            return true;
        }
        // Only the counter update holds the lock; the window is updated outside it.
        TransferCounters::Shown shown;
        {
            const std::lock_guard guard(countersLock_);
            shown = counters_.Update(done, total, platform::TickCount());
        }
        progress_->SetProgress(shown.percent, shown.text);
        return true;
    }

    bool SetTextOutCallback(LPTEXTOUTPROC callback) override {
        callback_.store(callback);
        return true;
    }

  protected:
    // The progress thread is destroyed here, while the sink is still whole, rather than being left
    // to member destruction.
    ~CSccOut() override {
        WriteDebugLog("CSccOut: Destructor begin");
        if (progress_) {
            progress_->Destroy();
            progress_.reset();
        }
        WriteDebugLog("CSccOut: thread stopped");
    }

  private:
    // Starts from the setting's fallback and passes it to GetSetting to be replaced.
    static std::string Setting(const infra::Setting& setting) {
        std::string value(setting.fallback);
        GetSetting(setting.name, value);
        return value;
    }

    // Always returns true; a cancel reported while pumping drops the line altogether, from the IDE
    // and from the log.
    bool Write(const char* prefix, const char* text, int32_t kind) {
        bool cancelled = false;
        owner_->With([&](IOutputOwner& owner) { owner.PumpMessages(cancelled); });
        if (cancelled) {
            return true;
        }
        std::string line = prefix;
        if (text != nullptr) {
            line += text;
        }
        const LPTEXTOUTPROC callback = callback_.load();
        // Outside a modal phase, lines reach only the log.
        if (active_.load() && callback != nullptr) {
            // exchange lets exactly one call in the process win, so the banner goes out once even
            // with several sinks on several threads.
            if (bannerPending.exchange(false)) {
                static const Banner banner;
                for (const char* bannerLine : banner.pointers) {
                    callback(bannerLine, SCC_MSG_INFO);
                }
            }
            // The IDE answering SCC_MSG_RTN_CANCEL becomes a cancel request to the owner, which is
            // ignored once the owner has detached.
            if (callback(line.c_str(), static_cast<DWORD>(kind)) == SCC_MSG_RTN_CANCEL) {
                owner_->With([](IOutputOwner& owner) { owner.RequestCancel(); });
            }
        }
        if (progress_) {
            progress_->AddMessageToLog(line);
        }
        return true;
    }

    std::atomic<LPTEXTOUTPROC> callback_{nullptr};
    std::unique_ptr<CProgressDlgThread> progress_;
    // Shared with the progress window, which cancels through it.
    const std::shared_ptr<OwnerLink> owner_;
    std::atomic<bool> active_{false};
    // Providers that share the sink may report transfers from their own
    // threads.
    std::mutex countersLock_;
    TransferCounters counters_;
};

}  // namespace

// Clearing counting_ makes the first running-count report of the phase open a new transfer;
// lastTotal_ is kept, so a report repeating the last total is not counted as a new transfer.
void TransferCounters::Start(uint32_t now) {
    transfers_ = 0;
    finishedBytes_ = 0;
    currentBytes_ = 0;
    counting_ = false;
    startTick_ = now;
}

// Example with a running count and lastCount_ at 0: reports of 100 and then 250 add one transfer
// and 100 bytes, then 150 more; a following 40 is lower, so it opens another transfer and adds all
// 40.
TransferCounters::Shown TransferCounters::Update(uint32_t done, uint32_t total, uint32_t now) {
    if (total == 0) {
        if (!counting_ || done < lastCount_) {
            ++transfers_;
            finishedBytes_ += currentBytes_;
            currentBytes_ = 0;
            counting_ = true;
            lastTotal_ = 0;
        }
        // A lower count is another client's, counted from its start.
        finishedBytes_ += done >= lastCount_ ? done - lastCount_ : done;
        lastCount_ = done;
    } else {
        // A new total marks a new transfer and moves the previous transfer's bytes to finished;
        // until then the current bytes sit in currentBytes_, counted in the size but not in the
        // rate.
        if (total != lastTotal_) {
            ++transfers_;
            finishedBytes_ += currentBytes_;
            lastTotal_ = total;
        }
        counting_ = false;
        currentBytes_ = done;
    }

    static const char* const rateUnits[] = {"bps", "kbps", "mbps"};
    static const char* const sizeUnits[] = {"b", "kb", "mb"};
    // No time gone yet: no rate either.
    const uint32_t elapsed = platform::TickDiff(now, startTick_);
    // Computes bytes per second from milliseconds: 2,500,000 finished bytes after 2000 ms give
    // 1,250,000, which the loop below scales to 1.25 and shows as 1 mbps.
    double rate = elapsed == 0 ? 0.0 : static_cast<double>(finishedBytes_) * 1000.0 / elapsed;
    int rateUnit = 0;
    while (rate > 1000 && rateUnit < 2) {
        rate *= 0.001;
        ++rateUnit;
    }
    uint64_t size = finishedBytes_ + currentBytes_;
    int sizeUnit = 0;
    // Scales in integer steps of 1000, so 2,500,000 bytes show as 2 mb.
    while (size > 1000 && sizeUnit < 2) {
        size /= 1000;
        ++sizeUnit;
    }
    char text[96];
    // The transfer count is shown modulo 1000.
    std::snprintf(text, sizeof text, "%u / %llu %s / %d %s", transfers_ % 1000,
                  static_cast<unsigned long long>(size), sizeUnits[sizeUnit],
                  static_cast<int>(rate), rateUnits[rateUnit]);
    // In 64 bits: a transfer above 42 MB would overflow the product.
    const uint32_t percent =
        total == 0 ? 0 : static_cast<uint32_t>(static_cast<uint64_t>(done) * 100 / total);
    return Shown{static_cast<int>(percent), text};
}

// The window thread is decided from the setting at this point only, while ShowProgress rereads the
// setting for each phase.
bool CreateOutputSink(ISccOut** out, IOutputOwner* owner) {
    if (out == nullptr || owner == nullptr) {
        return false;
    }
    *out = nullptr;
    WriteDebugLog("CSccOut: Constructor begin");
    auto* sink = new CRefCounted<CSccOut>(owner);
    sink->AddRef();
    std::string show(settings::kProgressShow.fallback);
    GetSetting(settings::kProgressShow.name, show);
    if (show == "1") {
        sink->StartProgressThread();
    }
    *out = sink;
    return true;
}

void DetachOutputSink(ISccOut* sink, const IOutputOwner* owner) {
    // dynamic_cast lets sinks of other kinds through untouched.
    if (auto* own = dynamic_cast<CSccOut*>(sink); own != nullptr) {
        own->Detach(owner);
    }
}

ui::Hwnd ProgressWindowOf(ISccOut* sink) {
    const auto* own = dynamic_cast<const CSccOut*>(sink);
    return own != nullptr ? own->ProgressWindow() : 0;
}

}  // namespace harbrook::infra
