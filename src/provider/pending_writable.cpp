/*
 * Queues files that need their read-only attribute removed after a check-in, keyed by full path
 * with the tick they were queued at, and drains entries that have waited long enough.
 */
#include "provider/pending_writable.h"

#include <sys/stat.h>

#include <map>
#include <mutex>

#include "infra/process_tables.h"
#include "platform/files.h"
#include "provider/provider_lock.h"

namespace harbrook::provider {
namespace {

constexpr int32_t kWaitMs = 999;

class PendingWritableTable final : public infra::ProcessTable {
  public:
    // A map keeps each path once, with its latest tick, and yields the ascending order that
    // PendingWritablePaths returns.
    std::map<std::string, uint32_t> queued;

    void Clear() override {
        const std::lock_guard guard(ProviderLock());
        queued.clear();
    }

  private:
    infra::ProcessTableRegistration registration_{*this};
};

// Built at load, as the session table is, so that registering never takes
// the table list's lock under ProviderLock().
PendingWritableTable table;

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void QueuePendingWritable(const std::string& path, uint32_t tick) {
    const std::lock_guard guard(ProviderLock());
    table.queued[path] = tick;
}

std::vector<std::string> PendingWritablePaths() {
    const std::lock_guard guard(ProviderLock());
    std::vector<std::string> paths;
    paths.reserve(table.queued.size());
    for (const auto& entry : table.queued) {
        paths.push_back(entry.first);
    }
    return paths;
}

size_t DrainPendingWritable(uint32_t now) {
    std::vector<std::string> due;
    {
        const std::lock_guard guard(ProviderLock());
        for (auto entry = table.queued.begin(); entry != table.queued.end();) {
            // Signed: an entry queued after `now` was read is not old but new.
            if (static_cast<int32_t>(now - entry->second) > kWaitMs) {
                due.push_back(entry->first);
                entry = table.queued.erase(entry);
            } else {
                ++entry;
            }
        }
    }
    // The due entries were already erased under the lock, so these disk calls run without it, and
    // a path that fails here is not queued again.
    for (const std::string& path : due) {
        if (IsRegularFile(path) && platform::IsReadOnly(path) == true) {
            platform::SetReadOnly(path, false);
        }
    }
    return due.size();
}

}  // namespace harbrook::provider
