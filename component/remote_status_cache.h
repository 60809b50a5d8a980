#pragma once

// What the repository said about working copies, kept briefly for the whole
// process.
//
// The provider asks for status one folder at a time, and a burst of such
// questions comes whenever the IDE refreshes. With repository data each
// question would open its own connection. Instead, the second folder of a
// burst makes one repository-only status of the folder both share (the
// working copy is not scanned for it), and the questions after it are
// answered from that: the working copy is read fresh for every question,
// only the repository side comes from here.
//
// A snapshot serves while questions keep coming (at most kIdleMs apart) and
// for at most kLifetimeMs. Any call that changes a working copy or a
// repository through this component drops every snapshot.
//
// HARBROOK_SVN_STATUS_SNAPSHOTS=0 in the environment switches snapshots off
// (every question asks the repository itself), so that the two ways can be
// measured against each other.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "status_text.h"

namespace harbrook::component {

// The repository side of the items of one folder.
struct RemoteView {
    std::map<std::string, RemoteState> items;  // by absolute path
    int32_t revision = -1;                     // the revision compared against
};

// Which snapshots a question may use: they were made in the same working
// copy (a snapshot leaves out the working copies nested in its own, such as
// externals), with the same authentication context (what a user may read
// differs) and against the same revision text.
struct RemoteQuestion {
    std::string folder;       // canonical absolute path
    std::string workingCopy;  // the root of the working copy it lies in
    bool recursive = false;
    int32_t cookie = 0;
    std::string revision;
};

class RemoteStatusCache {
  public:
    static constexpr uint32_t kIdleMs = 1000;
    static constexpr uint32_t kLifetimeMs = 5000;

    static RemoteStatusCache& Instance();

    bool Enabled() const { return enabled_; }

    // The repository side of the folder's items (its own entry and its
    // children, or its whole tree when recursive) from a snapshot that
    // covers it; nothing when none does.
    std::optional<RemoteView> Lookup(const RemoteQuestion& question);

    // The folder a snapshot should cover for this question: the deepest
    // folder that holds this question's folder and the previous question's
    // of the burst, when there was one within kIdleMs. Nothing otherwise.
    std::optional<std::string> WiderScope(const RemoteQuestion& question);
    void NoteQuestion(const RemoteQuestion& question);

    // Stamp a snapshot with Generation() before asking the repository; Store
    // drops it when a change came in between.
    uint64_t Generation();
    void Store(const RemoteQuestion& scope, RemoteView view, uint64_t generation);

    // Something changed: every snapshot is dropped.
    void Invalidate();

  private:
    struct Snapshot {
        RemoteQuestion scope;
        RemoteView view;
        uint32_t created = 0;
        uint32_t lastUsed = 0;
    };
    struct Question {
        RemoteQuestion question;
        uint32_t tick = 0;
    };
    static constexpr size_t kMaxSnapshots = 8;

    bool Fresh(const Snapshot& snapshot, uint32_t now) const;
    static bool Covers(const RemoteQuestion& scope, const RemoteQuestion& question);

    RemoteStatusCache();

    const bool enabled_;
    std::mutex mutex_;
    std::vector<Snapshot> snapshots_;
    std::optional<Question> last_;
    uint64_t generation_ = 0;
};

// Marks a call that changes a working copy or a repository: what the
// repository said before, or while the change ran, no longer holds.
class RepositoryChange {
  public:
    RepositoryChange() { RemoteStatusCache::Instance().Invalidate(); }
    ~RepositoryChange() { RemoteStatusCache::Instance().Invalidate(); }
    RepositoryChange(const RepositoryChange&) = delete;
    RepositoryChange& operator=(const RepositoryChange&) = delete;
};

}  // namespace harbrook::component
