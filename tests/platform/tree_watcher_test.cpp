/*
 * Tests for TreeWatcher that build a tree in a fresh folder, call Start on its root (optionally
 * with folder names to leave out), change files, and then read ChangeBatch results through Read
 * with a timeout. The ChangeRecord values they read carry paths relative to the root, such as
 * "two/g.txt", and the tests compare them by value. The fixture collects batches until a condition
 * holds, because one series of changes may arrive over several reads. Start must come before the
 * changes it is meant to see, and Read or Stop only after Start.
 */
#include "platform/tree_watcher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "test_files.h"

namespace harbrook::platform {

// Found by argument-dependent lookup, so it lives beside the type.
static void PrintTo(const ChangeRecord& record, std::ostream* out) {
    *out << ChangeKindName(record.kind) << " " << record.path;
}

namespace {

namespace fs = std::filesystem;
using Records = std::vector<ChangeRecord>;
using Clock = std::chrono::steady_clock;

using TempDir = testing::TestFolder;

// Puts each record on its own indented line for failure messages; no records gives an empty
// string.
std::string Describe(const Records& records) {
    std::string text;
    for (const auto& record : records) {
        text += "\n  " + std::string(ChangeKindName(record.kind)) + " " + record.path;
    }
    return text;
}

// Uses ChangeRecord equality, so both kind and path must match; gives the first match's position,
// or -1 if there is none, so callers can check the record just before it.
std::ptrdiff_t IndexOf(const Records& records, ChangeKind kind, const std::string& path) {
    const auto found = std::find(records.begin(), records.end(), ChangeRecord{kind, path});
    return found == records.end() ? -1 : found - records.begin();
}

bool Has(const Records& records, ChangeKind kind, const std::string& path) {
    return IndexOf(records, kind, path) >= 0;
}

class TreeWatcherTest : public ::testing::Test {
  protected:
    // Without a folder, Path is empty and At would build paths under "/", so the test stops here.
    void SetUp() override { ASSERT_FALSE(root_.Path().empty()); }

    std::string At(const std::string& relative) const { return root_.Path() + "/" + relative; }

    // Appends, so the same call creates a new file (Added) or changes an existing one (Modified).
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::app) << text;
    }

    // Reads batches until `done` holds for everything read, or a generous
    // time has passed.
    Records ReadUntil(const std::function<bool(const Records&)>& done) {
        // Records build up across batches; an overflowed batch counts as a failure, because
        // records lost with it can make the condition never hold.
        Records all;
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!done(all) && Clock::now() < deadline) {
            // Each read waits at most 200 ms, so the deadline is checked at least that often even
            // when nothing comes.
            const ChangeBatch batch = watcher_.Read(200);
            EXPECT_FALSE(batch.overflowed);
            all.insert(all.end(), batch.records.begin(), batch.records.end());
        }
        // Checked again after the loop so that a timeout fails and lists what did arrive.
        EXPECT_TRUE(done(all)) << "records:" << Describe(all);
        return all;
    }

    Records ReadUntilHas(ChangeKind kind, const std::string& path) {
        return ReadUntil([&](const Records& records) { return Has(records, kind, path); });
    }

    TempDir root_;
    TreeWatcher watcher_;
};

TEST_F(TreeWatcherTest, RenameInsideTheTreeGivesOldThenNewName) {
    fs::create_directories(At("one"));
    fs::create_directories(At("two"));
    Write(At("a.txt"), "a");
    Write(At("one/f.txt"), "f");
    ASSERT_TRUE(watcher_.Start(root_.Path()));

    fs::rename(At("a.txt"), At("b.txt"));
    fs::rename(At("one/f.txt"), At("two/g.txt"));
    const Records records = ReadUntil([](const Records& r) {
        return Has(r, ChangeKind::RenamedNewName, "b.txt") &&
               Has(r, ChangeKind::RenamedNewName, "two/g.txt");
    });

    // An index of at least 1 is needed before records[inPlace - 1] can be read.
    const auto inPlace = IndexOf(records, ChangeKind::RenamedNewName, "b.txt");
    ASSERT_GE(inPlace, 1) << Describe(records);
    EXPECT_EQ(records[inPlace - 1], (ChangeRecord{ChangeKind::RenamedOldName, "a.txt"}));
    const auto across = IndexOf(records, ChangeKind::RenamedNewName, "two/g.txt");
    ASSERT_GE(across, 1) << Describe(records);
    EXPECT_EQ(records[across - 1], (ChangeRecord{ChangeKind::RenamedOldName, "one/f.txt"}));
    // Two renames give exactly two old/new pairs; any Added or Removed beside them would raise the
    // count above 4.
    EXPECT_EQ(records.size(), 4u) << "a rename is not also an add or a removal:"
                                  << Describe(records);
}

