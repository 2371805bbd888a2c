/*
 * Runs the pooled booster effects through play, pause and their return to the pool in simulated
 * time, then does the same for the spin and bomb shrink of a fan. The first two tests take effects
 * from the pool, start them and steer them only by changing the shared game play state, as a level
 * would. The fan test builds its object by hand and calls it directly. What each checks is mostly
 * which objects are active after a given number of seconds.
 */
#include "game/level/booster_effects.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/ui/effects.h"
#include "game/core/pools/g_pool_manager.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "test_engine.h"

namespace game {
namespace {

class BoosterEffectsTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        // The play state is shared by all tests and the hint test leaves it at Null, so it is put
        // back to Play before each one.
        GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Play);
    }
    // A pooled effect with its own parts, as the level shows one.
    template <typename T>
    T* Spawn(engine::GameObject* templ) {
        engine::GameObject* go = GPoolManager::Spawn(templ);
        T* effect = go->GetComponent<T>();
        // Setup and Play work on partSys, so it has to be filled in before either is called.
        effect->partSys = go->GetComponent<engine::UIParticleSystem>();
        return effect;
    }
    static void Change(GamePlayState s) { GamePlayStateManager::ChangeGamePlayState(s); }
};

TEST_F(BoosterEffectsTest, TheHintsSecondWaveFollowsThePauseAndNullReturnsItToThePool) {
    HintEffect* hint = Spawn<HintEffect>(BoosterEffects::HintTemplate());
    engine::GameObject* wave = hint->gameObject()->transform()->Find("SecondWave")->gameObject();
    hint->secondWave = {wave};
    hint->subPart = {wave->GetComponent<engine::UIParticleSystem>()};
    hint->Setup(true);
    EXPECT_TRUE(hint->partSys->looping);
    EXPECT_TRUE(hint->subPart[0]->looping);
    AdvanceSeconds(0.5f);
    EXPECT_FALSE(wave->activeSelf());
    Change(GamePlayState::Pause);
    EXPECT_TRUE(hint->partSys->isPaused());
    AdvanceSeconds(1.0f);
    EXPECT_FALSE(wave->activeSelf()) << "the wave waits while paused";
    Change(GamePlayState::Play);
    // The hint has now had 0.5 + 0.8 = 1.3 s of play, yet no wave: the delay counts from the
    // resume, not from Setup. It appears between 0.8 and 1.0 s after the resume.
    AdvanceSeconds(0.8f);
    EXPECT_FALSE(wave->activeSelf()) << "started again from its beginning";
    AdvanceSeconds(0.2f);
    EXPECT_TRUE(wave->activeSelf());
    EXPECT_FALSE(hint->SecondWavePending());

    Change(GamePlayState::Null);
    EXPECT_FALSE(hint->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_FALSE(wave->activeSelf());
}

TEST_F(BoosterEffectsTest, OneShotEffectsReturnToThePoolWhenTheirParticlesStop) {
    HintEffect* hint = Spawn<HintEffect>(BoosterEffects::HintTemplate());
    // Without a wave or sub particles, the hint's return depends on its own particles alone.
    hint->secondWave.clear();
    hint->subPart.clear();
    hint->Setup(false);
    LightningMatchEffect* lightning = Spawn<LightningMatchEffect>(BoosterEffects::LightningTemplate());
    lightning->Play();
    Change(GamePlayState::Pause);
    EXPECT_TRUE(lightning->partSys->isPaused());
    AdvanceSeconds(5.0f);
    EXPECT_TRUE(lightning->gameObject()->activeSelf()) << "a paused burst waits";
    Change(GamePlayState::Play);
    EXPECT_TRUE(lightning->partSys->isPlaying());
    AdvanceSeconds(5.0f);
    EXPECT_FALSE(lightning->gameObject()->activeSelf());
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    // The pool hands the same effect out again, and it plays again.
    LightningMatchEffect* again = Spawn<LightningMatchEffect>(BoosterEffects::LightningTemplate());
    // Getting the same pointer back shows that the effect was released for reuse, not just hidden.
    EXPECT_EQ(again, lightning);
    again->Play();
    EXPECT_TRUE(again->partSys->isPlaying());
}

TEST_F(BoosterEffectsTest, TheFanTurnsOnceThenSpinsAsABlurAndTheBombShrinksAway) {
    auto* fan = engine::GameObject::Create("Fan")->AddComponent<BombFanRotateController>();
    fan->threeFly = engine::GameObject::Create("Three", fan->transform());
    fan->circleFly = engine::GameObject::Create("Circle", fan->transform());
    fan->bone = engine::GameObject::Create("Bone", fan->transform())->transform();
    fan->bombGObj = engine::GameObject::Create("Bomb", fan->transform());
    fan->DoRotateFan(0.5f, engine::Ease::Linear);
    EXPECT_TRUE(fan->threeFly->activeSelf());
    EXPECT_FALSE(fan->circleFly->activeSelf());
    // The turn lasts 0.5 s, so 0.6 s is just past the swap from the three blades to the blur.
    AdvanceSeconds(0.6f);
    EXPECT_FALSE(fan->threeFly->activeSelf());
    EXPECT_TRUE(fan->circleFly->activeSelf());
    fan->SetActiveBombObj(false);
    AdvanceSeconds(0.25f);
    EXPECT_FALSE(fan->bombGObj->activeSelf());
    // The bomb has shrunk as well as been switched off, so a reset has to restore its scale along
    // with its active flag.
    fan->ResetAnim();
    EXPECT_TRUE(fan->bombGObj->activeSelf());
    EXPECT_EQ(fan->bombGObj->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(fan->threeFly->activeSelf());
    EXPECT_FALSE(fan->circleFly->activeSelf());
}

}  // namespace
}  // namespace game
