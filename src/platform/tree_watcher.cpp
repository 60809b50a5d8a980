/*
 * Watches a folder tree through inotify and turns the kernel's events into change records whose
 * paths are relative to the root. Start opens the inotify instance and walks the tree
 * breadth-first with WatchTree, filling a map from watch descriptor to relative folder path; Read
 * polls that descriptor together with an eventfd, Drain reads whole buffers of events and hands
 * each to Handle, which emits records and keeps the map in step as folders are created, moved or
 * deleted. The first half of a rename is held in pendingMove until its cookie's second half comes,
 * or becomes Removed when it does not. After a queue overflow the batch is emptied and Resync
 * walks the tree again. Stop sets an atomic flag and makes the eventfd readable, so a reader
 * blocked in poll returns.
 */
#include "platform/tree_watcher.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <deque>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/unique_fd.h"

namespace harbrook::platform {
namespace {

using Clock = std::chrono::steady_clock;

// IN_ONLYDIR makes inotify_add_watch fail on anything but a folder, which WatchTree treats as
// nothing to follow; IN_DONT_FOLLOW keeps a symbolic link to a folder from being watched as that
// folder.
constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                IN_ATTRIB | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

// The kernel queues the two halves of a rename one after the other; a read
// can fall between them. A move whose second half has not come this long
// after the queue ran dry went out of the tree.
constexpr int kMovePairingMs = 50;

// Bounds one Read's draining, so that a tree changing without pause still
// lets the reader return batches.
constexpr int kBuffersPerRead = 64;

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// An empty folder stands for the root, so its entries get bare names: ("", "a") gives "a", ("a",
// "b") gives "a/b".
std::string JoinPath(const std::string& folder, std::string_view name) {
    return folder.empty() ? std::string(name) : folder + "/" + std::string(name);
}

// The '/' check keeps "ab/c" from counting as inside "a"; a folder is not inside itself, and no
// relative path is inside "" because none starts with '/'.
bool IsInside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

using FolderMap = std::unordered_map<int, std::string>;  // watch descriptor to relative path

}  // namespace

// The fallback covers values outside the enumerators, which a cast can put into an enum class.
std::string_view ChangeKindName(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Added:
            return "added";
        case ChangeKind::Removed:
            return "removed";
        case ChangeKind::Modified:
            return "modified";
        case ChangeKind::RenamedOldName:
            return "renamed, old name";
        case ChangeKind::RenamedNewName:
            return "renamed, new name";
    }
    return "unknown";
}

struct TreeWatcher::Impl {
    struct PendingMove {
        uint32_t cookie;
        std::string path;
        bool folder;
    };

