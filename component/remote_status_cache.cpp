/*
 * Holds the one process-wide set of repository-side status snapshots behind a single mutex. Lookup
 * drops stale snapshots, finds the first one that covers the question, and cuts that snapshot's
 * sorted map down to the asked folder. NoteQuestion records the latest question, and WiderScope
 * uses it to pick a shared folder to fetch. A caller takes Generation before fetching and passes
 * it to Store, and Invalidate bumps it, so a fetch that overlapped a change is thrown away.
 */
#include "remote_status_cache.h"

#include <algorithm>
#include <cstdlib>

#include "path_text.h"
#include "platform/tick.h"

namespace harbrook::component {

namespace {

bool SnapshotsWanted() {
    const char* setting = std::getenv("HARBROOK_SVN_STATUS_SNAPSHOTS");
    // Snapshots are on when the variable is unset or holds anything other than exactly "0", so
    // "00" still enables them.
    return setting == nullptr || std::string(setting) != "0";
}

}  // namespace

RemoteStatusCache::RemoteStatusCache() : enabled_(SnapshotsWanted()) {}

RemoteStatusCache& RemoteStatusCache::Instance() {
    static RemoteStatusCache cache;
    return cache;
}

bool RemoteStatusCache::Fresh(const Snapshot& snapshot, uint32_t now) const {
    // Both limits must hold: the snapshot was made within kLifetimeMs and last used within
    // kIdleMs.
    return platform::TickDiff(now, snapshot.created) <= kLifetimeMs &&
           platform::TickDiff(now, snapshot.lastUsed) <= kIdleMs;
}

bool RemoteStatusCache::Covers(const RemoteQuestion& scope, const RemoteQuestion& question) {
    if (scope.cookie != question.cookie || scope.revision != question.revision ||
        scope.workingCopy != question.workingCopy) {
        return false;
    }
    // For the same folder, a recursive snapshot answers either kind of question, while a
    // non-recursive one answers only non-recursive questions. Any other folder needs a recursive
    // snapshot and a question folder below it.
    if (scope.folder == question.folder) return scope.recursive || !question.recursive;
    return scope.recursive && IsSameOrBelow(question.folder, scope.folder);
}

std::optional<RemoteView> RemoteStatusCache::Lookup(const RemoteQuestion& question) {
    std::lock_guard guard(mutex_);
    const uint32_t now = platform::TickCount();
    // Stale snapshots are dropped before the search, so an expired one is never returned.
    std::erase_if(snapshots_, [&](const Snapshot& s) { return !Fresh(s, now); });
    for (auto& snapshot : snapshots_) {
        if (!Covers(snapshot.scope, question)) continue;
        // Use extends only the idle window; the lifetime still counts from `created`.
        snapshot.lastUsed = now;
        RemoteView view;
        view.revision = snapshot.view.revision;
        const auto& items = snapshot.view.items;
        // Paths below a folder sort right after it, among names that merely
        // start with the same letters.
        for (auto it = items.lower_bound(question.folder);
             it != items.end() &&
             it->first.compare(0, question.folder.size(), question.folder) == 0;
             ++it) {
            const std::string& path = it->first;
            // Skips siblings whose names merely share the prefix, such as "/a/bc" when the folder
            // is "/a/b".
            if (!IsSameOrBelow(path, question.folder)) continue;
            // A non-recursive question keeps the folder and its direct children. For folder
            // "/a/b", "/a/b/c" is kept and "/a/b/c/d" is skipped.
            if (!question.recursive && path != question.folder &&
                ParentFolder(path) != question.folder) {
                continue;
            }
            view.items.emplace(path, it->second);
        }
        return view;
    }
    return std::nullopt;
}

std::optional<std::string> RemoteStatusCache::WiderScope(const RemoteQuestion& question) {
    std::lock_guard guard(mutex_);
    if (!last_) return std::nullopt;
    const auto& previous = last_->question;
    // A previous question older than kIdleMs no longer counts as part of the same burst.
    if (platform::TickDiff(platform::TickCount(), last_->tick) > kIdleMs) return std::nullopt;
    if (previous.cookie != question.cookie || previous.revision != question.revision ||
        previous.workingCopy != question.workingCopy) {
        return std::nullopt;
    }
    std::string common = CommonFolder(question.folder, previous.folder);
    // The shared folder must still lie inside this working copy's root, so a snapshot never
    // reaches beyond the working copy.
    if (common.empty() || !IsSameOrBelow(common, question.workingCopy)) return std::nullopt;
    return common;
}

void RemoteStatusCache::NoteQuestion(const RemoteQuestion& question) {
    std::lock_guard guard(mutex_);
    last_ = Question{question, platform::TickCount()};
}

uint64_t RemoteStatusCache::Generation() {
    std::lock_guard guard(mutex_);
    return generation_;
}

void RemoteStatusCache::Store(const RemoteQuestion& scope, RemoteView view, uint64_t generation) {
    std::lock_guard guard(mutex_);
    // A different generation means Invalidate ran after the caller read Generation, so this view
    // is discarded.
    if (generation != generation_) return;
    const uint32_t now = platform::TickCount();
    std::erase_if(snapshots_,
                  [&](const Snapshot& s) { return !Fresh(s, now) || Covers(scope, s.scope); });
    if (snapshots_.size() >= kMaxSnapshots) {
        // With kMaxSnapshots (8) still stored, the least recently used snapshot is evicted.
        snapshots_.erase(std::min_element(
            snapshots_.begin(), snapshots_.end(),
            [](const Snapshot& a, const Snapshot& b) { return a.lastUsed < b.lastUsed; }));
    }
    snapshots_.push_back(Snapshot{scope, std::move(view), now, now});
}

void RemoteStatusCache::Invalidate() {
    std::lock_guard guard(mutex_);
    // Bumping the generation makes every Store whose fetch was already under way drop its result.
    ++generation_;
    snapshots_.clear();
    last_.reset();
}

}  // namespace harbrook::component