TEST_F(TreeWatcherTest, DeletionIsRemovedAndRepeatedWritesOneModified) {
    Write(At("f"), "start");
    Write(At("gone"), "bye");
    ASSERT_TRUE(watcher_.Start(root_.Path()));

    // Writes and attribute changes alternate, so the kernel cannot merge them.
    const int fd = open(At("f").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(write(fd, "x", 1), 1);
        ASSERT_EQ(fchmod(fd, i % 2 == 0 ? 0600 : 0644), 0);
    }
    close(fd);
    // The unlink comes after all the writes, so Removed follows Modified in the expected list.
    ASSERT_EQ(unlink(At("gone").c_str()), 0);

    // Everything is queued before the read, so one batch holds it all.
    const ChangeBatch batch = watcher_.Read(10000);
    EXPECT_FALSE(batch.overflowed);
    // Twenty writes and twenty mode changes of f must come out as a single Modified record.
    EXPECT_EQ(batch.records, (Records{{ChangeKind::Modified, "f"}, {ChangeKind::Removed, "gone"}}))
        << Describe(batch.records);
}

TEST_F(TreeWatcherTest, FolderCreatedAfterStartIsWatched) {
    ASSERT_TRUE(watcher_.Start(root_.Path()));

    // Created faster than the watcher can follow: the scan on arrival finds them.
    fs::create_directories(At("sub/deeper"));
    Write(At("sub/deeper/x.txt"), "x");
    Records records = ReadUntilHas(ChangeKind::Added, "sub/deeper/x.txt");
    // The folders themselves are reported too, not only the file found inside them.
    EXPECT_TRUE(Has(records, ChangeKind::Added, "sub")) << Describe(records);
    EXPECT_TRUE(Has(records, ChangeKind::Added, "sub/deeper")) << Describe(records);

    // And from then on the folder's own watch reports.
    Write(At("sub/deeper/y.txt"), "y");
    Write(At("sub/deeper/x.txt"), "more");
    // These changes come after the scan, so only watches on the new folders can report them.
    records = ReadUntil([](const Records& r) {
        return Has(r, ChangeKind::Added, "sub/deeper/y.txt") &&
               Has(r, ChangeKind::Modified, "sub/deeper/x.txt");
    });
}

TEST_F(TreeWatcherTest, RenamedFolderReportsLaterChangesUnderItsNewPath) {
    fs::create_directories(At("old/inner"));
    Write(At("old/inner/f"), "f");
    ASSERT_TRUE(watcher_.Start(root_.Path()));

    fs::rename(At("old"), At("new"));
    Write(At("new/inner/f"), "changed");
    Write(At("new/inner/g"), "g");
    fs::rename(At("new/inner"), At("new/moved"));
    Write(At("new/moved/h"), "h");
    const Records records =
        ReadUntil([](const Records& r) { return Has(r, ChangeKind::Added, "new/moved/h"); });

    const auto renamed = IndexOf(records, ChangeKind::RenamedNewName, "new");
    ASSERT_GE(renamed, 1) << Describe(records);
    EXPECT_EQ(records[renamed - 1], (ChangeRecord{ChangeKind::RenamedOldName, "old"}));
    EXPECT_TRUE(Has(records, ChangeKind::Modified, "new/inner/f")) << Describe(records);
    EXPECT_TRUE(Has(records, ChangeKind::Added, "new/inner/g")) << Describe(records);
    EXPECT_TRUE(Has(records, ChangeKind::RenamedNewName, "new/moved")) << Describe(records);
    // rfind with position 0 returns 0 only when the path starts with "old/", which is the folder's
    // name from before the rename.
    for (const auto& record : records) {
        EXPECT_NE(record.path.rfind("old/", 0), 0u) << "stale path: " << record.path;
    }
}

