/*
 * Runs timed UI effects against a simulated clock and checks their state and callbacks at chosen
 * moments. Each case builds one component on a fresh object, hooks its listeners, starts it and
 * moves time on with AdvanceSeconds, or with Simulate for one particle case. The sample times lie
 * on either side of an event, so a callback that comes early or late shows up. Listeners capture
 * locals by reference, so they must not fire after the test body returns.
 */
#include "engine/ui/effects.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace engine {
namespace {

class EffectsTest : public TestEngine {};

TEST_F(EffectsTest, ParticleBurstLandsThenTheSystemStops) {
    auto* ps = GameObject::Create("Coins")->AddComponent<UIParticleSystem>();
    ps->burstCount = 10;
    ps->startLifetime = 0.5f;
    ps->duration = 0.2f;
    int appeared = 0, landed = 0, done = 0, stopped = 0;
    ps->onParticleAppear.AddListener([&] { ++appeared; });
    ps->onParticleLand.AddListener([&] { ++landed; });
    ps->onAllDone.AddListener([&] { ++done; });
    ps->onStopped.AddListener([&] { ++stopped; });
    ps->Play();
    // The whole burst comes out inside Play, before any time has passed.
    EXPECT_EQ(appeared, 10);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());
    AdvanceSeconds(0.3f);
    // At 0.3 s the 0.2 s emission is over, but the particles live for 0.5 s, so the system is
    // alive without emitting.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isAlive());
    AdvanceSeconds(0.3f);
    EXPECT_EQ(landed, 10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(EffectsTest, ParticleLoopPauseStopClearAndSimulate) {
    auto* ps = GameObject::Create("Sparks")->AddComponent<UIParticleSystem>();
    ps->looping = true;
    ps->burstCount = 2;
    ps->startLifetime = 10;
    ps->duration = 1;
    ps->Play();
    // Bursts fall at 0, 1 and 2 s of the 2.5 s, giving 3 * 2 = 6 particles; the 10 s lifetime
    // keeps them all.
    ps->Simulate(2.5f);
    EXPECT_EQ(ps->particleCount(), 6);
    ps->Pause();
    AdvanceSeconds(1);
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_TRUE(ps->isPaused());
    ps->Play();
    int landed = 0;
    ps->onParticleLand.AddListener([&] { ++landed; });
    // Stop(true) drops the live particles without landing them, so the landed count stays at 0.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(landed, 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(EffectsTest, SkeletonPlaysQueuesAndFiresEvents) {
    auto* sk = GameObject::Create("Chest")->AddComponent<SkeletonAnimation>();
    sk->AddAnimationData({"JUMP", 0.5f, {{0.25f, "openChest"}}});
    sk->AddAnimationData({"IDLE", 1.0f, {}});
    std::vector<std::string> log;
    sk->onStart.AddListener([&](std::string a) { log.push_back("start " + a); });
    sk->onComplete.AddListener([&](std::string a) { log.push_back("complete " + a); });
    sk->onEvent.AddListener([&](std::string a, std::string e) { log.push_back(a + ":" + e); });
    // A failed SetAnimation leaves no trace in the log, which still begins with "start JUMP".
    EXPECT_FALSE(sk->SetAnimation(0, "NOPE", false));
    ASSERT_TRUE(sk->SetAnimation(0, "JUMP", false));
    sk->AddAnimation(0, "IDLE", true);
    AdvanceSeconds(0.6f);
    EXPECT_EQ(sk->currentAnimation(), "IDLE");
    // IDLE takes over at about 0.5 s, so 1.6 s in total carries it past the end of its first loop
    // at 1.5 s. A loop reports complete but no second start.
    AdvanceSeconds(1.0f);
    std::vector<std::string> expected = {"start JUMP", "JUMP:openChest", "complete JUMP", "start IDLE",
                                         "complete IDLE"};
    EXPECT_EQ(log, expected);
    sk->ClearTrack(0);
    EXPECT_FALSE(sk->hasAnimationState());
}

TEST_F(EffectsTest, AnimatorTriggersDriveTransitions) {
    auto* an = GameObject::Create("Face")->AddComponent<Animator>();
    an->AddState("Idle");
    an->AddState("Happy");
    an->AddTransition("*", "HAPPY", "Happy");
    an->SetTrigger("SAD");
    EXPECT_TRUE(an->IsTriggerSet("SAD"));
    // The first state added is the current one, and a trigger that matches no transition stays
    // set.
    EXPECT_EQ(an->currentState(), "Idle");
    an->SetTrigger(Animator::StringToHash("HAPPY"));
    EXPECT_EQ(an->currentState(), "Happy");
    EXPECT_FALSE(an->IsTriggerSet("HAPPY"));
    // Play jumps to a state that was not added with AddState, here at 40% of its length.
    an->Play("WelcomeBackItemIdle", 0, 0.4f);
    EXPECT_EQ(an->currentState(), "WelcomeBackItemIdle");
    EXPECT_FLOAT_EQ(an->normalizedTime(), 0.4f);
    EXPECT_EQ(an->triggerHistory(), (std::vector<std::string>{"SAD", "HAPPY"}));
}

TEST_F(EffectsTest, ClipEventsCallHandlersByName) {
    GameObject* go = GameObject::Create("Basket");
    auto* clip = go->AddComponent<ClipAnimation>();
    int shown = 0;
    go->RegisterMessage("OnShown", clip, [&](const std::any&) { ++shown; });
    clip->AddClip({"Basket_Show", 0.5f, {{0.4f, "OnShown"}}});
    EXPECT_FALSE(clip->Play("Missing"));
    ASSERT_TRUE(clip->Play("Basket_Show"));
    AdvanceSeconds(0.3f);
    EXPECT_EQ(shown, 0);
    // The event at 0.4 s lies between the two samples at 0.3 s and 0.6 s, and the 0.5 s clip has
    // ended by the second.
    AdvanceSeconds(0.3f);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(EffectsTest, ShineSweepsAndStopsWithItsRoutines) {
    auto* shine = GameObject::Create("Shine")->AddComponent<ShineEffect>();
    shine->Play();
    AdvanceSeconds(0.5f);
    // The tolerance leaves room for time moving in whole frames.
    EXPECT_NEAR(shine->location, 0.5f, 0.03f);
    AdvanceSeconds(0.6f);
    EXPECT_EQ(shine->sweepsDone(), 1);
    EXPECT_TRUE(shine->isPlaying());
    // Stopping the routines freezes the shine where it is; location is not reset.
    shine->StopAllRoutines();
    EXPECT_FALSE(shine->isPlaying());
    float at = shine->location;
    AdvanceSeconds(3);
    EXPECT_FLOAT_EQ(shine->location, at);
}

}  // namespace
}  // namespace engine
