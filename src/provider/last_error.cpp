/*
 * Holds one process-wide error string behind its own mutex. The getter returns a copy, so a reader
 * never sees a write halfway through.
 */
#include "provider/last_error.h"

#include <mutex>
#include <utility>

namespace harbrook::provider {
namespace {

// Function-local statics are built on first use, so the first call may come from any thread.
std::mutex& TextLock() {
    static std::mutex lock;
    return lock;
}

std::string& Text() {
    static std::string text;
    return text;
}

}  // namespace

std::string LastErrorText() {
    const std::lock_guard guard(TextLock());
    return Text();
}

void SetLastErrorText(std::string text) {
    const std::lock_guard guard(TextLock());
    Text() = std::move(text);
}

}  // namespace harbrook::provider
