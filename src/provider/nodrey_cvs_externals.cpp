// The svn:externals definitions of working-copy folders, read once per burst.

#include <mutex>
#include <string>
#include <vector>

#include "infra/path_parts.h"
#include "provider/com_error_convention.h"
#include "provider/nodrey_cvs.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider {

// Looks first in the active burst's cache under the folder's full path, and a hit skips the
// client. On a miss it reads the property non-recursively and parses it. The result is stored only
// when a burst is active. The lock is not held during the client call, so concurrent misses may
// both fetch, and insert_or_assign keeps the last result.
bool CNodreyCvs::GetExternals(const std::string& folder, std::vector<ExternalsEntry>& entries) {
    const std::string key = infra::PathParts(folder).Full();
    {
        const std::lock_guard guard(ProviderLock());
        if (const CSessionCache* cache = ActiveCache(projectUrl_)) {
            if (const auto found = cache->externals.find(key); found != cache->externals.end()) {
                entries = found->second;
                return true;
            }
        }
    }
    std::string definition;
    if (!CallComponent([&] {
            definition = Require(client_).PropGet(folder, "svn:externals", "", "", false);
        })) {
        // On failure the entries are left as they were and nothing is cached.
        return false;
    }
    entries = ParseExternalsDefinition(definition);
    const std::lock_guard guard(ProviderLock());
    if (CSessionCache* cache = ActiveCache(projectUrl_)) {
        cache->externals.insert_or_assign(key, entries);
    }
    return true;
}

}  // namespace harbrook::provider
