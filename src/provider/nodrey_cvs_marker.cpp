// The checkout marker file as a provider operation: where the folder keeps
// it, which setting decides about locked files, and the burst's cache that
// must not keep the old names.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "infra/debug_log.h"
#include "infra/path_parts.h"
#include "infra/setting_names.h"
#include "infra/settings.h"
#include "platform/com_error.h"
#include "provider/checkout_marker.h"
#include "provider/nodrey_cvs.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"
#include "provider/wc_layout.h"

namespace harbrook::provider {

void CNodreyCvs::UpdateCheckoutMarker(const std::string& folder,
                                      const std::vector<std::string>& names, bool checkout,
                                      const std::vector<std::string>& lockedNames) {
    if (folder.empty() || names.empty()) {
        return;
    }
    const bool recordLocked = infra::SettingOn(infra::settings::kCheckoutLocked);
    std::optional<std::string> file;
    try {
        file = Layout().MakeFolderFilePlace(folder, kCheckoutMarkerFileName);
    } catch (const platform::ComError&) {
        // Like a marker file that cannot be opened: left alone.
        infra::WriteDebugLog(
            infra::FormatDebugText("Checkout marker: no place for >> %s", folder.c_str()).c_str());
    }
    UpdateCheckoutMarkerFile(file, folder, names, checkout, lockedNames, recordLocked);

    const std::lock_guard guard(ProviderLock());
    if (CSessionCache* cache = ActiveCache(projectUrl_)) {
        cache->markerSets.erase(infra::PathParts(folder).Full());
    }
}

}  // namespace harbrook::provider