    // Made with the watcher; Start refuses to run when this failed, since Read could not be woken
    // without it.
    UniqueFd wake{eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
    // Invalid until Start succeeds; Start uses that to refuse a second start.
    UniqueFd inotify;
    std::atomic<bool> stopRequested{false};
    std::string root;               // absolute, without a trailing slash ("" for "/")
    std::set<std::string> leftOut;  // folder names that get no watch
    FolderMap folders;
    std::optional<PendingMove> pendingMove;
    // 64 KiB per read; the alignment lets Drain read events in place through a cast.
    alignas(inotify_event) char buffer[64 * 1024];

    // Root "" stands for "/": relative "" gives "/", "a" gives "/a"; root "/srv/t" with "x/y"
    // gives "/srv/t/x/y".
    std::string Absolute(const std::string& relative) const {
        if (relative.empty()) {
            return root.empty() ? "/" : root;
        }
        return root + "/" + relative;
    }

    // Only the last path component is matched: with {".git"}, "src/.git" is left out; the root is
    // never left out.
    bool LeftOut(const std::string& relative) const {
        if (leftOut.empty() || relative.empty()) {
            return false;
        }
        const auto slash = relative.rfind('/');
        return leftOut.contains(slash == std::string::npos ? relative : relative.substr(slash + 1));
    }

    // A null batch walks the tree silently, as Start and Resync do. Only a Modified directly after
    // the same path's Modified is dropped: Modified a, Modified b, Modified a keeps all three.
    static void Emit(ChangeBatch* batch, ChangeKind kind, const std::string& path) {
        if (batch == nullptr) {
            return;
        }
        auto& records = batch->records;
        if (kind == ChangeKind::Modified && !records.empty() &&
            records.back().kind == ChangeKind::Modified && records.back().path == path) {
            return;
        }
        records.push_back({kind, path});
    }

    // Watches the folder at `relative` and every folder below it, into `into`.
    // With a batch, the entries found are reported as added: they may have
    // appeared before the watch on their folder existed. False when the
    // top folder could not be watched.
    bool WatchTree(const std::string& relative, ChangeBatch* report, FolderMap& into) {
        bool topWatched = false;
        std::deque<std::string> pending{relative};
        while (!pending.empty()) {
            const std::string folder = std::move(pending.front());
            pending.pop_front();
            // Its entry was already reported by the parent's listing; only the watch and the walk
            // below it are skipped.
            if (LeftOut(folder)) {
                continue;
            }
            // Gone again, not a folder, or out of watches: nothing to follow.
            const int wd = inotify_add_watch(inotify.Get(), Absolute(folder).c_str(), kWatchMask);
            if (wd < 0) {
                continue;
            }
            topWatched = topWatched || folder == relative;
            // Assigning instead of inserting lets a descriptor the kernel hands back for an
            // already watched folder take the path it was found under.
            into[wd] = folder;
            const int dirFd =
                open(Absolute(folder).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (dirFd < 0) {
                continue;
            }
            DirHandle dir(fdopendir(dirFd));
            if (!dir) {
                ::close(dirFd);
                continue;
            }
            while (const dirent* entry = readdir(dir.get())) {
                const std::string_view name = entry->d_name;
                if (name == "." || name == "..") {
                    continue;
                }
                const std::string child = JoinPath(folder, name);
                Emit(report, ChangeKind::Added, child);
                bool isFolder = entry->d_type == DT_DIR;
                // Some file systems report no type in the listing; the stat does not follow links,
                // so a link to a folder stays a file here too.
                if (entry->d_type == DT_UNKNOWN) {
                    struct stat info {};
                    isFolder =
                        fstatat(dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                        S_ISDIR(info.st_mode);
                }
                if (isFolder) {
                    pending.push_back(child);
                }
            }
        }
        return topWatched;
    }

    // removeWatches is false for a deleted folder, whose watches the kernel drops by itself;
    // removed watches later send IN_IGNORED, which then finds nothing left to erase.
    void ForgetTree(const std::string& path, bool removeWatches) {
        std::erase_if(folders, [&](const auto& entry) {
            if (entry.second != path && !IsInside(entry.second, path)) {
                return false;
            }
            if (removeWatches) {
                inotify_rm_watch(inotify.Get(), entry.first);
            }
            return true;
        });
    }

    // The watches of a folder moved inside the tree stay with it; only the
    // paths they stand for change.
    void MoveFolder(const std::string& from, const std::string& to, ChangeBatch& batch) {
        bool known = false;
        // From "a" to "b": "a" becomes "b" and "a/c" becomes "b/c"; "ab" is untouched.
        for (auto& [wd, path] : folders) {
            if (path == from) {
                path = to;
                known = true;
            } else if (IsInside(path, from)) {
                path = to + path.substr(from.size());
            }
        }
        if (LeftOut(to)) {
            ForgetTree(to, true);
        } else if (!known) {
            WatchTree(to, &batch, folders);
        }
    }

    void FinishMoveOut(ChangeBatch& batch) {
        // Called only while pendingMove holds a move.
        Emit(&batch, ChangeKind::Removed, pendingMove->path);
        if (pendingMove->folder) {
            // Out of the tree its changes are no longer ours.
            ForgetTree(pendingMove->path, true);
        }
        pendingMove.reset();
    }

    void Handle(const inotify_event& event, ChangeBatch& batch) {
        if (event.mask & IN_Q_OVERFLOW) {
            batch.overflowed = true;
            // After lost events the pending half cannot be paired; Read then clears the batch and
            // resyncs.
            pendingMove.reset();
            return;
        }
        // Any event but the matching IN_MOVED_TO means the pending half gets no partner: it
        // becomes Removed before this event's own records, keeping their order.
        if (pendingMove && !((event.mask & IN_MOVED_TO) && event.cookie == pendingMove->cookie)) {
            FinishMoveOut(batch);
        }
        // The watch is gone: its folder was deleted, the file system unmounted, or the watch
        // removed here.
        if (event.mask & IN_IGNORED) {
            folders.erase(event.wd);
            return;
        }
        const auto folder = folders.find(event.wd);
        // A folder's events about itself come with no name; its parent reports them.
        if (folder == folders.end() || event.len == 0 || event.name[0] == '\0') {
            return;
        }
        const std::string path = JoinPath(folder->second, event.name);
        const bool isFolder = (event.mask & IN_ISDIR) != 0;
        if (event.mask & IN_CREATE) {
            Emit(&batch, ChangeKind::Added, path);
            if (isFolder) {
                WatchTree(path, &batch, folders);
            }
        } else if (event.mask & IN_MOVED_FROM) {
            pendingMove = PendingMove{event.cookie, path, isFolder};
        } else if (event.mask & IN_MOVED_TO) {
            // A pending move here always has this event's cookie, since any other was finished
            // above.
            if (pendingMove) {
                const PendingMove from = std::move(*pendingMove);
                pendingMove.reset();
                Emit(&batch, ChangeKind::RenamedOldName, from.path);
                Emit(&batch, ChangeKind::RenamedNewName, path);
                if (isFolder) {
                    MoveFolder(from.path, path, batch);
                }
            } else {
                // Moved in from outside the tree: reported as new, and a folder's contents are
                // walked and reported too.
                Emit(&batch, ChangeKind::Added, path);
                if (isFolder) {
                    WatchTree(path, &batch, folders);
                }
            }
        } else if (event.mask & IN_DELETE) {
            Emit(&batch, ChangeKind::Removed, path);
            if (isFolder) {
                ForgetTree(path, false);
            }
        } else if (event.mask & (IN_MODIFY | IN_ATTRIB)) {
            Emit(&batch, ChangeKind::Modified, path);
        }
    }

    // True only when events arrive within ms; a timeout or a poll error gives false, and an
    // interruption waits the full ms again.
    bool MoreWithin(int ms) {
        pollfd fd{inotify.Get(), POLLIN, 0};
        int ready;
        do {
            ready = poll(&fd, 1, ms);
        } while (ready < 0 && errno == EINTR);
        return ready > 0;
    }

    void Drain(ChangeBatch& batch) {
        for (int reads = 0; reads < kBuffersPerRead;) {
            const ssize_t got = ::read(inotify.Get(), buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // The non-blocking read fails once the queue is empty. With a first half pending,
            // waiting up to kMovePairingMs for its partner does not count against kBuffersPerRead.
            if (got <= 0) {
                if (pendingMove && MoreWithin(kMovePairingMs)) {
                    continue;
                }
                if (pendingMove) {
                    FinishMoveOut(batch);
                }
                return;
            }
            ++reads;
            for (ssize_t offset = 0; offset < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                Handle(*event, batch);
                // The kernel returns whole events only; len counts the name with its padding, so
                // this lands on the next event.
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        // Still more queued: a half-paired move waits for the next Read.
    }

    // After an overflow the watches may lag behind the tree: folders created
    // meanwhile are unwatched and moved ones carry old paths. Walk it again;
    // a folder already watched keeps its descriptor.
    void Resync() {
        FolderMap renewed;
        // Built from scratch with no batch: folders added meanwhile are picked up silently, and
        // the caller is told only of the overflow.
        WatchTree("", nullptr, renewed);
        for (const auto& [wd, path] : folders) {
            if (!renewed.contains(wd)) {
                // Watches not reached again belong to folders gone or now left out.
                inotify_rm_watch(inotify.Get(), wd);
            }
        }
        folders = std::move(renewed);
    }
};

TreeWatcher::TreeWatcher() : impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, as std::unique_ptr needs for its deleter.
TreeWatcher::~TreeWatcher() = default;

bool TreeWatcher::Start(const std::string& root, const std::set<std::string>& leftOut) {
    if (impl_->inotify.Valid() || !impl_->wake.Valid() || root.empty()) {
        return false;
    }
    impl_->inotify.Reset(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!impl_->inotify.Valid()) {
        return false;
    }
    std::string normalised = root;
    // "/srv/t/" becomes "/srv/t"; "/" becomes "", which Absolute maps back to "/".
    while (!normalised.empty() && normalised.back() == '/') {
        normalised.pop_back();
    }
    impl_->root = normalised;
    impl_->leftOut = leftOut;
    if (!impl_->WatchTree("", nullptr, impl_->folders)) {
        // Closing the descriptor leaves the watcher unstarted, so a later Start can try again.
        impl_->folders.clear();
        impl_->inotify.Reset(-1);
        return false;
    }
    return true;
}

ChangeBatch TreeWatcher::Read(uint32_t timeoutMs) {
    ChangeBatch batch;
    const auto start = Clock::now();
    for (;;) {
        if (impl_->stopRequested.load()) {
            return batch;
        }
        // -1 waits without limit. With 1000 ms and 300 gone, poll waits 700; past the deadline it
        // is 0, one last look without waiting.
        int waitMs = -1;
        if (timeoutMs != kInfinite) {
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            const int64_t left = static_cast<int64_t>(timeoutMs) - elapsed;
            waitMs = static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX));
        }
        pollfd fds[2] = {{impl_->wake.Get(), POLLIN, 0}, {impl_->inotify.Get(), POLLIN, 0}};
        // Before Start only the wake descriptor is polled, so Stop still ends the wait.
        const int ready = poll(fds, impl_->inotify.Valid() ? 2 : 1, waitMs);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // The eventfd is never read, so it stays readable and every later Read also returns here.
        if (ready > 0 && fds[0].revents != 0) {
            impl_->stopRequested.store(true);
            return batch;
        }
        if (ready > 0 && fds[1].revents != 0) {
            impl_->Drain(batch);
            if (batch.overflowed) {
                batch.records.clear();
                impl_->Resync();
                return batch;
            }
            // Events can all be filtered out (a folder's own events, forgotten watches); then the
            // wait goes on with the time left.
            if (!batch.records.empty()) {
                return batch;
            }
        }
        // A poll error other than an interruption ends the wait with what was gathered.
        if (waitMs == 0 || ready < 0) {
            return batch;
        }
    }
}

void TreeWatcher::Stop() {
    // The flag is set before the write, so a Read woken by the eventfd or starting afterwards sees
    // it.
    impl_->stopRequested.store(true);
    const uint64_t one = 1;
    // The eventfd stays readable: a Read that missed the flag still wakes.
    [[maybe_unused]] const ssize_t written = ::write(impl_->wake.Get(), &one, sizeof one);
}

bool TreeWatcher::Stopped() const {
    // Also true once a Read has seen the eventfd's wake-up.
    return impl_->stopRequested.load();
}

}  // namespace harbrook::platform
