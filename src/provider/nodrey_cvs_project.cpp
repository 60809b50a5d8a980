// Opening and closing a project, its authentication context, the user name,
// the default revision, the operation bracket and the per-project values.

#include <memory>
#include <mutex>
#include <utility>

#include "infra/debug_log.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "platform/tick.h"
#include "provider/auth_prompt_ui.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_auth.h"
#include "provider/com_error_convention.h"
#include "provider/monitoring_hooks.h"
#include "provider/nodrey_cvs.h"
#include "provider/operation_bracket.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider {

// Holds the provider's open project (path, URL, user name, default revision) and the data kept per
// project session in the shared session table. SetProject opens or closes the project under
// ProviderLock(), but runs client calls outside it: the URL lookup, stopping and starting the
// folder watch, and authentication. State is copied into locals under the lock for those calls,
// and results are written back under it. SetupAuth runs after each open. It reuses the session's
// stored auth cookie or makes a new context, then binds a prompt and stores the cookie and hold in
// the session. BeginOperation and EndOperation form a stack of entered sessions.
void CNodreyCvs::SetProject(const std::string* path, const std::string& url) {
    std::string line;
    std::string user;
    // Finding the URL asks the client, which never runs under ProviderLock().
    std::string projectUrl = url;
    // A null path means close. A non-empty URL from the caller is used as given; only an empty one
    // is looked up from the folder.
    if (path != nullptr && projectUrl.empty()) {
        GetURLForFolder(*path, projectUrl);
    }
    // A project reopened on another folder stops watching the old one; the
    // watch is stopped and started without ProviderLock(), which its thread
    // takes.
    const std::string watchFolder = path != nullptr && !monitoring_ ? *path : std::string();
    std::shared_ptr<ProjectWatch> stopping;
    bool startWatch = false;
    {
        std::unique_lock guard(ProviderLock());
        if (path != nullptr) {
            // The user name is copied under the lock so that SetupAuth, which runs after the lock
            // is released, uses the name as it was at open time.
            user = userName_;
            projectPath_ = *path;
            LastProjectStrings().path = *path;
            if (!path->empty()) {
                line = infra::Tr("Open project: ") + *path;
            }
            projectUrl_ = projectUrl;
            LastProjectStrings().url = projectUrl_;
            OpenSession(projectUrl_, user, platform::TickCount());
            if (!monitoring_) {
                StartRemoveRenameMonitor();
            }
        } else {
            if (!projectPath_.empty()) {
                line = infra::Tr("Closing project: ") + projectPath_;
            }
            projectPath_.clear();
            projectUrl_.clear();
        }
        // A watch already on the same folder is kept. For example, reopening on /a while /a is
        // watched leaves stopping null, and startWatch is false because projectWatch_ is still
        // set.
        if (projectWatch_ && watchedFolder_ != watchFolder) {
            stopping = std::move(projectWatch_);
            watchedFolder_.clear();
        }
        startWatch = !projectWatch_ && !watchFolder.empty();
    }
    if (stopping) {
        stopping->Stop();
    }
    if (startWatch) {
        auto watch = StartProjectWatch(watchFolder);
        // StartProjectWatch may return no watch. watchedFolder_ then stays empty and projectWatch_
        // null, so the next SetProject tries again.
        const std::lock_guard guard(ProviderLock());
        projectWatch_ = std::move(watch);
        watchedFolder_ = projectWatch_ ? watchFolder : std::string();
    }
    if (!line.empty()) {
        WriteStatusLine(line);
    }
    if (path != nullptr) {
        SetupAuth(user);
    }
}

bool CNodreyCvs::SetupAuth(const std::string& user) {
    int32_t storedCookie = 0;
    std::string url;
    {
        const std::lock_guard guard(ProviderLock());
        url = projectUrl_;
        // storedCookie stays 0 when no session exists for the URL or none has a cookie yet.
        if (const CProjectSession* session = FindSession(url)) {
            storedCookie = session->authCookie;
        }
    }
    if (!CallComponent([&] { Require(client_).SetOption(client::kOptionDefaultUser, user); })) {
        return false;
    }
    infra::WriteDebugLog(
        infra::FormatDebugText("SetupAuth: for Cookie : %d", storedCookie).c_str());
    int32_t cookie = 0;
    // Without a stored cookie the call itself makes the context, which then
    // needs its prompt as much as one made after a refusal.
    bool madeNew = storedCookie == 0;
    try {
        // A stored cookie the client refuses throws ComError. A fresh context is then requested
        // with cookie 0 and treated as new.
        cookie = Require(client_).UseAuth(storedCookie);
    } catch (const platform::ComError&) {
        infra::WriteDebugLog("SetupAuth: for NULL");
        if (!CallComponent([&] { cookie = Require(client_).UseAuth(0); })) {
            return false;
        }
        madeNew = true;
    }
    infra::WriteDebugLog("SetupAuth: return 'OK'");
    // A reused context already has its prompt bound from the call that made it.
    if (!madeNew) {
        return true;
    }
    WriteStatusLine(std::string(infra::Tr("Authenticating with default user")) + " - " + user);
    platform::ComPtr<platform::IUnknown> hold;
    const bool bound = CallComponent([&] {
        const auto prompt =
            platform::CreateComponent<client::ISvnAuthPrompt>(client::kSvnAuthPromptClass);
        prompt->SetUi(platform::MakeComObject<CAuthPromptUi>(parent_.load()).Get());
        prompt->Bind(cookie);
        // A component without holds keeps the context while this client
        // selects it.
        if (const auto holds = client_.As<client::ISvnAuthHolds>()) {
            hold = holds->HoldAuth(cookie);
        }
    });
    if (!bound) {
        return false;
    }
    // The session is looked up again by the URL copied earlier. If it is gone by now, the cookie
    // and hold are not stored.
    const std::lock_guard guard(ProviderLock());
    if (CProjectSession* session = FindSession(url)) {
        session->authCookie = cookie;
        session->authHold = std::move(hold);
    }
    return true;
}

