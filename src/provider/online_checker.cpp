#include "provider/online_checker.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "infra/debug_log.h"
#include "infra/setting_names.h"
#include "infra/settings_registry.h"
#include "platform/com_error.h"
#include "platform/com_factory.h"
#include "platform/com_init.h"
#include "platform/module_info.h"
#include "platform/registry_store.h"
#include "platform/sync.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_client.h"
#include "provider/probe_url.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider {

// Everything the thread uses beyond the process-wide tables. The thread
// holds a reference, so one that a stop leaves behind never reaches into a
// finished OnlineChecker.
struct OnlineChecker::Shared {
    platform::Event stop{platform::Event::Reset::Manual};
    platform::Event finished{platform::Event::Reset::Manual};
    // Checkers started while the test seam is on go without a client.
    const bool withoutClient;

    // Guards what follows. The thread holds it for as long as it reads or
    // writes session records, so once Stop has set `stopped` the records are
    // never touched again, whatever the thread is still inside of.
    std::mutex mutex;
    bool stopped = false;
    bool ended = false;
    bool leftRunning = false;
    // The client of the round in progress, for Stop to cancel.
    platform::ComPtr<client::ISvnClient> probing;

    explicit Shared(bool noClient) : withoutClient(noClient) {}
};

namespace {

constexpr uint32_t kRoundMs = 100;
constexpr int kRoundsBetweenChecks = 600;

std::atomic<int> roundsBetweenChecks{kRoundsBetweenChecks};
std::atomic<int64_t> checksMade{0};
std::atomic<bool> checkerClientFails{false};
std::atomic<int> checkersStopping{0};
std::atomic<int> checkersLeftRunning{0};

// One repository to ask, with the authentication context of the first
// session that named it.
struct ProbeTarget {
    std::string url;
    int32_t cookie = 0;
    bool online = false;
};

// Created as a provider creates its client. Its prompts stay off (a new
// client is not interactive), so the checker never waits for a person.
platform::ComPtr<client::ISvnClient> MakeCheckerClient() {
    try {
        return platform::CreateComponent<platform::IUnknown>(client::kSvnClientClass)
            .As<client::ISvnClient>();
    } catch (const platform::ComError&) {
    } catch (const std::bad_alloc&) {
    }
    return {};
}

bool ChecksSwitchedOn() {
    const auto where = infra::MapSetting(infra::settings::kAutoOnline.name);
    return AutoOnlineAllowsChecks(
        platform::RegGetText(platform::Hive::CurrentUser, where.key, where.valueName));
}

// Sessions without a cookie have never been authenticated: probing them
// could only fail or ask for a login nobody is there to give. Nothing once
// the checker is stopped.
std::optional<std::vector<ProbeTarget>> CollectTargets(OnlineChecker::Shared& shared) {
    std::vector<ProbeTarget> targets;
    const std::lock_guard stopGuard(shared.mutex);
    if (shared.stopped) {
        return std::nullopt;
    }
    const std::lock_guard guard(ProviderLock());
    for (const auto& [key, session] : Sessions()) {
        if (session.authCookie == 0) {
            continue;
        }
        std::string url = ProbeUrlFor(session.url);
        const bool known = std::any_of(targets.begin(), targets.end(),
                                       [&](const ProbeTarget& t) { return t.url == url; });
        if (!known) {
            targets.push_back({std::move(url), session.authCookie, false});
        }
    }
    return targets;
}

bool Answers(client::ISvnClient& client, const ProbeTarget& target) {
    try {
        client.UseAuth(target.cookie);
        client.Probe(target.url, "HEAD");
        return true;
    } catch (const platform::ComError& error) {
        // A server that wants a login the context cannot give has answered.
        // Without the credential cache no login is ever remembered for it.
        return error.Code() == client::SvnErrorCode(client::kSvnErrorNotAuthorized);
    } catch (const std::bad_alloc&) {
    }
    return false;
}

// Every record whose URL probes as a target gets its answer. The records are
// matched through the same canonical form they were probed under: a stored
// URL with a blank or a non-ASCII letter is not equal to its probed form.
// False, storing nothing, once the checker is stopped.
bool StoreResults(OnlineChecker::Shared& shared, const std::vector<ProbeTarget>& targets) {
    std::map<std::string, bool> online;
    for (const ProbeTarget& target : targets) {
        online.emplace(target.url, target.online);
    }
    const std::lock_guard stopGuard(shared.mutex);
    if (shared.stopped) {
        return false;
    }
    const std::lock_guard guard(ProviderLock());
    for (auto& [key, session] : Sessions()) {
        const auto found = online.find(ProbeUrlFor(session.url));
        if (found != online.end()) {
            session.online = found->second;
        }
    }
    ++checksMade;
    return true;
}

// Counts a check that ended without storing anything; false when the stop
// came first.
bool CountCheck(OnlineChecker::Shared& shared) {
    const std::lock_guard guard(shared.mutex);
    if (shared.stopped) {
        return false;
    }
    ++checksMade;
    return true;
}

// The round's client, published for Stop to cancel while the round runs.
class ProbingClient {
  public:
    ProbingClient(OnlineChecker::Shared& shared, platform::ComPtr<client::ISvnClient> client)
        : shared_(shared), client_(std::move(client)) {
        const std::lock_guard guard(shared_.mutex);
        shared_.probing = client_;
    }
    ~ProbingClient() {
        const std::lock_guard guard(shared_.mutex);
        shared_.probing.Reset();
    }
    ProbingClient(const ProbingClient&) = delete;
    ProbingClient& operator=(const ProbingClient&) = delete;

