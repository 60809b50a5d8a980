/*
 * Holds the one recursive lock, built on first use.
 */
#include "provider/provider_lock.h"

namespace harbrook::provider {

platform::RecursiveLock& ProviderLock() {
    static platform::RecursiveLock lock;
    return lock;
}

}  // namespace harbrook::provider