void CNodreyCvs::WriteStatusLine(const std::string& line) {
    if (output_) {
        output_->WriteStatus(line.c_str());
    }
}

bool CNodreyCvs::GetProjectPath(std::string& path) {
    const std::lock_guard guard(ProviderLock());
    // With no project open, for example after a close, the path of the last project is returned
    // instead.
    path = projectPath_.empty() ? LastProjectStrings().path : projectPath_;
    return true;
}

bool CNodreyCvs::GetUserName(std::string& user) {
    const std::lock_guard guard(ProviderLock());
    user = userName_.empty() ? LastProjectStrings().user : userName_;
    return true;
}

bool CNodreyCvs::SetUserName(const std::string& user) {
    {
        const std::lock_guard guard(ProviderLock());
        userName_ = user;
        LastProjectStrings().user = user;
    }
    return CallComponent([&] { Require(client_).SetOption(client::kOptionDefaultUser, user); });
}

bool CNodreyCvs::SetDefaultRevision(const std::string& revision) {
    // The default revision is guarded by instanceLock_ only, not by ProviderLock().
    const std::lock_guard guard(instanceLock_);
    defaultRevision_ = revision;
    return true;
}

bool CNodreyCvs::GetDefaultRevision(std::string& revision) {
    const std::lock_guard guard(instanceLock_);
    revision = defaultRevision_;
    return true;
}

bool CNodreyCvs::BeginOperation() {
    // Read before taking the lock: the settings store reads files.
    const StatusSettings statusSettings = ReadStatusSettings();
    const std::lock_guard guard(ProviderLock());
    // Only the outermost Begin captures the status settings; nested calls keep the first ones
    // until the stack empties.
    if (enteredSessions_.empty()) {
        operationStatusSettings_ = statusSettings;
    }
    // Every Begin pushes one entry, an empty one when EnterOperation fails, so each End pops its
    // own. For example, Begin(ok) then Begin(fail) gives [url, empty]; the first End leaves
    // nothing, and the second leaves url.
    if (EnterOperation(projectUrl_, platform::TickCount())) {
        enteredSessions_.emplace_back(projectUrl_);
    } else {
        enteredSessions_.emplace_back();
    }
    return true;
}

bool CNodreyCvs::EndOperation() {
    const std::lock_guard guard(ProviderLock());
    // An End without a matching Begin does nothing.
    if (enteredSessions_.empty()) {
        return true;
    }
    // The URL entered at Begin is left, even if projectUrl_ has changed since then.
    const std::optional<std::string> entered = std::move(enteredSessions_.back());
    enteredSessions_.pop_back();
    if (enteredSessions_.empty()) {
        operationStatusSettings_.reset();
    }
    if (entered) {
        LeaveOperation(*entered, platform::TickCount());
    }
    return true;
}

bool CNodreyCvs::GetProjectValue(const std::string& name, std::vector<std::string>& values) {
    const std::lock_guard guard(ProviderLock());
    // Returns false both when there is no active cache for the current URL and when the name is
    // unknown.
    const CSessionCache* cache = ActiveCache(projectUrl_);
    if (cache == nullptr) {
        return false;
    }
    const auto found = cache->values.find(name);
    if (found == cache->values.end()) {
        return false;
    }
    values = found->second;
    return true;
}

bool CNodreyCvs::SetProjectValue(const std::string& name, const std::vector<std::string>& values) {
    const std::lock_guard guard(ProviderLock());
    // Without an active cache, the values are not kept, yet true is returned.
    if (CSessionCache* cache = ActiveCache(projectUrl_)) {
        cache->values[name] = values;
    }
    return true;
}

}  // namespace harbrook::provider
