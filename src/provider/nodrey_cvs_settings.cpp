// Settings and the pending connection: the provider's operations only
// forward to the process-wide stores.

#include "infra/settings.h"
#include "platform/tick.h"
#include "provider/nodrey_cvs.h"
#include "provider/pending_connection.h"
#include "provider/provider_lock.h"

namespace harbrook::provider {

bool CNodreyCvs::GetSetting(const std::string& name, std::string& value) {
    return infra::GetSetting(name, value);
}

bool CNodreyCvs::SetSetting(const std::string& name, const std::string& value) {
    return infra::SetSetting(name, value);
}

bool CNodreyCvs::GetSettingList(const std::string& name, std::vector<std::string>& items) {
    return infra::GetSettingList(name, items);
}

bool CNodreyCvs::SetSettingList(const std::string& name, const std::vector<std::string>& items) {
    return infra::SetSettingList(name, items);
}

bool CNodreyCvs::StorePendingConnection(const AdvancedGetOptions& options) {
    const std::lock_guard guard(ProviderLock());
    StorePending(options, platform::TickCount());
    return true;
}

bool CNodreyCvs::LoadPendingConnection(bool& present, bool& stale, AdvancedGetOptions& options) {
    // The tick is read under the lock: a store slipping in between would be
    // younger than `now` and count as 49 days old.
    const std::lock_guard guard(ProviderLock());
    LoadPending(platform::TickCount(), present, stale, options);
    return true;
}

bool CNodreyCvs::TouchPendingConnection() {
    const std::lock_guard guard(ProviderLock());
    TouchPending(platform::TickCount());
    return true;
}

bool CNodreyCvs::ClearPendingConnection() {
    ClearPending();
    return true;
}

}  // namespace harbrook::provider
