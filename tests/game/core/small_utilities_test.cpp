/*
 * Checks three small helpers: a queue that carries actions from other threads to the main thread,
 * a coroutine wait measured in real time, and the comma-joined text form of a vector. The
 * dispatcher and wait tests rely on the engine fixture, where queued actions and waiting routines
 * make progress through Step and AdvanceSeconds. The vector test needs no engine state.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "game/core/util/main_thread_dispatcher.h"
#include "game/core/util/wait_for_seconds_real.h"
#include "test_engine.h"

namespace game {
namespace {

class SmallUtilitiesTest : public engine::TestEngine {};

TEST_F(SmallUtilitiesTest, DispatcherRunsBackgroundActionsInOrderOnTheMainThread) {
    auto* dispatcher = Korvane::MainThreadDispatcher::instance();
    const auto mainId = std::this_thread::get_id();
    std::vector<int> order;
    bool onMain = true;
    std::thread worker([&] {
        dispatcher->Enqueue([&] {
            order.push_back(1);
            onMain = onMain && std::this_thread::get_id() == mainId;
        });
        dispatcher->Enqueue([&] {
            order.push_back(2);
            onMain = onMain && std::this_thread::get_id() == mainId;
        });
    });
    worker.join();
    // The join above makes this read free of a race. The list is still empty because Enqueue only
    // stores an action; Step runs it.
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(onMain);
}

TEST_F(SmallUtilitiesTest, ActionQueuedDuringTheDrainRunsInTheSameFrame) {
    auto* dispatcher = Korvane::MainThreadDispatcher::instance();
    std::vector<int> order;
    dispatcher->Enqueue([&] {
        order.push_back(1);
        // Queued while the drain is running, so 3 lands behind the waiting 2 and still runs within
        // the single Step.
        dispatcher->Enqueue([&] { order.push_back(3); });
    });
    dispatcher->Enqueue([&] { order.push_back(2); });
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Korvane::MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(SmallUtilitiesTest, FailingActionEndsOnlyItself) {
    auto* dispatcher = Korvane::MainThreadDispatcher::instance();
    bool later = false;
    dispatcher->Enqueue([] { throw std::runtime_error("boom"); });
    dispatcher->Enqueue([&] { later = true; });
    Step();
    EXPECT_TRUE(later);
}

TEST_F(SmallUtilitiesTest, RealTimeWaitIgnoresTimeScaleAndRestartsEachTime) {
    SetTimeScale(0);
    WaitForSecondsReal wait(2);
    std::vector<float> ends;
    auto routine = [&]() -> engine::Routine {
        // The coroutine reaches wait and ends through the lambda's captures, so routine must
        // outlive it; the 5 seconds below cover both waits of 2.
        co_await wait;
        ends.push_back(engine::Time::realtimeSinceStartup);
        co_await wait;
        ends.push_back(engine::Time::realtimeSinceStartup);
    };
    const float start = engine::Time::realtimeSinceStartup;
    engine::StartRoutine(routine());
    AdvanceSeconds(5);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0] - start, 2.0f, 0.05f);
    EXPECT_NEAR(ends[1] - ends[0], 2.0f, 0.05f);
    // The deadline is back at -1 after a finished wait, so the same object can be awaited again.
    EXPECT_EQ(wait.m_WaitUntilTime, -1.0f);
}

}  // namespace
}  // namespace game

#include "game/core/util/utilities.h"

namespace game {
namespace {

TEST(Utilities, PrintVector) {
    EXPECT_EQ(Utilities::Print({1, 2.5f, -0.125f}), "1,2.5,-0.125");
    EXPECT_EQ(Utilities::Print({0, 0, 0}), "0,0,0");
    EXPECT_EQ(Utilities::Print({0.1f, 100, -3}), "0.1,100,-3");
}

}  // namespace
}  // namespace game
