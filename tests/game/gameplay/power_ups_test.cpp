/*
 * Checks the magnet, shield and growth power-ups and the hole's particle effects on a small
 * hand-built scene. The fixture puts the hole and its three power-ups on one object with a base
 * radius of 2, and the tests place props around it at chosen distances. Activation goes through
 * the hole, and the effects then act on the props' bodies frame by frame. The power-ups share
 * static state: the hole's State() and the shield's push force, which the magnet also changes.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/audio_system.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/hole/player_fx_component.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/powerups/growth_power_up.h"
#include "game/gameplay/powerups/magnet_power_up.h"
#include "game/gameplay/powerups/shield_power_up.h"
#include "game/gameplay/props/triggerable_prop.h"
#include "game/level/state_game.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class PowerUpsTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Play);
        LevelController::IsGamePlayActive = true;
        holeGo = GameObject::Create("Hole");
        hole = holeGo->AddComponent<PlayerBehavior>();
        magnet = holeGo->AddComponent<MagnetPowerUp>();
        shield = holeGo->AddComponent<ShieldPowerUp>();
        growth = holeGo->AddComponent<GrowthPowerUp>();
        // Linked by hand, because the hole's Activate methods reach the power-ups through these
        // references.
        hole->magnetPowerUp = magnet;
        hole->shieldPowerUp = shield;
        hole->growthPowerUp = growth;
        // Written straight into the state, since this fixture sets up no upgrade ladder to supply
        // a radius.
        PlayerBehavior::State().baseRadius = 2;
        Step();  // starts: the power-ups are disabled
    }

    // A prop of the props layer with a body; `awake` makes it simulated.
    template <typename T = PropBehavior>
    T* MakeProp(const char* name, Vector3 at, bool awake, float radius = 0.25f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        auto* body = go->AddComponent<engine::Rigidbody>();
        // Without gravity a resting prop gains no speed of its own, so the velocities checked
        // below can be put down to the power-ups.
        body->SetUseGravity(false);
        // A sleeping prop is kinematic and not active; the magnet has to wake it before a force
        // can move it.
        body->SetIsKinematic(!awake);
        T* prop = go->template AddComponent<T>();
        prop->rigidbody = body;
        prop->isActive = awake;
        return prop;
    }
    // With MakeProp's default radius of 0.25 a bomb at 4.1 would reach in to 3.85 and touch the
    // shield's 4-unit range; at 0.05 it reaches only 4.05. Tag and type can be chosen separately,
    // because the shield asks for both.
    TriggerableProp* MakeBomb(Vector3 at, bool tagged = true, PropType type = PropType::Bomb) {
        auto* bomb = MakeProp<TriggerableProp>("Bomb", at, true, 0.05f);  // small: the distance is the centre's
        bomb->propType = type;
        if (tagged) bomb->gameObject()->tag = "Bomb";
        return bomb;
    }

    GameObject* holeGo = nullptr;
    PlayerBehavior* hole = nullptr;
    MagnetPowerUp* magnet = nullptr;
    ShieldPowerUp* shield = nullptr;
    GrowthPowerUp* growth = nullptr;
};

TEST_F(PowerUpsTest, MagnetPullsFarPropsDampsNearOnesAndWakesSleepersFirst) {
    FirebaseRemoteConfigMgr::magnetNoBoom = false;
    PropBehavior* far = MakeProp("Far", {3, 0, 0}, true);    // inside 2 x 2, beyond the stage radius
    PropBehavior* near = MakeProp("Near", {1, 0, 0}, true);  // inside the stage radius
    PropBehavior* sleeper = MakeProp("Sleeper", {0, 0, -3}, false);
    PropBehavior* outside = MakeProp("Outside", {10, 0, 0}, true);
    Step();
    near->Body()->SetVelocity({0, 0, 5});
    hole->ActivateMagnetPowerUp();
    EXPECT_FLOAT_EQ(PlayerBehavior::State().detectRadiusMultiplier, 2);
    // Activating the magnet also changes the shield's shared push force, and its end changes it
    // again, to 35 in the next test.
    EXPECT_FLOAT_EQ(ShieldPowerUp::pushForce, 93);

    Step();  // first effect: shrink all three, wake the sleeper, damp the near one
    EXPECT_TRUE(far->isShrunk);
    EXPECT_TRUE(near->isShrunk);
    EXPECT_TRUE(sleeper->isShrunk);
    EXPECT_FALSE(outside->isShrunk);
    EXPECT_TRUE(sleeper->IsActive());
    // One 0.02 s frame of damping at a rate of 0.25: 5 x 0.995 = 4.975.
    EXPECT_NEAR(near->Body()->velocity().z, 5 * (1 - 0.02f * 0.25f), 1e-3f);
    EXPECT_EQ(magnet->shrunkProps.size(), 3u);

    Step(5);
    EXPECT_LT(far->Body()->velocity().x, -0.2f);     // pulled toward the hole
    EXPECT_GT(sleeper->Body()->velocity().z, 0.1f);  // pulled from the frame after waking
    EXPECT_LT(near->Body()->velocity().z, 5.0f);

    far->transform()->SetPosition({20, 0, 0});  // leaves the sphere: scale back next frame
    // The speed is cleared along with the move, so the pull gathered so far does not carry the
    // prop on.
    far->Body()->SetVelocity({});
    Step();
    EXPECT_FALSE(far->isShrunk);
    EXPECT_EQ(magnet->shrunkProps.size(), 2u);
}

TEST_F(PowerUpsTest, MagnetWithNoBoomLeavesBombsAloneAndItsEndRestoresEverything) {
    FirebaseRemoteConfigMgr::magnetNoBoom = true;
    // With the switch on, a bomb in range is neither shrunk nor pulled, while the cup at the same
    // distance on the other side is shrunk.
    TriggerableProp* bomb = MakeBomb({3, 0, 0});
    PropBehavior* cup = MakeProp("Cup", {-3, 0, 0}, true);
    Step();
    hole->ActivateMagnetPowerUp();
    Step(5);
    EXPECT_FALSE(bomb->isShrunk);
    EXPECT_NEAR(bomb->Body()->velocity().magnitude(), 0, 1e-5f);
    EXPECT_TRUE(cup->isShrunk);

    // Together with the five frames above this passes the magnet's full time, so the timer ends it
    // and not a call to Deactivate.
    AdvanceSeconds(10);
    EXPECT_FALSE(magnet->isActive);
    EXPECT_FALSE(cup->isShrunk);
    EXPECT_TRUE(magnet->shrunkProps.empty());
    EXPECT_FLOAT_EQ(PlayerBehavior::State().detectRadiusMultiplier, 1);
    EXPECT_FLOAT_EQ(ShieldPowerUp::pushForce, 35);  // from now on until restart
}

TEST_F(PowerUpsTest, ShieldPushesTaggedBombsWithinFourUnitsWhateverTheHoleSize) {
    // At radius 10 the hole covers the bomb at 4.1, so a range that followed the hole's size would
    // push that one too.
    PlayerBehavior::State().baseRadius = 10;
    TriggerableProp* inRange = MakeBomb({3.9f, 0, 0});
    TriggerableProp* outOfRange = MakeBomb({0, 0, 4.1f});
    // A bomb exactly at the centre has no direction to be pushed in and stays at rest.
    TriggerableProp* centre = MakeBomb({0, 0, 0});
    TriggerableProp* untagged = MakeBomb({-2, 0, 0}, false);
    TriggerableProp* notABomb = MakeBomb({0, 0, -2}, true, PropType::Coin);
    Step();
    hole->ActivateShield();
    EXPECT_TRUE(PlayerBehavior::State().isShieldActive);
    Step();
    EXPECT_NEAR(inRange->Body()->velocity().x, 100 * 0.02f, 1e-3f);
    EXPECT_NEAR(outOfRange->Body()->velocity().magnitude(), 0, 1e-5f);
    EXPECT_NEAR(centre->Body()->velocity().magnitude(), 0, 1e-5f);
    EXPECT_NEAR(untagged->Body()->velocity().magnitude(), 0, 1e-5f);
    EXPECT_NEAR(notABomb->Body()->velocity().magnitude(), 0, 1e-5f);

    ShieldPowerUp::ResetPushForce();
    // The first push moved the bomb, so its speed and place are both put back before the next
    // frame is measured: 35 x 0.02 = 0.7 now, against 100 x 0.02 = 2 before.
    inRange->Body()->SetVelocity({});
    inRange->transform()->SetPosition({3.9f, 0, 0});
    Step();
    EXPECT_NEAR(inRange->Body()->velocity().x, 35 * 0.02f, 1e-3f);
}

TEST_F(PowerUpsTest, GrowthOverAShieldRemovesOnlyItsOwnFactors) {
    hole->ActivateShield();
    hole->ActivateGrowthPowerUp();
    // 2 x 1.5 = 3: the shield has its own entry but leaves the radius alone.
    EXPECT_FLOAT_EQ(PlayerBehavior::EffectiveRadius(), 3);
    EXPECT_FLOAT_EQ(PlayerBehavior::State().powerUpCamOffset, 1.5f);
    EXPECT_EQ(hole->ActivePowerUps().size(), 2u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "[HoleSizePowerUp] Activated. Effective radius is now 3"));
    // 10.1 s ends the growth but not the shield; the 5 s further down bring the shield to 15.1 s,
    // past its own end.
    AdvanceSeconds(10.1f);
    EXPECT_FALSE(growth->isActive);
    EXPECT_TRUE(shield->isActive);
    EXPECT_EQ(hole->ActivePowerUps().size(), 1u);
    EXPECT_EQ(hole->ActivePowerUps().count(PowerUpKey(BoosterType::Shield)), 1u);
    EXPECT_FLOAT_EQ(PlayerBehavior::EffectiveRadius(), 2);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "[HoleSizePowerUp] Deactivated. Effective radius is back to 2"));
    AdvanceSeconds(5);
    EXPECT_FALSE(PlayerBehavior::State().isShieldActive);
    EXPECT_TRUE(hole->ActivePowerUps().empty());
}

TEST_F(PowerUpsTest, ShieldQuitThroughNullLeavesNoSoundAndAPauseKeepsOne) {
    hole->ActivateShield();
    // A separate reference to the sound object, to compare after the resume and to see it gone
    // after the quit.
    engine::Ref<GameObject> sound = shield->soundFx;
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Pause);
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Play);
    EXPECT_EQ(shield->soundFx.get(), sound.get());
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Null);
    EXPECT_FALSE(shield->isActive);
    EXPECT_FALSE(PlayerBehavior::State().isShieldActive);
    // The frame lets the destruction go through before both references are read as empty.
    Step();
    EXPECT_FALSE(shield->soundFx);
    EXPECT_FALSE(sound);
}

TEST_F(PowerUpsTest, MagnetSoundEndsPointEightSecondsAfterItsMagnetAndPausesLeaveNoExtraSound) {
    AudioSystem::Init();
    AudioSystem::allMusic["Hole_Magnet"] = engine::AudioClip::Silence("Hole_Magnet", 60);
    hole->ActivateMagnetPowerUp();
    engine::Ref<GameObject> first = magnet->soundFx;
    ASSERT_TRUE(first);
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Pause);
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Play);
    Step();
    EXPECT_FALSE(first);  // the paused one made way for the resumed sound
    engine::Ref<GameObject> resumed = magnet->soundFx;
    ASSERT_TRUE(resumed);

    magnet->Deactivate();
    Step(10);  // 0.2 s
    EXPECT_TRUE(resumed);
    hole->ActivateMagnetPowerUp();  // a new magnet within the 0.8 s keeps its own sound
    engine::Ref<GameObject> second = magnet->soundFx;
    // 0.2 s + 0.7 s = 0.9 s after the first magnet's end, past the 0.8 s delay. The delayed
    // removal has to take the sound it was started for: if it took whatever soundFx holds by then,
    // the new magnet would fall silent.
    AdvanceSeconds(0.7f);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(second);
}

TEST_F(PowerUpsTest, HoleEffectsAreFoundByKindAndABombPlaysTheRottenFruitOnlyWhenTheScreenHasIt) {
    GameObject* go = GameObject::Create("Fx");
    auto* fx = go->AddComponent<PlayerFxComponent>();
    auto add = [&](const char* name) {
        return GameObject::Create(name, go->transform())->AddComponent<ParticleSystem>();
    };
    fx->levelUpFx = add("levelUp");
    fx->growthFx = add("growth");
    fx->magnetFx = add("magnet");
    fx->freezeFx = add("freeze");
    fx->speedBoostFx = add("speed");
    fx->magnifyingFx = add("magnify");
    fx->blindFx = add("blind");
    fx->dizzyFX = add("dizzy");
    fx->bombFx = add("bomb");
    fx->bonusCoinFx = add("coin");
    EXPECT_EQ(fx->GetPlayerParticleRef(BoosterType::None), fx->levelUpFx.get());
    EXPECT_EQ(fx->GetPlayerParticleRef(BoosterType::Magnet), fx->magnetFx.get());
    EXPECT_EQ(fx->GetPlayerParticleRef(BoosterType::Shield), nullptr);
    EXPECT_EQ(fx->GetPlayerParticleRef(PropType::ReverseMushroom), fx->dizzyFX.get());
    // The lookup gives nothing for a bomb; PlayerSPropFx handles that kind separately and plays
    // bombFx.
    EXPECT_EQ(fx->GetPlayerParticleRef(PropType::Bomb), nullptr);
    fx->PlayerBoosterFx(BoosterType::Freeze);
    EXPECT_TRUE(fx->freezeFx->isPlaying());
    fx->PlayerSPropFx(PropType::Coin);
    EXPECT_TRUE(fx->bonusCoinFx->isPlaying());

    fx->PlayerSPropFx(PropType::Bomb);  // no in-level screen: only the bomb's own effect
    EXPECT_TRUE(fx->bombFx->isPlaying());
    GameObject* screen = GameObject::Create("StateGame");
    auto* view = screen->AddComponent<StateGame>();
    GameObject* rotten = GameObject::Create("Rotten");
    auto* rottenFx = rotten->AddComponent<ParticleSystem>();
    // Starts hidden, so the active flag checked below shows that the bomb effect switched it on.
    rotten->SetActive(false);
    view->ParticleRottenFruit = rotten;
    fx->PlayerSPropFx(PropType::Bomb);
    EXPECT_TRUE(rotten->activeSelf());
    EXPECT_TRUE(rottenFx->isPlaying());
}

}  // namespace
}  // namespace game
