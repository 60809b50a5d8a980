#include "monitor/monitor_thread.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "infra/debug_log.h"
#include "infra/ref_counted.h"
#include "infra/scc_out.h"
#include "infra/setting_names.h"
#include "infra/settings.h"
#include "monitor/monitor_dialogs.h"
#include "monitor/monitor_tables.h"
#include "monitor/monitor_timing.h"
#include "platform/com_init.h"
#include "platform/sync.h"
#include "platform/tick.h"
#include "provider/checker_hooks.h"
#include "provider/event_tables.h"
#include "provider/pending_writable.h"
#include "provider/provider_factory.h"
#include "provider/provider_lock.h"

namespace harbrook::monitor {
namespace {

// The monitor's own provider only asks whether the projects are online;
// what it would write has no window to go to.
class DebugLogSink : public infra::ISccOut {
  public:
    bool QueryFeature(uint32_t, void**) override { return false; }
    void OnRelease(int32_t) override {}
    void OnAddRef(int32_t) override {}
    bool WriteError(const char* text) override { return Log(text); }
    bool WriteWarning(const char* text) override { return Log(text); }
    bool WriteInfo(const char* text) override { return Log(text); }
    bool WriteStatus(const char* text) override { return Log(text); }
    bool ShowProgress(bool, ui::Hwnd) override { return true; }
    bool UpdateProgress(uint32_t, uint32_t) override { return true; }

  private:
    static bool Log(const char* text) {
        infra::WriteDebugLog(("Monitor: " + std::string(text != nullptr ? text : "")).c_str());
        return true;
    }
};

// One table's dialog: shown once the table has kept its size for a pass.
struct TableWatch {
    size_t lastSize = 0;
    bool leftAfterDialog = false;  // entries were left by the last dialog
};

class MonitorThread {
  public:
    MonitorThread() : thread_([this] { Run(); }) {}
    MonitorThread(const MonitorThread&) = delete;
    MonitorThread& operator=(const MonitorThread&) = delete;
    ~MonitorThread() { Stop(); }

    void Stop() {
        stop_.Set();
        if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
            thread_.join();
        }
    }

  private:
    void Run() {
        const platform::ComInitScope com;
        infra::WriteDebugLog("MonitorThread: started");
        infra::RefPtr<infra::ISccOut> sink(new infra::CRefCounted<DebugLogSink>());
        provider::CSccProvider* made = nullptr;
        provider::CreateProviderWithOutput(&made, sink.Get());
        provider_ = infra::RefPtr<provider::CSccProvider>::Adopt(made);
        while (!stop_.Wait(CurrentMonitorTimings().passMs)) {
            try {
                Pass();
            } catch (const std::exception& error) {
                // A dialog or the repository failed in a way nobody asked
                // about: the monitor goes on with the next pass.
                infra::WriteDebugLog(("MonitorThread: " + std::string(error.what())).c_str());
            }
        }
        provider_.Reset();
        infra::WriteDebugLog("MonitorThread: stopped");
    }

    void Pass() {
        // An editor's save or a file written back leaves entries the disk
        // no longer shows: they must not keep a table growing or open a dialog.
        DropStaleEntries();
        Serve(
            renames_, infra::settings::kRenameMonitor, &ShowRenameFilesDialog,
            [] { return RenameTable().size(); }, [] { RenameTable().clear(); });
        if (stop_.IsSet()) {
            return;
        }
        Serve(
            removals_, infra::settings::kRemoveMonitor, &ShowRemoveFilesDialog,
            [] { return RemoveTable().size(); }, [] { RemoveTable().clear(); });
        provider::DrainPendingWritable(platform::TickCount());
    }

    template <class Size, class Empty>
    void Serve(TableWatch& watch, const infra::Setting& setting, int (*show)(), Size size,
               Empty empty) {
        size_t now = 0;
        {
            const std::lock_guard guard(provider::ProviderLock());
            now = size();
        }
        if (now == 0 || now != watch.lastSize) {
            watch.lastSize = now;
            return;
        }
        // Anything but "0" shows the dialog.
        if (infra::SettingText(setting) == "0") {
            const std::lock_guard guard(provider::ProviderLock());
            empty();
            watch.lastSize = 0;
            return;
        }
        // Entries the last dialog left are offered again only while the
        // repository can take them.
        if (watch.leftAfterDialog && provider_ && !provider_->IsProjectsOnline(false, "")) {
            return;
        }
        show();
        const std::lock_guard guard(provider::ProviderLock());
        watch.lastSize = size();
        watch.leftAfterDialog = watch.lastSize != 0;
    }

    platform::Event stop_{platform::Event::Reset::Manual};
    infra::RefPtr<provider::CSccProvider> provider_;
    TableWatch renames_;
    TableWatch removals_;
    std::thread thread_;  // last: it runs over everything above
};

// The running monitor; ProviderLock().
std::unique_ptr<MonitorThread>& Running() {
    static std::unique_ptr<MonitorThread> running;
    return running;
}

// A library unloaded while an IDE still holds providers must not leave the
// monitor running in code that is gone. Made after what the monitor uses,
// so it goes first.
struct UnloadStop {
    UnloadStop() {
        provider::ProviderLock();
        provider::WatchedSet();
        RemoveTable();
        Running();
        infra::WriteDebugLog("MonitorThread: unload guard ready");
    }
    ~UnloadStop() {
        std::unique_ptr<MonitorThread> stopping;
        {
            const std::lock_guard guard(provider::ProviderLock());
            stopping = std::move(Running());
        }
    }
};

}  // namespace

void StartMonitorThread() {
    static UnloadStop unloadStop;
    const std::lock_guard guard(provider::ProviderLock());
    if (Running()) {
        return;
    }
    try {
        Running() = std::make_unique<MonitorThread>();
    } catch (const std::system_error& error) {
        infra::WriteDebugLog(
            ("MonitorThread: thread not started: " + std::string(error.what())).c_str());
    }
}

void StopMonitorThread() {
    std::unique_ptr<MonitorThread> stopping;
    {
        const std::lock_guard guard(provider::ProviderLock());
        // A provider made while the last one was going keeps the monitor.
        if (provider::LiveProviderCount() > 0) {
            return;
        }
        stopping = std::move(Running());
    }
    // Destroying it waits for the thread, which takes ProviderLock().
}

bool MonitorThreadRunning() {
    const std::lock_guard guard(provider::ProviderLock());
    return Running() != nullptr;
}

}  // namespace harbrook::monitor