    client::ISvnClient& operator*() const { return *client_; }

  private:
    OnlineChecker::Shared& shared_;
    platform::ComPtr<client::ISvnClient> client_;
};

// One check. False when the stop came during it: nothing is stored.
bool RunCheck(OnlineChecker::Shared& shared) {
    if (!ChecksSwitchedOn()) {
        return CountCheck(shared);
    }
    // Made for each round, so that between rounds the checker selects no
    // authentication context and keeps none alive.
    platform::ComPtr<client::ISvnClient> made =
        shared.withoutClient ? platform::ComPtr<client::ISvnClient>() : MakeCheckerClient();
    // Without a client nothing was learnt: storing "offline" for every
    // project would make the IDE work offline until the next forced check.
    if (!made) {
        return CountCheck(shared);
    }
    const ProbingClient client(shared, std::move(made));
    std::optional<std::vector<ProbeTarget>> targets = CollectTargets(shared);
    if (!targets) {
        return false;
    }
    for (ProbeTarget& target : *targets) {
        if (shared.stop.Wait(0)) {
            return false;
        }
        target.online = Answers(*client, target);
    }
    return StoreResults(shared, *targets);
}

// The thread's last act: after it, nothing of the checker is touched.
void EndThread(OnlineChecker::Shared& shared) {
    {
        const std::lock_guard guard(shared.mutex);
        shared.ended = true;
        if (shared.leftRunning) {
            --checkersLeftRunning;
        }
    }
    shared.finished.Set();
}

void OnlineCheckerThread(std::shared_ptr<OnlineChecker::Shared> shared) {
    {
        const platform::ComInitScope com;
        int rounds = 0;
        while (!shared->stop.Wait(kRoundMs)) {
            if (rounds++ <= roundsBetweenChecks.load()) {
                continue;
            }
            rounds = 0;
            bool goOn = true;
            try {
                goOn = RunCheck(*shared);
            } catch (const std::exception&) {
                // Whatever went wrong stays within this round; the flags keep
                // their last answers.
            }
            if (!goOn) {
                break;
            }
        }
    }
    EndThread(*shared);
}

}  // namespace

OnlineChecker::OnlineChecker()
    : shared_(std::make_shared<Shared>(checkerClientFails.load())),
      thread_(&OnlineCheckerThread, shared_) {}

OnlineChecker::~OnlineChecker() {
    Stop();
}

void OnlineChecker::Stop() {
    if (!thread_.joinable()) {
        return;
    }
    ++checkersStopping;
    platform::ComPtr<client::ISvnClient> probing;
    {
        const std::lock_guard guard(shared_->mutex);
        shared_->stopped = true;
        probing = shared_->probing;
    }
    shared_->stop.Set();
    // Ends a probe at its next cancel check. A probe blocked in a read of a
    // silent server is not there: the library checks before each read only.
    if (probing) {
        probing->Cancel();
        probing.Reset();
    }
    bool ended = shared_->finished.Wait(kStopWaitMs);
    if (!ended) {
        const std::lock_guard guard(shared_->mutex);
        ended = shared_->ended;
        if (!ended) {
            shared_->leftRunning = true;
            ++checkersLeftRunning;
        }
    }
    if (ended) {
        thread_.join();
    } else {
        // The thread returns into this module's code whenever its probe
        // ends, perhaps after the IDE has closed the library.
        platform::KeepModuleLoaded(reinterpret_cast<const void*>(&OnlineCheckerThread));
        thread_.detach();
        infra::WriteDebugLog("OnlineChecker: stopped with a probe still waiting for its server");
    }
    --checkersStopping;
}

bool AutoOnlineAllowsChecks(const std::optional<std::string>& value) {
    const std::string text = value && !value->empty() ? *value : "1";
    return text == "1";
}

namespace testing {

void SetOnlineCheckerRounds(int rounds) {
    roundsBetweenChecks = rounds;
}

void SetCheckerClientFails(bool fails) {
    checkerClientFails = fails;
}

int64_t OnlineChecksMade() {
    return checksMade.load();
}

int OnlineCheckersStopping() {
    return checkersStopping.load();
}

int OnlineCheckersLeftRunning() {
    return checkersLeftRunning.load();
}

}  // namespace testing
}  // namespace harbrook::provider
