// The operation bracket's idle rule and the pending connection's staleness,
// with the clock in the test's hand.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "infra/process_tables.h"
#include "provider/batch_flags.h"
#include "provider/operation_bracket.h"
#include "provider/pending_connection.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider {
namespace {

const std::string kUrl = "svn://server/repo/project";

class SessionBracket : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::lock_guard guard(ProviderLock());
        OpenSession(kUrl, "alice", 0);
    }
    void TearDown() override {
        const std::lock_guard guard(ProviderLock());
        infra::ClearProcessTables();
    }

    // One operation from `start` to `end` that stores a value.
    static void OperationStoring(uint32_t start, uint32_t end) {
        ASSERT_TRUE(EnterOperation(kUrl, start));
        {
            const std::lock_guard guard(ProviderLock());
            ActiveCache(kUrl)->values["SCC/LASTMESSAGE"] = {"fix"};
        }
        LeaveOperation(kUrl, end);
    }

    // Whether an operation starting at `start` still sees the value.
    static bool OperationSeesValue(uint32_t start) {
        EXPECT_TRUE(EnterOperation(kUrl, start));
        bool seen = false;
        {
            const std::lock_guard guard(ProviderLock());
            seen = ActiveCache(kUrl)->values.count("SCC/LASTMESSAGE") == 1;
        }
        LeaveOperation(kUrl, start);
        return seen;
    }
};

TEST_F(SessionBracket, TheCacheIsOnlyUsableInsideAnOperation) {
    const std::lock_guard guard(ProviderLock());
    EXPECT_EQ(ActiveCache(kUrl), nullptr);  // no operation has made it yet
    ASSERT_TRUE(EnterOperation(kUrl, 10));
    EXPECT_NE(ActiveCache(kUrl), nullptr);
    LeaveOperation(kUrl, 20);
    EXPECT_EQ(ActiveCache(kUrl), nullptr);
    EXPECT_EQ(FindSession(kUrl)->nesting, 0);
    EXPECT_FALSE(EnterOperation("svn://server/repo/other", 30));
}

TEST_F(SessionBracket, AValueLastsWhileTheProjectIsNeverIdleForMoreThanASecond) {
    struct Case {
        const char* name;
        uint32_t end;    // of the storing operation
        uint32_t start;  // of the next one
        bool kept;
    };
    const Case cases[] = {
        {"right after", 5000, 5000, true},
        {"exactly 1000 ms", 5000, 6000, true},
        {"1001 ms", 5000, 6001, false},
        {"long idle", 5000, 90000, false},
        // The tick wraps after 49.7 days; the difference still counts.
        {"across the wrap, short", 0xFFFFFF00u, 0x00000100u, true},
        {"across the wrap, long", 0xFFFFFF00u, 0x00000500u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OperationStoring(c.end - 10, c.end);
        EXPECT_EQ(OperationSeesValue(c.start), c.kept);
        // Start the next case from an empty cache.
        OperationSeesValue(c.start + 5000);
    }
}

TEST_F(SessionBracket, AnOperationInsideAnotherNeverDropsTheCache) {
    ASSERT_TRUE(EnterOperation(kUrl, 1000));
    OperationStoring(50000, 50000);  // nested: the outer one is still running
    EXPECT_TRUE(OperationSeesValue(90000));
    LeaveOperation(kUrl, 90000);
}

TEST_F(SessionBracket, ABatchKeepsTheCacheUntilTheFirstIdleStartAfterItsEnd) {
    BeginBatch();
    OperationStoring(1000, 1000);
    EXPECT_TRUE(OperationSeesValue(60000));  // idle, but inside the batch
    EndBatch();
    ASSERT_TRUE(BatchEnded());
    EXPECT_TRUE(OperationSeesValue(60500));  // ended, but not idle
    EXPECT_TRUE(BatchEnded());
    EXPECT_FALSE(OperationSeesValue(70000));
    EXPECT_FALSE(BatchEnded());
}

TEST_F(SessionBracket, APendingConnectionGoesStaleAfterThirtySeconds) {
    AdvancedGetOptions options;
    bool present = true;
    bool stale = true;
    options.revision = "untouched";
    LoadPending(100, present, stale, options);
    EXPECT_FALSE(present);
    EXPECT_FALSE(stale);
    EXPECT_EQ(options.revision, "untouched");

    AdvancedGetOptions stored;
    stored.filled = true;
    stored.action = 3;
    stored.switchPath = "/branches/b1";
    StorePending(stored, 1000);
    LoadPending(31000, present, stale, options);
    EXPECT_TRUE(present);
    EXPECT_FALSE(stale);  // exactly 30000 ms
    EXPECT_EQ(options.switchPath, "/branches/b1");
    EXPECT_EQ(options.action, 3);
    LoadPending(31001, present, stale, options);
    EXPECT_TRUE(stale);

    TouchPending(31001);
    LoadPending(40000, present, stale, options);
    EXPECT_FALSE(stale);

    ClearPending();
    options = {};
    LoadPending(40000, present, stale, options);
    EXPECT_FALSE(present);
    EXPECT_EQ(options.switchPath, "");
    TouchPending(50000);  // nothing to renew: stays absent
    LoadPending(50000, present, stale, options);
    EXPECT_FALSE(present);
}

}  // namespace
}  // namespace harbrook::provider
