/*
 * Runs the reward feedback against a test engine whose clock moves only when a test steps it: a
 * queue of animations, two small text effects and the flight of reward icons. The base fixture
 * supplies a canvas and a ScreenShield, and the number of open shield requests tells the tests
 * whether touches are blocked. A test fills the queue or the fly-in, starts it, steps time on and
 * compares callbacks, hit counters and shield requests at chosen moments. Callbacks are handed
 * over before the start, because starting can already run the first entry.
 */
#include <gtest/gtest.h>

#include "../ui_rect.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/rewards/animation_queue_controller.h"
#include "game/ui/rewards/small_reward_effects.h"
#include "game/ui/screens/screen_shield.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

using test::MakeRect;

class RewardsTest : public engine::TestEngine {
  protected:
    RectTransform* root = nullptr;
    ScreenShield* shield = nullptr;
    void SetUp() override {
        // The engine has to be up before the first GameObject is created, so the base SetUp runs
        // ahead of everything here. The derived fixtures keep the same order by calling this one
        // first, which also gives them the canvas and the shield.
        TestEngine::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        root = canvas->AddComponent<RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        shield = GameObject::Create("Shield")->AddComponent<ScreenShield>();
    }
};

// ---- the queue ----

class QueueTest : public RewardsTest {
  protected:
    AnimationQueueController* queue = nullptr;
    void SetUp() override {
        RewardsTest::SetUp();
        queue = GameObject::Create("Queue")->AddComponent<AnimationQueueController>();
    }
};

