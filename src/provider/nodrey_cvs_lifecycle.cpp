// Construction, the client session's set-up and destruction.

#include <mutex>
#include <utility>

#include "infra/debug_log.h"
#include "infra/output_sink.h"
#include "infra/setting_names.h"
#include "infra/settings.h"
#include "infra/startup.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "provider/checker_hooks.h"
#include "provider/client/client_ids.h"
#include "provider/com_error_convention.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider {

CNodreyCvs::CNodreyCvs() = default;

bool CNodreyCvs::Initialise(bool monitoring) {
    infra::WriteDebugLog("CNodreyCvs: Object constructed");
    monitoring_ = monitoring;
    if (!monitoring_) {
        AddLiveProvider();
        counted_ = true;
    }
    return MakeClient();
}

bool CNodreyCvs::MakeClient() {
    if (!CreateClient()) {
        SetLastErrorText(infra::Tr("Cannot create SVNClient"));
        return false;
    }
    if (!SubscribeToClient()) {
        client_.Reset();
        SetLastErrorText(infra::Tr("Cannot subscribe to SVNClient events"));
        return false;
    }
    SetClientOptions();
    return true;
}

void CNodreyCvs::SetOutput(infra::RefPtr<infra::ISccOut> output) {
    output_ = std::move(output);
}

bool CNodreyCvs::CreateClient() {
    try {
        const auto object = platform::CreateComponent<platform::IUnknown>(client::kSvnClientClass);
        client_ = object.As<client::ISvnClient>();
    } catch (const platform::ComError& error) {
        infra::WriteDebugLog(
            ("CNodreyCvs: client not created: " + std::string(error.what())).c_str());
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return static_cast<bool>(client_);
}

bool CNodreyCvs::SubscribeToClient() {
    auto sink = platform::MakeComObject<CClientEventSink>(static_cast<IClientEventHandler*>(this));
    try {
        const auto container = client_.As<client::IConnectionPointContainer>();
        if (!container) {
            return false;
        }
        const auto point = container->FindConnectionPoint(client::ISvnClientEvents::kIid);
        if (!point) {
            return false;
        }
        eventCookie_ = point->Advise(sink.Get());
    } catch (const platform::ComError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    eventSink_ = std::move(sink);
    return true;
}

void CNodreyCvs::SetClientOptions() {
    std::string noCache(infra::settings::kNotUseAuthCache.fallback);
    GetSetting(std::string(infra::settings::kNotUseAuthCache.name), noCache);
    // A component that refuses an option still serves with its default.
    try {
        client_->SetOption(client::kOptionAdminFolder, infra::AdminFolderName());
    } catch (const platform::ComError&) {
    }
    try {
        client_->SetOption(client::kOptionInteractive, true);
    } catch (const platform::ComError&) {
    }
    try {
        client_->SetOption(client::kOptionNoCredentialCache, infra::IsSwitchOn(noCache));
    } catch (const platform::ComError&) {
    }
}

void CNodreyCvs::RenewClient() {
    infra::WriteDebugLog("CNodreyCvs: client renewed after a fault");
    DropClient();
    if (!MakeClient()) {
        return;
    }
    // The new client logs in as the old one did: the open project's context
    // still holds what the user told it.
    std::string user;
    bool open = false;
    // The folder-name cache of the open project has a client of its own,
    // which may have been the one that faulted; it goes after the lock.
    infra::RefPtr<CFolderStatusCache> folderNames;
    {
        const std::lock_guard guard(ProviderLock());
        open = !projectPath_.empty();
        user = userName_;
        if (CProjectSession* session = FindSession(projectUrl_);
            open && session != nullptr && session->cache) {
            folderNames = std::move(session->cache->folderStatus);
        }
    }
    folderNames.Reset();
    if (open) {
        SetupAuth(user);
    }
}

void CNodreyCvs::DropClient() {
    if (client_ && eventSink_) {
        try {
            const auto container = client_.As<client::IConnectionPointContainer>();
            if (container) {
                container->FindConnectionPoint(client::ISvnClientEvents::kIid)
                    ->Unadvise(eventCookie_);
            }
        } catch (const platform::ComError&) {
        }
    }
    // The client may keep the sink after a failed unsubscription: it must
    // not reach this object any more.
    if (eventSink_) {
        eventSink_->Disconnect();
        eventSink_.Reset();
    }
    eventCookie_ = 0;
    client_.Reset();
}

CNodreyCvs::~CNodreyCvs() {
    infra::WriteDebugLog("CNodreyCvs: Destructor begin");
    // Providers that share the sink may keep it: before anything of this
    // object goes, the sink and its window stop calling it.
    if (output_) {
        infra::DetachOutputSink(output_.Get(), this);
    }
    // The project's watch uses the client and the sink: it ends first.
    if (projectWatch_) {
        projectWatch_->Stop();
        projectWatch_.reset();
    }
    DropClient();
    output_.Reset();
    if (counted_) {
        RemoveLiveProvider();
    }
}

}  // namespace harbrook::provider
