/*
 * Checks that the hole's visual follows the state of the hole: scale, size text, energy bar,
 * booster look, direction arrow and the void below. The fixture builds a hole with three upgrade
 * stages and lets HoleEquipment::Install add the power-ups and the visual. Tests then change the
 * hole, or the static state behind PlayerBehavior::State(), and look at the visual. Scale reacts
 * to SetBaseRadius at once, while text, bar and arrow are picked up in the next frame, hence the
 * Step calls before those checks.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/gameplay/ground/void_behavior.h"
#include "game/gameplay/hole/hole_size_upgrade.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/hole/player_component.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/powerups/power_up_base.h"
#include "game/level/hole_equipment.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;

class HoleVisualsTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Play);
        LevelController::IsGamePlayActive = true;
        // Three stages with radii 1, 2 and 3 and a price of 10 each, so two expansions lead from
        // the first stage to the last.
        for (int i = 0; i < 3; ++i) {
            HoleSizeUpgradeStage s;
            s.holeRadius = 1.0f + i;
            s.maxSpeed = 5;
            s.price = 10;
            upgrade->upgrades.push_back(s);
        }
        // Only stage index 0 has a bar scale, which lets the tests see both a listed stage and one
        // without an entry.
        upgrade->progressBarScaleValue = {1.2f};
        upgrade->Initialise();
        GameObject* go = GameObject::Create("Hole");
        hole = go->AddComponent<PlayerBehavior>();
        // The upgrade has to be filled, initialised and assigned before the radius callback and
        // Install, which start from its first stage.
        hole->holeSizeUpgrade = upgrade;
        hole->OnRadiusChangedCallback(true);  // the first stage: "Size 1", the bar shown
        PlayerBehavior::State().baseRadius = 1;
        equipment = HoleEquipment::Install(hole);
        visual = equipment->visual();
        Step();
    }
    std::shared_ptr<HoleSizeUpgrade> upgrade = std::make_shared<HoleSizeUpgrade>();
    PlayerBehavior* hole = nullptr;
    HoleEquipment* equipment = nullptr;
    // Found once in SetUp. Swapping the graphics replaces the component, so after a swap the
    // current one must be asked for again.
    PlayerComponent* visual = nullptr;
};

TEST_F(HoleVisualsTest, InstallWiresNineDisabledPowerUpsAndSpawnsTheVisualUnderTheHole) {
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->transform()->parent(), hole->transform());
    // A second Install returns the existing equipment and does not add another set of power-ups.
    EXPECT_EQ(HoleEquipment::Install(hole), equipment);  // once
    for (PowerUpBase* p : {hole->magnetPowerUp.get(), hole->hintPowerUp.get(), hole->growthPowerUp.get(),
                           hole->speedBoostPU.get(), hole->magnifyingGlassPU.get(), hole->immunePU.get(),
                           hole->blindHazard.get(), hole->dizzyHazard.get(), hole->shieldPowerUp.get()}) {
        ASSERT_NE(p, nullptr);
        // The power-ups are present from the start but disabled until something activates them.
        EXPECT_FALSE(p->enabled());
    }
    EXPECT_EQ(visual->txtHoleSize->text(), "Size 1");
    // The visual is drawn at 0.98 of the base radius: 1 * 0.98 here, and 2 * 0.98 = 1.96 in the
    // next test.
    EXPECT_NEAR(visual->transform()->localScale().x, 0.98f, 1e-5f);
    EXPECT_NEAR(visual->canvasProgressRT->localScale().x, 1.2f, 1e-5f);  // stage index 0 has an entry
}

TEST_F(HoleVisualsTest, RadiusStageTextBarSizeAndMaxFollowTheHole) {
    PlayerBehavior::SetBaseRadius(2);
    // No Step before this check: the scale must change within SetBaseRadius itself.
    EXPECT_NEAR(visual->transform()->localScale().x, 1.96f, 1e-5f);
    hole->TryExpandHole(5, false);  // half the next price: one stage up
    ASSERT_EQ(hole->ShowingEnergyLevel(), 2);
    Step();
    EXPECT_EQ(visual->txtHoleSize->text(), "Size 2");
    EXPECT_NEAR(visual->canvasProgressRT->localScale().x, 1.0f, 1e-5f);  // no entry for index 1
    hole->TryExpandHole(5, false);                                       // the last stage
    ASSERT_FALSE(hole->CanExpand());
    Step();
    // At the last stage the text no longer shows a number and the energy bar goes away, as there
    // is nothing left to fill.
    EXPECT_EQ(visual->txtHoleSize->text(), "Max");
    EXPECT_FALSE(visual->IsEnergyActive());
}

TEST_F(HoleVisualsTest, EnergyTweensFromWhereTheLastTweenReached) {
    visual->SetEnergy(1);
    Step(3);  // 0.06 of 0.15 s
    const float reached = visual->Energy();
    // Wide bounds: the tween must be under way but unfinished, whatever its easing curve.
    EXPECT_GT(reached, 0.1f);
    EXPECT_LT(reached, 0.9f);
    // Reverses in mid-tween. The new tween has to start from the value reached; a start from the
    // old target 1 would make the bar jump up first.
    visual->SetEnergy(0);
    Step();
    EXPECT_LT(visual->Energy(), reached);
    AdvanceSeconds(0.2f);
    EXPECT_FLOAT_EQ(visual->Energy(), 0);
    // Set on the hole this time, not through SetEnergy: the visual has to notice the new value and
    // tween to it by itself.
    hole->energyBarValue = 0.5f;
    AdvanceSeconds(0.2f);
    EXPECT_FLOAT_EQ(visual->Energy(), 0.5f);
}

TEST_F(HoleVisualsTest, BoosterLookWhileAnyPowerUpRunsAndLevelUpPunches) {
    EXPECT_TRUE(visual->isNormalLook());
    hole->ActivateGrowthPowerUp();
    Step();
    EXPECT_FALSE(visual->isNormalLook());
    EXPECT_EQ(visual->energyFill->innerTexture, "bar_booster");
    // Long enough for the growth power-up to run out, after which the normal look must return
    // without further calls.
    AdvanceSeconds(10.1f);
    EXPECT_TRUE(visual->isNormalLook());

    hole->TryExpandHole(5, false);  // one stage up
    ASSERT_EQ(hole->ShowingEnergyLevel(), 2);
    Step();
    EXPECT_TRUE(visual->PlayerFxComponent()->levelUpFx->isPlaying());
    Step(5);
    // Five frames into the punch the scale is away from 1; after another 0.9 s it must be back at
    // exactly 1, or each level-up would leave the visual slightly off.
    EXPECT_NE(visual->VisualTransform()->localScale(), (engine::Vector3{1, 1, 1}));
    AdvanceSeconds(0.9f);
    EXPECT_EQ(visual->VisualTransform()->localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(HoleVisualsTest, LevelResetStraightensTheBoxAndASwapReplacesTheVisual) {
    ASSERT_EQ(hole->CurrentPlayerComponent(), visual);
    visual->boxTransformComponent->SetLocalRotation(engine::Quaternion::Euler(0, 45, 0));
    // Puts the booster look on by hand, so that the reset has something to undo.
    visual->SetHoleMaterial(false);
    hole->ResetPlayer(true);
    EXPECT_EQ(visual->boxTransformComponent->localRotation(), engine::Quaternion::identity());
    EXPECT_TRUE(visual->isNormalLook());

    // A Ref and not a raw pointer, because it is tested again after the object has been destroyed.
    engine::Ref<PlayerComponent> old = visual;
    // The level is zero-based, so 2 is the third and last stage.
    upgrade->UpgradeLevel = 2;  // the last stage: nothing left to grow into
    hole->SwapGraphics(0, 1);
    PlayerComponent* swapped = hole->CurrentPlayerComponent();
    ASSERT_NE(swapped, nullptr);
    EXPECT_NE(swapped, old.get());
    EXPECT_EQ(equipment->visual(), swapped);
    EXPECT_EQ(swapped->transform()->parent(), hole->transform());
    EXPECT_FALSE(hole->CanExpand());
    EXPECT_FALSE(hole->energyBarShown);
    Step();
    // The old visual is gone after the frame, and the Ref reads as empty. From here on the
    // fixture's own pointer must not be used.
    EXPECT_FALSE(old);
    EXPECT_EQ(swapped->txtHoleSize->text(), "Max");
}

TEST_F(HoleVisualsTest, DirectionArrowFollowsTheSteering) {
    LevelController::IsGamePlayActive = false;  // the hole's own steering would write the fields
    hole->directionArrowShown = true;
    hole->directionArrowAngle = 90;
    Step();
    EXPECT_TRUE(visual->directionArrow->gameObject()->activeSelf());
    // This steering has a length of about 0.07, too little to give a direction, so the arrow
    // hides.
    visual->UpdateDirectionArrow({0.05f, 0, 0.05f});
    EXPECT_FALSE(visual->directionArrow->gameObject()->activeSelf());
    visual->UpdateDirectionArrow({0, 0, -1});
    EXPECT_NEAR(visual->directionArrow->localRotation().eulerAngles().z, 90, 1e-3f);
}

TEST_F(HoleVisualsTest, DeveloperKeysTriggerPowerUpsOnlyWhenSwitchedOn) {
    // The switch is still off, so a full press and release must start nothing.
    engine::Input::KeyDown(engine::KeyCode::Alpha1);
    Step();
    engine::Input::KeyUp(engine::KeyCode::Alpha1);
    EXPECT_FALSE(hole->growthPowerUp->isActive);
    HoleEquipment::SetDeveloperKeys(true);
    const engine::KeyCode keys[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2, engine::KeyCode::Alpha3,
                                    engine::KeyCode::Alpha4, engine::KeyCode::Alpha5, engine::KeyCode::Alpha6,
                                    engine::KeyCode::Alpha7, engine::KeyCode::Alpha8, engine::KeyCode::Alpha9};
    // The keys go down together, so the nine power-ups start in the same frame and have to run
    // side by side.
    for (auto k : keys) engine::Input::KeyDown(k);
    Step();
    for (auto k : keys) engine::Input::KeyUp(k);
    for (PowerUpBase* p : {hole->magnetPowerUp.get(), hole->hintPowerUp.get(), hole->growthPowerUp.get(),
                           hole->speedBoostPU.get(), hole->magnifyingGlassPU.get(), hole->immunePU.get(),
                           hole->blindHazard.get(), hole->dizzyHazard.get(), hole->shieldPowerUp.get()})
        EXPECT_TRUE(p->isActive);
    EXPECT_TRUE(PlayerBehavior::State().isShieldActive);
    EXPECT_TRUE(PlayerBehavior::State().isImmune);
    EXPECT_TRUE(PlayerBehavior::State().isDizzy);
    EXPECT_NEAR(PlayerBehavior::State().powerUpCamOffset, 1.5f * 1.25f, 1e-5f);
    EXPECT_NEAR(hole->PowerUpSpeedAddition(), 2, 1e-5f);
    Step(2);
    // The notifying variant is needed here: leaving play must end the running power-ups, which
    // clears both the list on the hole and the flags in the static state.
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Null);
    EXPECT_FALSE(PlayerBehavior::State().isShieldActive);
    EXPECT_FALSE(PlayerBehavior::State().isImmune);
    EXPECT_FALSE(PlayerBehavior::State().isDizzy);
    EXPECT_TRUE(hole->ActivePowerUps().empty());
}

TEST_F(HoleVisualsTest, VoidFollowsTheHoleAndItsRadius) {
    GameObject* go = GameObject::Create("Void");
    auto* v = go->AddComponent<VoidBehavior>();
    EXPECT_EQ(VoidBehavior::instance(), v);
    v->Init();
    EXPECT_NEAR(go->transform()->localScale().x, 0.98f, 1e-5f);
    PlayerBehavior::SetBaseRadius(3);
    // Again 0.98 of the radius, 3 * 0.98 = 2.94, and without a frame in between; the position
    // below follows only after a Step.
    EXPECT_NEAR(go->transform()->localScale().x, 2.94f, 1e-5f);
    hole->transform()->SetPosition({4, 0, -2});
    Step();
    EXPECT_EQ(go->transform()->position(), (engine::Vector3{4, 0, -2}));
}

}  // namespace
}  // namespace game
