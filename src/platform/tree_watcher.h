#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace harbrook::platform {

// The numbers are the action codes the change-record consumers were written
// against; keep them.
enum class ChangeKind {
    Added = 1,
    Removed = 2,
    Modified = 3,
    RenamedOldName = 4,
    RenamedNewName = 5,
};

std::string_view ChangeKindName(ChangeKind kind);

struct ChangeRecord {
    ChangeKind kind;
    std::string path;  // relative to the watched root, '/' separated
    bool operator==(const ChangeRecord&) const = default;
};

struct ChangeBatch {
    std::vector<ChangeRecord> records;
    // The kernel's queue overflowed: the changes of this batch are lost and
    // records is empty. The watches themselves are renewed, so a caller that
    // needs the truth rescans the tree and goes on reading.
    bool overflowed = false;
};

// Watches a folder tree: every folder in it, including folders that appear
// later (created or moved in), whose entries found on arrival are reported as
// added. A move inside the tree is reported as RenamedOldName immediately
// followed by RenamedNewName; a move out of the tree as Removed, a move in as
// Added. Writes (each write call) and attribute changes are Modified; repeats
// of one path's Modified in a row within a batch are reported once.
//
// One thread reads; Stop may be called from any thread and wakes the reader.
class TreeWatcher {
  public:
    static constexpr uint32_t kInfinite = 0xFFFFFFFFu;

    TreeWatcher();
    TreeWatcher(const TreeWatcher&) = delete;
    TreeWatcher& operator=(const TreeWatcher&) = delete;
    ~TreeWatcher();

    // Starts watching the folder tree at root. Folders named (exactly) in
    // leftOut get no watch, and nothing below them is reported; they are
    // still reported as entries of their parent. False when root is not a
    // folder that can be watched, or when already started.
    bool Start(const std::string& root, const std::set<std::string>& leftOut = {});

    // Waits at most timeoutMs milliseconds (kInfinite: no limit) for changes
    // and answers them; an empty batch when the time ran out or the watcher
    // was stopped.
    ChangeBatch Read(uint32_t timeoutMs);

    // Wakes a blocked Read; every later Read returns at once.
    void Stop();
    bool Stopped() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace harbrook::platform
