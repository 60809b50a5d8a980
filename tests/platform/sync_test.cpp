/*
 * Checks the platform tick counter and the Event and RecursiveLock primitives, using real threads
 * and short sleeps. The tick test fixes wrapping subtraction on one case and then measures a 30 ms
 * sleep. The event tests contrast auto and manual reset, and the lock test checks reentry and
 * ownership as seen from a second thread.
 */
#include "platform/sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/tick.h"

namespace harbrook::platform {
namespace {

TEST(Tick, DifferenceSurvivesTheWrap) {
    // 0xFFFFFFFB is 2^32 - 5, so the 32-bit difference from it to 5 is 10.
    EXPECT_EQ(TickDiff(5u, 0xFFFFFFFBu), 10u);
    const uint32_t before = TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const uint32_t elapsed = TickDiff(TickCount(), before);
    EXPECT_GE(elapsed, 30u);
    EXPECT_LT(elapsed, 5000u);
}

// Polls every 5 ms for up to 400 tries, about two seconds, then returns one final check.
bool WaitUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 400 && !condition(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

TEST(Event, AutoResetLetsOneWaiterThroughPerSet) {
    Event event(Event::Reset::Auto);
    std::atomic<int> waiting{0};
    std::atomic<int> passed{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            ++waiting;
            if (event.Wait(5000)) {
                ++passed;
            }
        });
    }
    ASSERT_TRUE(WaitUntil([&] { return waiting == 3; }));
    for (int round = 1; round <= 3; ++round) {
        event.Set();
        EXPECT_TRUE(WaitUntil([&] { return passed == round; })) << round;
        // The pause gives a second waiter time to slip through if one Set had woken more than one.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(passed.load(), round) << "one Set released more than one waiter";
        EXPECT_FALSE(event.IsSet());
    }
    for (auto& t : waiters) {
        t.join();
    }
}

TEST(Event, ManualResetStaysSetUntilReset) {
    Event event(Event::Reset::Manual);
    EXPECT_FALSE(event.Wait(10));
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0));
    event.ResetEvent();
    EXPECT_FALSE(event.Wait(10));
}

TEST(RecursiveLock, ReentersAndKnowsItsOwner) {
    RecursiveLock lock;
    EXPECT_FALSE(lock.HeldByCurrentThread());
    {
        std::lock_guard outer(lock);
        std::lock_guard inner(lock);
        EXPECT_TRUE(lock.HeldByCurrentThread());
        bool otherSeesHeld = true;
        bool otherGotIt = true;
        std::thread other([&] {
            otherSeesHeld = lock.HeldByCurrentThread();
            // try_lock from another thread must fail while this thread holds the lock twice.
            otherGotIt = lock.try_lock();
        });
        other.join();
        EXPECT_FALSE(otherSeesHeld);
        EXPECT_FALSE(otherGotIt);
    }
    EXPECT_FALSE(lock.HeldByCurrentThread());
}

}  // namespace
}  // namespace harbrook::platform
