#include "infra/output_sink.h"

#include <atomic>
#include <string>

#include "infra/debug_log.h"
#include "infra/ref_counted.h"
#include "infra/setting_names.h"
#include "infra/test_mode.h"
#include "infra/texts.h"
#include "infra/version_text.h"
#include "provider/scc_provider.h"

namespace harbrook::infra {
namespace {

// On until the banner has gone out once; shared by every sink of the process.
constinit std::atomic<bool> bannerPending{true};

std::string Repeat(const char* piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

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
        for (int i = 0; i < kLines; ++i) {
            pointers[i] = lines[i].c_str();
        }
    }
};

class CSccOut : public ISccOut, public ITextOutTarget {
  public:
    explicit CSccOut(provider::CSccProvider* provider) : provider_(provider) {}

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
        return Write(Tr(">>> SVN Error >>> "), text, SCC_MSG_ERROR);
    }
    bool WriteWarning(const char* text) override {
        return Write(Tr(">>> SVN Warning >>> "), text, SCC_MSG_WARNING);
    }
    bool WriteInfo(const char* text) override { return Write("", text, SCC_MSG_INFO); }
    bool WriteStatus(const char* text) override { return Write("", text, SCC_MSG_STATUS); }

    bool ShowProgress(bool show, ui::Hwnd) override {
        if (IsTestMode()) {
            return true;
        }
        const LPTEXTOUTPROC callback = callback_.load();
        if (callback != nullptr && provider_->HasCancelMode()) {
            callback(nullptr, show ? SCC_MSG_STARTCANCEL : SCC_MSG_STOPCANCEL);
        }
        // With progress switched off a modal phase never starts showing
        // lines, but one already showing is still ended.
        std::string progressShow(settings::kProgressShow.fallback);
        provider_->GetSetting(std::string(settings::kProgressShow.name), progressShow);
        if (progressShow == "0" && (show || !active_.load())) {
            return true;
        }
        active_.store(show);
        return true;
    }

    bool UpdateProgress(uint32_t, uint32_t) override { return true; }

    bool SetTextOutCallback(LPTEXTOUTPROC callback) override {
        callback_.store(callback);
        return true;
    }

  protected:
    ~CSccOut() override {
        WriteDebugLog("CSccOut: Destructor begin");
        WriteDebugLog("CSccOut: thread stopped");
    }

  private:
    bool Write(const char* prefix, const char* text, int32_t kind) {
        bool cancelled = false;
        provider_->PumpMessages(cancelled);
        if (cancelled) {
            return true;
        }
        std::string line = prefix;
        if (text != nullptr) {
            line += text;
        }
        const LPTEXTOUTPROC callback = callback_.load();
        if (active_.load() && callback != nullptr) {
            if (bannerPending.exchange(false)) {
                static const Banner banner;
                for (const char* bannerLine : banner.pointers) {
                    callback(bannerLine, SCC_MSG_INFO);
                }
            }
            if (callback(line.c_str(), static_cast<DWORD>(kind)) == SCC_MSG_RTN_CANCEL) {
                provider_->RequestCancel();
            }
        }
        return true;
    }

    std::atomic<LPTEXTOUTPROC> callback_{nullptr};
    provider::CSccProvider* const provider_;
    std::atomic<bool> active_{false};
};

}  // namespace

bool CreateOutputSink(ISccOut** out, provider::CSccProvider* provider) {
    if (out == nullptr || provider == nullptr) {
        return false;
    }
    *out = nullptr;
    WriteDebugLog("CSccOut: Constructor begin");
    auto* sink = new CRefCounted<CSccOut>(provider);
    sink->AddRef();
    *out = sink;
    return true;
}

}  // namespace harbrook::infra