TEST_F(TreeWatcherTest, MovesAcrossTheTreeBoundaryAreRemovedAndAdded) {
    TempDir outside;
    ASSERT_FALSE(outside.Path().empty());
    fs::create_directories(At("leavingdir"));
    Write(At("leavingdir/f"), "f");
    Write(At("leaving.txt"), "l");
    Write(At("late.txt"), "l");
    fs::create_directories(outside.Path() + "/comingdir");
    Write(outside.Path() + "/comingdir/c.txt", "c");
    Write(outside.Path() + "/coming.txt", "c");
    ASSERT_TRUE(watcher_.Start(root_.Path()));

    fs::rename(At("leaving.txt"), outside.Path() + "/leaving.txt");
    fs::rename(At("leavingdir"), outside.Path() + "/leavingdir");
    fs::rename(outside.Path() + "/coming.txt", At("coming.txt"));
    fs::rename(outside.Path() + "/comingdir", At("comingdir"));
    // Waiting for the file inside comingdir means the folder that came in was found and scanned.
    Records records = ReadUntilHas(ChangeKind::Added, "comingdir/c.txt");
    EXPECT_TRUE(Has(records, ChangeKind::Removed, "leaving.txt")) << Describe(records);
    EXPECT_TRUE(Has(records, ChangeKind::Removed, "leavingdir")) << Describe(records);
    EXPECT_TRUE(Has(records, ChangeKind::Added, "coming.txt")) << Describe(records);
    EXPECT_TRUE(Has(records, ChangeKind::Added, "comingdir")) << Describe(records);

    // The folder that left is no longer watched, the one that came is; a move
    // out as the very last change still ends up reported.
    Write(outside.Path() + "/leavingdir/f", "not ours");
    Write(At("comingdir/c2.txt"), "c2");
    fs::rename(At("late.txt"), outside.Path() + "/late.txt");
    records = ReadUntilHas(ChangeKind::Removed, "late.txt");
    EXPECT_TRUE(Has(records, ChangeKind::Added, "comingdir/c2.txt")) << Describe(records);
    for (const auto& record : records) {
        // Every record read in this second round is checked, so any report from the folder that
        // moved out fails here.
        EXPECT_EQ(record.path.find("leavingdir"), std::string::npos) << Describe(records);
    }
}

// Working copies keep their administrative data in folders of one name; the
// watch of a project must not spend watches on them nor report their churn.
TEST_F(TreeWatcherTest, LeftOutFoldersAreNotWatched) {
    fs::create_directories(At(".svn/tmp"));
    fs::create_directories(At("sub/.svn"));
    // The second argument lists folder names whose contents are neither watched nor reported.
    ASSERT_TRUE(watcher_.Start(root_.Path(), {".svn"}));

    fs::create_directories(At("late/.svn/deep"));
    Write(At(".svn/tmp/entries"), "e");
    Write(At(".svn/wc.db"), "d");
    Write(At("sub/.svn/wc.db"), "d");
    Write(At("late/.svn/deep/x"), "x");
    Write(At("late/marker"), "m");
    const Records records = ReadUntilHas(ChangeKind::Added, "late/marker");
    EXPECT_TRUE(Has(records, ChangeKind::Added, "late/.svn")) << "still an entry of its parent";
    for (const auto& record : records) {
        // The search includes the slash, so "late/.svn" itself may appear but nothing inside any
        // .svn folder may.
        EXPECT_EQ(record.path.find(".svn/"), std::string::npos) << Describe(records);
    }
}