// An entry has a predicate that holds the queue while it returns true (null means nothing to wait
// for), an action, and a minimum time in seconds. Here busy holds a, the 0.1 s minimum holds b,
// nothing holds c, and d joins from inside b. The order is a, b, c, d because c was already
// waiting when d was added.
TEST_F(QueueTest, EntriesRunOneAfterAnotherAfterTheirMinimum) {
    std::vector<std::string> ran;
    bool busy = true;
    queue->AddAnimation([&] { return busy; }, [&] { ran.push_back("a"); }, 0);
    queue->AddAnimation(
        nullptr,
        [&] {
            ran.push_back("b");
            queue->AddAnimation(
                nullptr, [&] { ran.push_back("d"); }, 0);  // added by a running entry: runs last
        },
        0.1f);
    queue->AddAnimation(
        nullptr, [&] { ran.push_back("c"); }, 0);
    EXPECT_TRUE(queue->IsAnimating());  // filled, not started
    Step(3);
    EXPECT_TRUE(ran.empty());
    // The first entry runs inside this call, so a is recorded before any frame passes.
    queue->StartAnimation();
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    Step(5);
    EXPECT_EQ(shield->openRequestCount(), 0);  // never blocked while busy
    busy = false;
    // With busy off and a minimum of 0, one frame is enough both to finish a and to run b.
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    // b: done at once, minimum 0.1 s: touches blocked from its first check until the minimum has passed.
    Step(5);  // 0.1 s: not yet strictly above
    EXPECT_EQ(shield->openRequestCount(), 1);
    EXPECT_EQ(ran.size(), 2u);
    // This frame passes the 0.1 s minimum, so b gives up its shield request and c runs in the same
    // step.
    Step();
    EXPECT_EQ(shield->openRequestCount(), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    Step(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_FALSE(queue->IsAnimating());
}

TEST_F(QueueTest, ClearLeavesNoShieldAndDropsEntries) {
    bool second = false;
    queue->AddAnimation(
        nullptr, [] {}, 1.0f);
    queue->AddAnimation(
        nullptr, [&] { second = true; }, 0);
    queue->StartAnimation();
    // Three frames are far short of the 1 s minimum, so the first entry is still current and holds
    // one shield request.
    Step(3);
    EXPECT_EQ(shield->openRequestCount(), 1);
    queue->Clear();
    EXPECT_EQ(shield->openRequestCount(), 0);
    EXPECT_FALSE(queue->IsAnimating());
    // Two seconds outlast the dropped entry's 1 s minimum. If anything were still watching the
    // queue, the second entry would run in this time.
    AdvanceSeconds(2);
    EXPECT_FALSE(second);
}

// The outer entry empties the queue it is running in, refills it and starts it again. Expected
// times from the start: x at 0 s, y just after 0.5 s, z just after 1.5 s. The checks at 0.4 s and
// 1.2 s fall between those moments, so an entry that is cut short shows up as y or z arriving
// early.
TEST_F(QueueTest, AQueueRestartedFromInsideAnEntryIsWatchedOnce) {
    int x = 0, y = 0, z = 0;
    queue->AddAnimation(
        nullptr,
        [&] {
            queue->Clear();
            queue->AddAnimation(
                nullptr, [&] { ++x; }, 0.5f);
            queue->AddAnimation(
                nullptr, [&] { ++y; }, 1.0f);
            queue->AddAnimation(
                nullptr, [&] { ++z; }, 0);
            queue->StartAnimation();
        },
        0);
    // The nested start runs within this one, which is why x is already 1 on the next line with no
    // frame stepped.
    queue->StartAnimation();
    EXPECT_EQ(x, 1);
    AdvanceSeconds(0.4f);
    EXPECT_EQ(y, 0);  // the restarted entries keep their minimums
    AdvanceSeconds(0.8f);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(z, 0) << "a second watcher cut the entry's minimum short";
    AdvanceSeconds(1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(z, 1);
    EXPECT_FALSE(queue->IsAnimating());
    EXPECT_EQ(shield->openRequestCount(), 0);
}

TEST_F(QueueTest, AStuckEntryIsLoggedAndPassed) {
    // The predicate below never turns false, so only this limit can end the entry. The checks at
    // 0.9 s and 1.1 s lie on either side of it.
    queue->watchdogSeconds = 1;
    bool next = false;
    queue->AddAnimation([] { return true; }, [] {}, 0);
    queue->AddAnimation(
        nullptr, [&] { next = true; }, 0);
    queue->StartAnimation();
    AdvanceSeconds(0.9f);
    EXPECT_FALSE(next);
    AdvanceSeconds(0.2f);
    EXPECT_TRUE(next);
    // The first entry is reported as number 1, and it is reported once even though the queue goes
    // on running afterwards.
    EXPECT_EQ(log->Count("AnimationQueueController: entry 1 stuck"), 1);
}

// ---- small effects ----

TEST_F(RewardsTest, NumberCounterStepsAwayFromZeroAndStopsOnTheTarget) {
    auto* text = MakeRect("Count", root)->gameObject()->AddComponent<engine::Text>();
    auto* counter = text->gameObject()->AddComponent<NumberCounter>();
    // The figures fit a distance cut into thirty steps and rounded away from zero: 95 / 30 = 3.17
    // gives 4, and 5 / 30 gives 1 rather than 0, which would never arrive.
    EXPECT_EQ(counter->StepFor(0, 95), 4);
    EXPECT_EQ(counter->StepFor(95, 0), -4);
    EXPECT_EQ(counter->StepFor(0, 5), 1);
    counter->UpdateText(0, 95, "+", "", false);
    EXPECT_EQ(text->text(), "+4");  // the first step shows at once
    AdvanceSeconds(0.04f);
    EXPECT_EQ(text->text(), "+8");
    // Steps of 4 do not hit 95 exactly: 23 steps reach 92 and the next would show 96, so the last
    // one has to stop on the target.
    AdvanceSeconds(1.3f);
    EXPECT_EQ(text->text(), "+95");
    counter->UpdateText(95, 0, "", "", false);
    AdvanceSeconds(1.3f);
    EXPECT_EQ(text->text(), "0");
    // The distance is 2345, and 2345 / 30 = 78.17 rounds up to a step of 79, hence 10,079 as the
    // first text.
    counter->UpdateText(10000, 12345, "", " coins", false);
    EXPECT_EQ(text->text(), "10,079 coins");  // steps show with digit grouping
    AdvanceSeconds(1.3f);
    EXPECT_EQ(text->text(), "12,345 coins");
}

TEST(IconRewardText, TimedRewardsReadMinutesOrRoundedHours) {
    struct Case {
        int minutes;
        const char* text;
    };
    // Up to 60 the text stays in minutes. Above that it is hours rounded to the nearest: 90 is 1.5
    // and reads 2h, while 149 is 2.48 and also reads 2h.
    for (Case c : {Case{45, "45m"}, Case{60, "60m"}, Case{90, "2h"}, Case{120, "2h"}, Case{180, "3h"}, Case{149, "2h"}})
        EXPECT_EQ(IconRewardDisplayController::TimerText(c.minutes), c.text) << c.minutes;
}

// ---- the fly-in ----

class FlyInTest : public RewardsTest {
  protected:
    ResourcesAnimationController* fly = nullptr;
    GameObject* iconTemplate = nullptr;
    RectTransform* destination = nullptr;
    int boosterHits = 0, heartHits = 0;
    void SetUp() override {
        RewardsTest::SetUp();
        iconTemplate = MakeRect("Icon", root, {80, 80})->gameObject();
        auto* display = iconTemplate->AddComponent<IconRewardDisplayController>();
        display->icon = iconTemplate->AddComponent<engine::Image>();
        display->amount = MakeRect("Amount", iconTemplate->transform())->gameObject()->AddComponent<engine::Text>();
        display->timer = MakeRect("Timer", iconTemplate->transform())->gameObject()->AddComponent<engine::Text>();
        display->ribbon = MakeRect("Ribbon", iconTemplate->transform());
        // The template itself must not show on the canvas; it only serves as the source for the
        // icons in flight.
        iconTemplate->SetActive(false);
        destination = MakeRect("Play", root);
        destination->SetAnchoredPosition({0, -700});
        GameObject* host = MakeRect("FlyIn", root)->gameObject();
        fly = host->AddComponent<ResourcesAnimationController>();
        fly->iconRewardPrefab = iconTemplate;
        fly->instantiateParent = root;
        fly->boosterAnimationDestination = destination;
        // Four waypoints in a row at height 300, with x at 0, 100, 200 and 300.
        for (int i = 0; i < 4; ++i) {
            RectTransform* wp = MakeRect("Wp" + std::to_string(i), root);
            wp->SetAnchoredPosition({100.0f * i, 300});
            fly->heartWayPoints.emplace_back(wp);
        }
        // The hit events belong to the class and not to one controller, so they are counted here
        // for whichever icon lands.
        ResourcesAnimationController::OnBoosterHitAnimTarget().Subscribe([this] { ++boosterHits; });
        ResourcesAnimationController::OnHeartHitAnimTarget().Subscribe([this] { ++heartHits; });
        Step();
    }
    // The callback is set before the start so that it belongs to this sequence. Without one,
    // SetCallBack is not called at all, which leaves a callback stored earlier in place; the test
    // of empty records depends on that.
    void Play(AnimateResource r, std::function<void()> done = nullptr) {
        fly->SetResource(r);
        if (done) fly->SetCallBack(done);
        fly->StartAnimation();
    }
};

// Three pieces fly as three icons and five as two. The large record has 5 + 11 = 16 pieces of two
// kinds and so also gives two icons. Each icon reports one hit, while the shield is requested once
// for the whole sequence, whatever the number of icons.
TEST_F(FlyInTest, BoostersSplitIntoIconsByTheirAmounts) {
    struct Case {
        AnimateResource r;
        int icons;
    };
    AnimateResource three, five, large;
    three.Growth = 3;
    five.Growth = 5;
    large.Growth = 5;
    large.Magnet = 11;  // 16 pieces: one icon a kind
    for (const Case& c : {Case{three, 3}, Case{five, 2}, Case{large, 2}}) {
        boosterHits = 0;
        Play(c.r);
        EXPECT_TRUE(ResourcesAnimationController::IsPlaying());
        EXPECT_EQ(shield->openRequestCount(), 1);
        AdvanceSeconds(3);
        EXPECT_FALSE(ResourcesAnimationController::IsPlaying());
        EXPECT_EQ(fly->boosterIconCount(), c.icons);
        EXPECT_EQ(boosterHits, c.icons);
        EXPECT_EQ(shield->openRequestCount(), 0);
    }
}

// A record of coins alone still takes time: the sequence is running at 0.6 s and over by 0.9 s,
// with the callback called and the shield released.
TEST_F(FlyInTest, CoinsOnlyHoldsTheMinimumThenReleases) {
    AnimateResource coins;
    coins.Coin = 50;
    bool done = false;
    Play(coins, [&] { done = true; });
    AdvanceSeconds(0.6f);
    EXPECT_TRUE(ResourcesAnimationController::IsPlaying());
    AdvanceSeconds(0.3f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(ResourcesAnimationController::IsPlaying());
    EXPECT_EQ(shield->openRequestCount(), 0);
}

TEST_F(FlyInTest, EmptyRecordsPlayNothingAndKeepTheCallback) {
    AnimateResource team;
    team.HeartMinuteTeamOffer = 60;
    bool done = false;
    // A record holding only HeartMinuteTeamOffer starts no sequence, so its callback stays stored.
    // The next Play passes none and therefore does not replace it.
    Play(team, [&] { done = true; });
    EXPECT_FALSE(ResourcesAnimationController::IsPlaying());
    AnimateResource growth;
    growth.Growth = 1;
    Play(growth);
    AdvanceSeconds(2);
    EXPECT_TRUE(done);  // the stored callback ran at the end of the next sequence
}

TEST_F(FlyInTest, ASecondRewardWaitsForTheRunningOne) {
    AnimateResource first, second;
    first.Growth = 2;
    second.Heart = 1;
    std::vector<int> ends;
    Play(first, [&] { ends.push_back(1); });
    // Two frames in, the first sequence is still flying, so the second reward is put in the
    // waiting list with its own callback instead of replacing the first.
    Step(2);
    Play(second, [&] { ends.push_back(2); });
    EXPECT_EQ(fly->waitingCount(), 1);
    AdvanceSeconds(5);
    EXPECT_EQ(ends, (std::vector<int>{1, 2}));
    EXPECT_EQ(heartHits, 1);
    EXPECT_EQ(boosterHits, 2);
    EXPECT_FALSE(ResourcesAnimationController::IsPlaying());
}

TEST_F(FlyInTest, ADestroyedTargetStillEndsTheSequence) {
    AnimateResource r;
    r.Heart = 2;
    Play(r);
    Step(5);
    // Destroys the icons in flight but spares the template, since iconRewardPrefab points to it.
    // The sequence must then finish without the objects it was moving, or the shield would stay
    // up.
    for (auto* icon : engine::FindObjectsOfType<IconRewardDisplayController>())
        if (icon->gameObject() != iconTemplate) engine::Destroy(icon->gameObject());
    AdvanceSeconds(2);
    EXPECT_EQ(heartHits, 1);  // the lives still land
    EXPECT_FALSE(ResourcesAnimationController::IsPlaying());
    EXPECT_EQ(shield->openRequestCount(), 0);
}

}  // namespace
}  // namespace game
