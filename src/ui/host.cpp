#include "ui/host.h"

#include <mutex>
#include <utility>
#include <vector>

#include "infra/debug_log.h"
#include "platform/process.h"

namespace harbrook::ui {
namespace {

// The one host of the process. Callers keep a shared reference for the call,
// so replacing the host while another thread uses it is safe.
class HostHolder {
  public:
    static HostHolder& Instance() {
        static HostHolder holder;
        return holder;
    }

    void Set(std::unique_ptr<Host> host) {
        std::shared_ptr<Host> old;  // released outside the lock
        const std::lock_guard<std::mutex> lock(mutex_);
        old = std::exchange(host_, std::shared_ptr<Host>(std::move(host)));
    }

    std::shared_ptr<Host> Get() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!host_) {
            host_ = ChooseHostFromEnvironment();
        }
        return host_;
    }

  private:
    std::mutex mutex_;
    std::shared_ptr<Host> host_;
};

}  // namespace

bool Host::OpenDocument(const std::string& target) {
    return StartDesktopOpener(target);
}

void Host::SetCursor(Cursor) {}

bool StartDesktopOpener(const std::string& target, const std::string& opener) {
    if (target.empty() || target.front() == '-') {
        infra::WriteDebugLog(
            infra::FormatDebugText("ui: not opening '%s': not a link or a document", target.c_str())
                .c_str());
        return false;
    }
    platform::ProcessOptions options;
    options.stdinMode = platform::StreamMode::Null;
    options.stdoutMode = platform::StreamMode::Null;
    options.stderrMode = platform::StreamMode::Null;
    std::string error;
    const auto process = platform::Process::StartArgv({opener, target}, options, &error);
    if (!process) {
        infra::WriteDebugLog(
            infra::FormatDebugText("ui: cannot open '%s': %s", target.c_str(), error.c_str())
                .c_str());
        return false;
    }
    return true;
}

void SetHost(std::unique_ptr<Host> host) {
    HostHolder::Instance().Set(std::move(host));
}

std::shared_ptr<Host> CurrentHost() {
    return HostHolder::Instance().Get();
}

}  // namespace harbrook::ui