// A folder renamed to a left-out name loses its watches with the move.
TEST_F(TreeWatcherTest, FolderRenamedToALeftOutNameIsNoLongerWatched) {
    fs::create_directories(At("admin-to-be"));
    ASSERT_TRUE(watcher_.Start(root_.Path(), {".svn"}));

    fs::rename(At("admin-to-be"), At(".svn"));
    // The rename is read first, so the writes below are made only after the move has been
    // reported.
    ReadUntilHas(ChangeKind::RenamedNewName, ".svn");
    Write(At(".svn/wc.db"), "d");
    Write(At("marker"), "m");
    const Records records = ReadUntilHas(ChangeKind::Added, "marker");
    // marker proves these writes were read, so a missing wc.db record is not just a record still
    // to come.
    EXPECT_FALSE(Has(records, ChangeKind::Added, ".svn/wc.db")) << Describe(records);
}

TEST_F(TreeWatcherTest, StopFromAnotherThreadWakesABlockedRead) {
    ASSERT_TRUE(watcher_.Start(root_.Path()));
    std::chrono::milliseconds blocked{};
    ChangeBatch batch;
    std::thread reader([&] {
        const auto start = Clock::now();
        batch = watcher_.Read(60000);
        blocked = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    });
    // Gives the reader 200 ms to enter Read, so that Stop has a blocked read to wake.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    watcher_.Stop();
    reader.join();
    // Far below the 60 s timeout, so only the stop can have ended the read.
    EXPECT_LT(blocked.count(), 2000);
    EXPECT_TRUE(batch.records.empty());
    EXPECT_TRUE(watcher_.Stopped());

    // Changes made after the stop are not waited for.
    Write(At("after"), "x");
    const auto start = Clock::now();
    // After a stop, Read returns at once with nothing even though a file has just been written.
    EXPECT_TRUE(watcher_.Read(60000).records.empty());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

TEST_F(TreeWatcherTest, OverflowLosesTheBatchButWatchingGoesOn) {
    long limit = 0;
    // The kernel's inotify queue limit; a missing file leaves 0 and the test is skipped.
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> limit;
    if (limit <= 0 || limit > 1'000'000) {
        GTEST_SKIP() << "queue limit " << limit << " too large to fill in a test";
    }
    Write(At("a"), "a");
    Write(At("b"), "b");
    ASSERT_TRUE(watcher_.Start(root_.Path()));

    // Alternating files so that no two queued events are alike and merge.
    for (long i = 0; i <= limit; ++i) {
        ASSERT_EQ(chmod(At(i % 2 == 0 ? "a" : "b").c_str(), i % 4 < 2 ? 0600 : 0644), 0);
    }
    // Its creation is lost in the overflow; only a walk of the tree finds it.
    fs::create_directories(At("late"));

    const ChangeBatch lost = watcher_.Read(10000);
    // An overflowed batch carries no records at all, not just the ones beyond the limit.
    EXPECT_TRUE(lost.overflowed);
    EXPECT_TRUE(lost.records.empty());

    Write(At("late/x"), "x");
    // late/x can only be reported if the watcher found and watched "late" after the overflow.
    ReadUntilHas(ChangeKind::Added, "late/x");
}

TEST_F(TreeWatcherTest, StartNeedsAFolder) {
    Write(At("file"), "f");
    // Neither a missing path nor a file can be watched.
    EXPECT_FALSE(watcher_.Start(At("missing")));
    EXPECT_FALSE(watcher_.Start(At("file")));
    // A trailing slash is accepted, and records still come without it ("new", not "/new").
    EXPECT_TRUE(watcher_.Start(root_.Path() + "/"));
    // A second Start on a watcher that is running fails and leaves the first watch in place, as
    // the read below shows.
    EXPECT_FALSE(watcher_.Start(root_.Path())) << "already watching";
    Write(At("new"), "n");
    ReadUntilHas(ChangeKind::Added, "new");
}

}  // namespace
}  // namespace harbrook::platform
