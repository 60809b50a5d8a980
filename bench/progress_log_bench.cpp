// The progress window's log as a long status burst fills it: the cost of one
// line after 0, 1,000, 10,000 and 100,000 lines. A line goes the whole way
// (the output sink, the debug log, the call carried to the window's thread,
// the append); the log's edit alone is measured too.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "infra/debug_log.h"
#include "infra/output_sink.h"
#include "infra/ref_counted.h"
#include "platform/files.h"
#include "resources/progress_dialog_template.h"
#include "ui/dialog.h"
#include "ui/edit.h"
#include "ui/host.h"
#include "ui/message_loop.h"
#include "ui/null_host.h"
#include "ui/styles.h"

namespace harbrook::infra {
namespace {

constexpr int kMeasuredLines = 1000;

// A provider that never cancels and has no window.
class QuietOwner : public IOutputOwner {
  public:
    bool PumpMessages(bool& cancel) override {
        cancel = false;
        return true;
    }
    void RequestCancel() override {}
    bool HasCancelMode() override { return false; }
    bool GetParentWindow(ui::Hwnd& window) override {
        window = 0;
        return true;
    }
};

// Settings, debug log and user interface of the bench's own: a temporary
// folder, and no user.
class BenchWorld {
  public:
    BenchWorld() : folder_(platform::TempFolder::Create("hbprog")) {
        if (folder_) {
            ::setenv("HARBROOK_USER_REG", (folder_->Path() + "/user.reg").c_str(), 1);
            ::setenv("HARBROOK_MACHINE_REG", (folder_->Path() + "/machine.reg").c_str(), 1);
            testing::UseDebugLogFolder(folder_->Path());
        }
        ui::SetHost(std::make_unique<ui::NullHost>());
    }
    bool Ready() const { return folder_.has_value(); }

  private:
    std::optional<platform::TempFolder> folder_;
};

BenchWorld& World() {
    static BenchWorld world;
    return world;
}

std::string Line(int64_t number) {
    return "Status of src/module" + std::to_string(number % 97) + "/file" + std::to_string(number) +
           ".cpp";
}

// Lines written to a sink with a progress window, after state.range(0)
// lines that are not measured.
void BM_SinkLineAfter(benchmark::State& state) {
    if (!World().Ready()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    QuietOwner owner;
    ISccOut* raw = nullptr;
    if (!CreateOutputSink(&raw, &owner) || ProgressWindowOf(raw) == 0) {
        state.SkipWithError("no progress window");
        return;
    }
    const auto sink = RefPtr<ISccOut>::Adopt(raw);
    int64_t number = 0;
    for (; number < state.range(0); ++number) {
        sink->WriteStatus(Line(number).c_str());
    }
    for (auto _ : state) {
        sink->WriteStatus(Line(number++).c_str());
    }
    size_t logLines = 0;
    ui::SendCall(ProgressWindowOf(sink.Get()), [&](ui::Window& window) {
        logLines = static_cast<size_t>(
            static_cast<ui::Dialog&>(window).Item<ui::Edit>(resources::kProgressLog).LineCount());
    });
    state.counters["log_lines"] = static_cast<double>(logLines);
}
// The window's thread does the appending: the processor time is the process's.
BENCHMARK(BM_SinkLineAfter)
    ->MeasureProcessCPUTime()
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(kMeasuredLines)
    ->Unit(benchmark::kMicrosecond);

// The log's edit alone, on this thread, with the window's line limit.
void BM_EditAppendAfter(benchmark::State& state) {
    ui::DialogTemplate plain;
    plain.resourceId = 1;
    plain.controls = {{resources::kProgressLog,
                       ui::ControlKind::Edit,
                       "",
                       {3, 3, 237, 69},
                       ui::ES_MULTILINE | ui::ES_READONLY}};
    ui::Dialog dialog(plain);
    if (!dialog.Create(0)) {
        state.SkipWithError("no window");
        return;
    }
    auto& log = dialog.Item<ui::Edit>(resources::kProgressLog);
    log.SetLineLimit(4000);
    int64_t number = 0;
    for (; number < state.range(0); ++number) {
        log.AppendText(Line(number) + "\r\n");
        log.LineScroll(32000);
    }
    for (auto _ : state) {
        log.AppendText(Line(number++) + "\r\n");
        log.LineScroll(32000);
    }
    state.counters["log_lines"] = log.LineCount();
    dialog.DestroyWindow();
}
BENCHMARK(BM_EditAppendAfter)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(kMeasuredLines)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace harbrook::infra

BENCHMARK_MAIN();
