#pragma once

// The names each working-copy folder holds, as the working copy spells them,
// so that a path the IDE typed in another letter case can be given the
// working copy's spelling. A folder is read on the first question about it
// (one status call, not recursive, without the repository) and kept until it
// is forgotten; the session cache owns one and forgets with it.
//
// The cache has a client of its own, made on first use with no options set:
// it never asks the user anything and never contacts the repository, so it
// can serve while the provider's own client is busy.
//
// Thread safety: every operation may be called from any thread. Ask
// GetStoredName without ProviderLock() held (it may call the client);
// Forget and ForgetAll take only the cache's own short lock and may be
// called holding ProviderLock().

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "infra/ref_counted.h"
#include "platform/com_object.h"
#include "platform/text_case.h"
#include "provider/client/svn_client.h"

namespace harbrook::provider {

class CFolderStatusCache : public infra::IRefCounted {
  public:
    // The name the working copy stores for the last component of `path`
    // (an absolute path in any form PathParts takes). Of the names that
    // match ignoring letter case, a versioned one comes before an
    // unversioned one and the exact name before another spelling; among
    // equals the first the client listed. False when the folder is not a
    // working-copy folder, lists no such name, or could not be read (the
    // reason is then in LastErrorText()).
    bool GetStoredName(const std::string& path, std::string& name);

    // Drops what is known about `folder` (any path form): the next question
    // reads it again.
    void Forget(const std::string& folder);
    // Drops `folder` and every folder below it.
    void ForgetTree(const std::string& folder);
    // Drops every folder.
    void ForgetAll();

    // No other features.
    bool QueryFeature(uint32_t code, void** out) override;
    void OnRelease(int32_t) override {}
    void OnAddRef(int32_t) override {}

  protected:
    // Made only by MakeFolderStatusCache, destroyed by its last Release.
    CFolderStatusCache() = default;
    ~CFolderStatusCache() = default;

  private:
    // One folder: each listed name (in listing order among names equal
    // ignoring case) with whether it is versioned.
    using Names = std::multimap<std::string, bool, platform::LessIgnoringCase>;

    // Reads `folder` (PathParts full form) through the client; false when a
    // client call failed. Under loadLock_.
    bool Load(const std::string& folder, Names& names);
    bool EnsureClient();

    // Serialises the client's use and the loading of folders.
    std::mutex loadLock_;
    platform::ComPtr<client::ISvnClient> client_;  // loadLock_

    // Guards the records and the count of forgets; never held across a
    // client call.
    std::mutex lock_;
    std::map<std::string, Names, platform::LessIgnoringCase> folders_;
    // Counts the forgets, so that a folder read while it was forgotten is
    // not stored.
    uint64_t forgets_ = 0;
};

// Whether `path` is `folder` or lies below it (both in PathParts full form),
// ignoring letter case as the caches' keys do.
bool IsSameOrBelowFolder(std::string_view path, std::string_view folder);

// A new cache with one reference, for the caller to hold.
infra::RefPtr<CFolderStatusCache> MakeFolderStatusCache();

}  // namespace harbrook::provider
