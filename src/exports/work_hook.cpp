/*
 * Keeps one optional test hook, which RunWorkHook calls with an export's name. The hook sits in a
 * shared pointer that is copied under the lock and called outside it, so a hook replaced meanwhile
 * stays alive until its current call ends.
 */
#include "exports/work_hook.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace harbrook::exports {
namespace {

std::mutex hookLock;
std::shared_ptr<const std::function<void(const char*)>> currentHook;
// Spares the lock on every export while no test has set a hook.
std::atomic<bool> hookSet{false};

}  // namespace

namespace testing {

void SetWorkHook(std::function<void(const char* exportName)> hook) {
    const std::lock_guard guard(hookLock);
    if (hook) {
        currentHook = std::make_shared<const std::function<void(const char*)>>(std::move(hook));
        hookSet.store(true);
    } else {
        currentHook.reset();
        hookSet.store(false);
    }
}

}  // namespace testing

void RunWorkHook(const char* exportName) {
    // The flag is read without the lock, so a hook set at the same moment may be missed on this
    // call.
    if (!hookSet.load()) {
        return;
    }
    std::shared_ptr<const std::function<void(const char*)>> hook;
    {
        const std::lock_guard guard(hookLock);
        hook = currentHook;
    }
    if (hook) {
        (*hook)(exportName);
    }
}

}  // namespace harbrook::exports
