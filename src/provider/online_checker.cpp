#include "provider/online_checker.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "infra/setting_names.h"
#include "infra/settings_registry.h"
#include "platform/com_error.h"
#include "platform/com_factory.h"
#include "platform/com_init.h"
#include "platform/registry_store.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_client.h"
#include "provider/probe_url.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider {
namespace {

constexpr uint32_t kRoundMs = 100;
constexpr int kRoundsBetweenChecks = 600;

std::atomic<int> roundsBetweenChecks{kRoundsBetweenChecks};
std::atomic<int64_t> checksMade{0};
std::atomic<bool> checkerClientFails{false};
std::atomic<int> checkersStopping{0};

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
    if (checkerClientFails.load()) {
        return {};
    }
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
// could only fail or ask for a login nobody is there to give.
std::vector<ProbeTarget> CollectTargets() {
    std::vector<ProbeTarget> targets;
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
void StoreResults(const std::vector<ProbeTarget>& targets) {
    std::map<std::string, bool> online;
    for (const ProbeTarget& target : targets) {
        online.emplace(target.url, target.online);
    }
    const std::lock_guard guard(ProviderLock());
    for (auto& [key, session] : Sessions()) {
        const auto found = online.find(ProbeUrlFor(session.url));
        if (found != online.end()) {
            session.online = found->second;
        }
    }
}

// One check. False when the stop event came during it: nothing is stored.
bool RunCheck(client::ISvnClient* client, platform::Event& stop) {
    if (!ChecksSwitchedOn()) {
        ++checksMade;
        return true;
    }
    // Without a client nothing was learnt: storing "offline" for every
    // project would make the IDE work offline until the next forced check.
    if (client == nullptr) {
        ++checksMade;
        return true;
    }
    std::vector<ProbeTarget> targets = CollectTargets();
    for (ProbeTarget& target : targets) {
        if (stop.Wait(0)) {
            return false;
        }
        target.online = Answers(*client, target);
    }
    if (stop.Wait(0)) {
        return false;
    }
    StoreResults(targets);
    ++checksMade;
    return true;
}

void OnlineCheckerThread(platform::Event& stop, platform::Event& finished) {
    {
        const platform::ComInitScope com;
        platform::ComPtr<client::ISvnClient> client = MakeCheckerClient();
        int rounds = 0;
        while (!stop.Wait(kRoundMs)) {
            if (rounds++ <= roundsBetweenChecks.load()) {
                continue;
            }
            rounds = 0;
            bool goOn = true;
            try {
                goOn = RunCheck(client.Get(), stop);
            } catch (const std::exception&) {
                // Whatever went wrong stays within this round; the flags keep
                // their last answers.
            }
            if (!goOn) {
                break;
            }
        }
        client.Reset();
    }
    finished.Set();
}

}  // namespace

OnlineChecker::OnlineChecker()
    : thread_(&OnlineCheckerThread, std::ref(stop_), std::ref(finished_)) {}

OnlineChecker::~OnlineChecker() {
    Stop();
}

void OnlineChecker::Stop() {
    if (!thread_.joinable()) {
        return;
    }
    stop_.Set();
    ++checkersStopping;
    finished_.Wait(platform::Event::kInfinite);
    thread_.join();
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

}  // namespace testing
}  // namespace harbrook::provider
