/*
 * Thread signalling primitives: Event pairs a flag with a condition variable, where Wait returns
 * once the flag is set and an auto-reset event clears it on the way out. RecursiveLock wraps a
 * recursive mutex and records the owning thread at the outermost acquisition.
 */
#include "platform/sync.h"

#include <chrono>

namespace harbrook::platform {

Event::Event(Reset kind, bool initiallySet) : autoReset_(kind == Reset::Auto), set_(initiallySet) {}

void Event::Set() {
    {
        std::lock_guard guard(mutex_);
        set_ = true;
    }
    // One notify suffices for auto-reset since only one waiter can consume the flag.
    if (autoReset_) {
        signalled_.notify_one();
    } else {
        signalled_.notify_all();
    }
}

void Event::ResetEvent() {
    std::lock_guard guard(mutex_);
    set_ = false;
}

bool Event::IsSet() const {
    std::lock_guard guard(mutex_);
    return set_;
}

bool Event::Wait(uint32_t timeoutMs) {
    std::unique_lock guard(mutex_);
    const auto ready = [this] { return set_; };
    if (timeoutMs == kInfinite) {
        signalled_.wait(guard, ready);
    } else if (!signalled_.wait_for(guard, std::chrono::milliseconds(timeoutMs), ready)) {
        return false;
    }
    // Cleared under the same lock that saw it set, so only one waiter passes per Set.
    if (autoReset_) {
        set_ = false;
    }
    return true;
}

void RecursiveLock::lock() {
    mutex_.lock();
    if (depth_++ == 0) {
        owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }
}

bool RecursiveLock::try_lock() {
    if (!mutex_.try_lock()) {
        return false;
    }
    if (depth_++ == 0) {
        owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }
    return true;
}

void RecursiveLock::unlock() {
    // The owner is cleared before the mutex is released, so no other thread finds a stale owner
    // once it holds the lock.
    if (--depth_ == 0) {
        owner_.store(std::thread::id{}, std::memory_order_relaxed);
    }
    mutex_.unlock();
}

bool RecursiveLock::HeldByCurrentThread() const {
    return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

}  // namespace harbrook::platform
