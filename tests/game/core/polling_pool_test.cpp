/*
 * Exercises a pool that finds finished items by asking them, at most once per frame, instead of
 * being told. Get takes back finished items, then hands out a free one or clones the template. The
 * fixture's effect has a plain flag for "still busy", so each test decides when an item is
 * finished and steps frames to allow a poll.
 */
#include "game/core/pools/polling_pool.h"

#include <gtest/gtest.h>

#include "test_engine.h"

namespace {

struct Effect : engine::Cloneable<Effect> {
    bool busy = true;
};

class EffectPool : public game::PollingPool<Effect> {
  public:
    using PollingPool::PollingPool;
    // Counts items asked, not passes: one pass over two items adds 2.
    int polls = 0;

  protected:
    bool IsActive(Effect* e) override {
        ++polls;
        return e->busy;
    }
};

class PollingPoolTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        auto* go = engine::GameObject::Create("Effect");
        templ = go->AddComponent<Effect>();
        // The template stays inactive, while the clones that Get hands out are active.
        go->SetActive(false);
    }
    Effect* templ = nullptr;
};

TEST_F(PollingPoolTest, PollsOncePerFrameAndReusesFinishedItemsInLaterFrames) {
    EffectPool pool(templ);
    Effect* a = pool.Get();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, templ);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    a->busy = false;
    Effect* b = pool.Get();  // same frame: no poll, so a is not reused
    EXPECT_NE(b, a);
    EXPECT_EQ(pool.polls, 0);
    EXPECT_TRUE(a->gameObject()->activeSelf());  // not taken back before a later Get

    Step();
    Effect* c = pool.Get();
    EXPECT_EQ(c, a);  // taken back, then handed out again
    EXPECT_TRUE(c->gameObject()->activeSelf());
    // This Get asked both a and b. a was finished and went out again, b is still busy, so two
    // items are in use.
    EXPECT_EQ(pool.polls, 2);
    EXPECT_EQ(pool.InUseCount(), 2u);
}

TEST_F(PollingPoolTest, ClonesWhileAllBusyAndDeactivatesFinishedOnPoll) {
    EffectPool pool(templ);
    Effect* a = pool.Get();
    Step();
    Effect* b = pool.Get();
    EXPECT_NE(a, b);  // a still busy
    a->busy = false;
    b->busy = false;
    Step();
    // Polls without handing anything out, so both finished items stay in the free list where they
    // can be counted.
    pool.CheckInUse();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(pool.FreeCount(), 2u);
    EXPECT_EQ(pool.InUseCount(), 0u);
    a->busy = b->busy = true;
    Step();
    EXPECT_EQ(pool.Get(), a);  // oldest free item first
    EXPECT_EQ(pool.Get(), b);
    // The argument includes inactive objects, which the template needs to be counted. A total of 3
    // shows that the last two Gets made no clone.
    EXPECT_EQ(engine::FindObjectsOfType<Effect>(true).size(), 3u);  // template + two clones
}

}  // namespace
