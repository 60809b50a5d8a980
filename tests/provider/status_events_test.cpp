// Status events: files whose status was reported are watched, a queued
// change is handed to the IDE once, and the tables go with the last provider.

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "provider/event_tables.h"
#include "status_fixture.h"

namespace harbrook::provider::testing {
namespace {

class StatusEvents : public StatusTest {
  protected:
    static bool Watched(const std::string& path) {
        const std::lock_guard guard(ProviderLock());
        return WatchedSet().contains(path);
    }
    static size_t Pending() {
        const std::lock_guard guard(ProviderLock());
        return PendingEvents().size();
    }
};

TEST_F(StatusEvents, AReportedFileIsWatchedWithItsWorkingCopyFolders) {
    WriteFile(InWc("new.txt"), "not versioned\n");
    EXPECT_EQ(StatusOf(InWc("new.txt")), 0);
    EXPECT_FALSE(Watched(InWc("new.txt")));

    EXPECT_NE(StatusOf(InWc("sub/x.txt")), 0);
    EXPECT_TRUE(Watched(InWc("sub/x.txt")));
    EXPECT_TRUE(Watched(InWc("sub")));
    EXPECT_TRUE(Watched(WorkingCopy()));
    EXPECT_FALSE(Watched(Folder()));  // above the working copy
    EXPECT_FALSE(Watched(InWc("new.txt")));
}

TEST_F(StatusEvents, AQueuedChangeIsTakenOnce) {
    WriteFile(InWc("a.txt"), "a changed\n");
    WriteFile(InWc("new.txt"), "not versioned\n");
    const Operation operation(Provider());
    std::string path = "untouched";
    int32_t status = -1;
    int32_t remaining = -1;
    EXPECT_FALSE(Provider().GetNextEvent(path, status, remaining));
    EXPECT_EQ(path, "untouched");

    QueuePendingEvent(InWc("a.txt"));
    QueuePendingEvent(InWc("b.txt"));
    EXPECT_TRUE(Provider().GetNextEvent(path, status, remaining));
    EXPECT_EQ(path, InWc("a.txt"));
    EXPECT_EQ(status, 0x1003);
    EXPECT_EQ(remaining, 1);
    EXPECT_TRUE(Watched(InWc("a.txt")));
    EXPECT_TRUE(Provider().GetNextEvent(path, status, remaining));
    EXPECT_EQ(path, InWc("b.txt"));
    EXPECT_EQ(status, 0x1);
    EXPECT_EQ(remaining, 0);
    EXPECT_FALSE(Provider().GetNextEvent(path, status, remaining));

    // The IDE asking about a file takes its queued event with it.
    QueuePendingEvent(InWc("c.txt"));
    Provider().GetFileStatus(InWc("c.txt"), status);
    EXPECT_EQ(Pending(), 0u);

    // A file whose status turned 0 still leaves the queue.
    QueuePendingEvent(InWc("new.txt"));
    EXPECT_TRUE(Provider().GetNextEvent(path, status, remaining));
    EXPECT_EQ(path, InWc("new.txt"));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(remaining, 0);
    EXPECT_FALSE(Provider().GetNextEvent(path, status, remaining));
}

TEST_F(StatusEvents, TheLastProviderTakesTheTablesWithIt) {
    EXPECT_NE(StatusOf(InWc("a.txt")), 0);
    QueuePendingEvent(InWc("b.txt"));
    ProviderPtr second = MakeProvider();
    second.Reset();
    EXPECT_TRUE(Watched(InWc("a.txt")));  // one provider is still there
    EXPECT_EQ(Pending(), 1u);

    ReleaseProvider();
    EXPECT_FALSE(Watched(InWc("a.txt")));
    EXPECT_EQ(Pending(), 0u);
}

}  // namespace
}  // namespace harbrook::provider::testing
