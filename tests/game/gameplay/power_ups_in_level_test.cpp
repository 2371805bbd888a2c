// A real level with the hole's equipment: every power-up activated in turn while the level plays.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/template/control_input.h"
#include "equipped_level_test.h"
#include "game/gameplay/fx/ui_persistent.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/hole/player_component.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/powerups/hint_power_up.h"
#include "game/gameplay/powerups/magnet_power_up.h"
#include "game/level/booster_manager.h"
#include "game/level/game_ref_manager.h"
#include "game/level/gameplay_scene.h"
#include "game/level/hole_equipment.h"
#include "test_engine.h"

namespace game {
namespace {

using PowerUpsInLevelTest = EquippedLevelTest;

// Runs nine effects at once, four through BoosterManager and five through the hole itself, then
// takes the level through pause, resume and quit. The quit must undo them: timers, factors, hole
// state, screen overlay and shrunken props.
TEST_F(PowerUpsInLevelTest, EveryPowerUpActsInAPlayingLevelAndTheQuitClearsThemAll) {
    ASSERT_TRUE(scene->started());
    ASSERT_NE(equipment, nullptr);
    PlayerBehavior* hole = scene->hole();
    ASSERT_TRUE(LevelController::IsGamePlayActive);
    PlayerComponent* visual = equipment->visual();
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->txtHoleSize->text(), "Size 1");
    // The page's joystick is the registered control, which is how the key press below can reach
    // the hole.
    EXPECT_EQ(engine::ControlInput::active(), equipment->page()->Joystick());

    // The keyboard steers through the joystick adapter.
    const engine::Vector3 start = hole->transform()->position();
    engine::Input::KeyDown(engine::KeyCode::RightArrow);
    Step(10);
    engine::Input::KeyUp(engine::KeyCode::RightArrow);
    EXPECT_GT(hole->transform()->position().x, start.x + 0.2f);

    BoosterManager::ActivatePowerUp(BoosterType::Growth);
    BoosterManager::ActivatePowerUp(BoosterType::Magnet);
    BoosterManager::ActivatePowerUp(BoosterType::Compass);
    BoosterManager::ActivatePowerUp(BoosterType::Shield);
    hole->ActivateSpeedBoostPowerUp();
    hole->ActivateMagnifyingGlassPU();
    hole->ActivateHazardBlind();
    hole->ActivateHazardDizzy();
    hole->ActivateImmunePU();
    Step(30);
    // Nine effects were activated, but compass, blind, dizzy and immune put no entry in here; they
    // are checked through their own flags and objects instead.
    EXPECT_EQ(hole->ActivePowerUps().size(), 5u);  // growth, magnet, shield, speed boost, magnifying glass
    EXPECT_FALSE(visual->isNormalLook());
    EXPECT_TRUE(PlayerBehavior::State().isShieldActive);
    EXPECT_TRUE(PlayerBehavior::State().isDizzy);
    EXPECT_TRUE(PlayerBehavior::State().isImmune);
    EXPECT_TRUE(visual->ShieldObject()->activeSelf());
    EXPECT_TRUE(equipment->page()->blindOverlay->gameObject()->activeSelf());
    // The hole holds this power-up through a base type, so the cast is needed to reach the hint's
    // own lists; it relies on the equipment having put a HintPowerUp there.
    auto* hint = static_cast<HintPowerUp*>(hole->hintPowerUp.get());
    EXPECT_TRUE(hint->hintsActive);
    EXPECT_FALSE(hint->allGoalProps.empty());
    // Either list may be the one that is filled, so only their sum is checked.
    EXPECT_GT(hint->arrowIndicators.size() + hint->onScreenIndicators.size(), 0u);

    // Pausing stops the clocks of the effects; resuming lets them run out.
    const float left = hole->magnetPowerUp->remainingDuration;
    GameRefManager::I()->OnChangeGameState(GamePlayState::Pause);
    // The magnet stands for the other effects here: 20 running frames would take 0.4 s off its
    // clock.
    Step(20);
    EXPECT_FLOAT_EQ(hole->magnetPowerUp->remainingDuration, left);
    EXPECT_FALSE(equipment->page()->Joystick()->gameObject()->activeSelf());
    GameRefManager::I()->OnChangeGameState(GamePlayState::Play);
    EXPECT_TRUE(equipment->page()->Joystick()->gameObject()->activeSelf());

    GameRefManager::I()->OnQuitGameplay();
    Step(60);
    for (PowerUpBase* p : {hole->magnetPowerUp.get(), hole->hintPowerUp.get(), hole->growthPowerUp.get(),
                           hole->speedBoostPU.get(), hole->magnifyingGlassPU.get(), hole->immunePU.get(),
                           hole->blindHazard.get(), hole->dizzyHazard.get(), hole->shieldPowerUp.get()})
        EXPECT_FALSE(p->isActive);
    EXPECT_TRUE(hole->ActivePowerUps().empty());
    // State() is static and does not go away with an object, so the quit has to clear its flags.
    EXPECT_FALSE(PlayerBehavior::State().isShieldActive);
    EXPECT_FALSE(PlayerBehavior::State().isDizzy);
    EXPECT_FALSE(visual->ShieldObject()->activeSelf());
    EXPECT_FALSE(equipment->page()->blindOverlay->gameObject()->activeSelf());
    // shrunkProps empties when the magnet gives the props their scale back; an entry left here
    // would be a prop it still counts as shrunk.
    EXPECT_TRUE(static_cast<MagnetPowerUp*>(hole->magnetPowerUp.get())->shrunkProps.empty());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

using EquippedSceneTest = engine::TestEngine;

// The scene has to be registered before it can be loaded by name, and the equipment is looked up
// only after a few frames, once the scene's objects exist. The true given at registration is what
// developerKeys reports.
TEST_F(EquippedSceneTest, TheRegisteredGameplaySceneComesEquippedWithTheDeveloperSwitchAsAsked) {
    HoleEquipment::RegisterEquippedGameplayScene(2, true);
    engine::SceneManager::LoadScene("Gameplay");
    Step(3);
    auto* eq = engine::FindObjectOfType<HoleEquipment>();
    ASSERT_NE(eq, nullptr);
    EXPECT_NE(eq->visual(), nullptr);
    EXPECT_NE(eq->page(), nullptr);
    EXPECT_TRUE(HoleEquipment::developerKeys());
}

}  // namespace
}  // namespace game
