/*
 * Collects event strings from several threads in arrival order behind a single mutex, so a test
 * can wait for and check what happened. Every method takes the same lock, and Events hands back a
 * copy that callers can read while other threads keep adding.
 */
#pragma once

// An event log that several threads write to.

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace harbrook::ui::testing {

class ThreadLog {
  public:
    void Add(std::string event) {
        const std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(std::move(event));
    }
    std::vector<std::string> Events() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    bool Has(const std::string& event) const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return std::find(events_.begin(), events_.end(), event) != events_.end();
    }
    int Count(const std::string& event) const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(std::count(events_.begin(), events_.end(), event));
    }

  private:
    // Mutable so that the const readers Events, Has and Count can still lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
};

}  // namespace harbrook::ui::testing
