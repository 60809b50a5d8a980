/*
 * Tracks the threads running inside the owner as a list of thread ids under one mutex. Enter
 * records the caller only while an owner is set, and Leave removes one matching entry and wakes
 * waiters. Detach clears the owner, then waits until every remaining entry belongs to its own
 * thread, so it never waits on a call it is itself inside.
 */
#include "infra/owner_link.h"

#include <algorithm>

namespace harbrook::infra {

IOutputOwner* OwnerLink::Enter() {
    const std::lock_guard guard(mutex_);
    if (owner_ != nullptr) {
        inside_.push_back(std::this_thread::get_id());
    }
    return owner_;
}

void OwnerLink::Leave() {
    {
        const std::lock_guard guard(mutex_);
        const auto found = std::find(inside_.begin(), inside_.end(), std::this_thread::get_id());
        if (found != inside_.end()) {
            inside_.erase(found);
        }
    }
    left_.notify_all();
}

void OwnerLink::Detach(const IOutputOwner* owner) {
    std::unique_lock lock(mutex_);
    if (owner == nullptr || owner_ != owner) {
        return;
    }
    owner_ = nullptr;
    const auto self = std::this_thread::get_id();
    left_.wait(lock, [&] {
        return std::all_of(inside_.begin(), inside_.end(),
                           [self](std::thread::id id) { return id == self; });
    });
}

}  // namespace harbrook::infra
