/*
 * Holds the process's single Host behind a mutex and hands it out as a shared_ptr, choosing one
 * from the environment on first use or after SetHost(nullptr). It also supplies the default
 * OpenDocument, which runs the desktop opener as a child with all three standard streams on the
 * null device, and a SetCursor that does nothing.
 */
#include "ui/host.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/process.h"
#include "ui/framework_services.h"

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
        // Declared before the lock guard, so the previous host is destroyed after the mutex is
        // released; a host whose destructor reached CurrentHost would otherwise lock the mutex it
        // already holds.
        std::shared_ptr<Host> old;  // released outside the lock
        const std::lock_guard<std::mutex> lock(mutex_);
        old = std::exchange(host_, std::shared_ptr<Host>(std::move(host)));
    }

    std::shared_ptr<Host> Get() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!host_) {
            // Chosen under the lock, so two first callers cannot create two hosts; an empty host_
            // left by SetHost(nullptr) triggers the choice again.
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
    // An empty target is refused as well; a target such as "-h" would reach the opener as an
    // option.
    if (target.empty() || target.front() == '-') {
        Log("ui: not opening '" + target + "': not a link or a document");
        return false;
    }
    platform::ProcessOptions options;
    options.stdinMode = platform::StreamMode::Null;
    options.stdoutMode = platform::StreamMode::Null;
    options.stderrMode = platform::StreamMode::Null;
    std::string error;
    // The opener gets exactly two argv entries, so spaces or quotes in the target are never split
    // or interpreted.
    const auto process = platform::Process::StartArgv({opener, target}, options, &error);
    if (!process) {
        Log("ui: cannot open '" + target + "': " + error);
        return false;
    }
    // Success means only that the opener started, not that it opened the target.
    return true;
}

void SetHost(std::unique_ptr<Host> host) {
    HostHolder::Instance().Set(std::move(host));
}

std::shared_ptr<Host> CurrentHost() {
    return HostHolder::Instance().Get();
}

}  // namespace harbrook::ui
