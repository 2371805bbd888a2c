// How a shipped level begins for the player, with the level screens and the hole's equipment as `--level` builds
// them: by itself once its goal cards are in, unless an in-level tutorial holds it until the taught booster is used.
#include <gtest/gtest.h>

#include "engine/template/control_input.h"
#include "game/data/booster_type.h"
#include "game/data/game_data.h"
#include "game/gameplay/level/level_controller.h"
#include "game/level/booster_button_manager.h"
#include "game/level/boosters/in_game_booster_button.h"
#include "game/level/game_ref_manager.h"
#include "game/level/gameplay_scene.h"
#include "game/level/hole_equipment.h"
#include "game/level/screens/level_screens.h"
#include "game/level/tutorial_manager.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

// A control that steers as a finger on the joystick would.
struct Finger : engine::IControlBehaviour {
    engine::Vector3 MovementInput() const override { return {0, 0, 1}; }
    bool IsMovementInputNonZero() const override { return true; }
};

class LevelStartTest : public engine::TestEngine {
  protected:
    void TearDown() override {
        engine::ControlInput::Unregister(&finger);
        engine::TestEngine::TearDown();
    }
    // Loads a 0-based level and runs until its transition has closed and its cards are in.
    void Play(int levelIndex) {
        GameData::ForceUpdateLevel(levelIndex);
        LevelScreens::Install();
        scene = BuildGameplayScene(levelIndex, false);
        HoleEquipment::EquipScene(scene);
        for (int i = 0; i < 300 && !scene->started() && !scene->failed(); ++i) Step();
        ASSERT_TRUE(scene->started());
        AdvanceSeconds(8);
    }
    float Remaining() { return GameRefManager::I()->clockController.RemainTime(); }
    GameplayScene* scene = nullptr;
    Finger finger;
};

TEST_F(LevelStartTest, ALevelWithNothingToTeachStartsItsClockWithoutATouch) {
    Play(2);
    EXPECT_TRUE(LevelController::IsGamePlayActive);
    TutorialManager* tutorials = TutorialManager::instance();
    ASSERT_NE(tutorials, nullptr);
    EXPECT_TRUE(tutorials->IsCheckingTutDone());
    const float before = Remaining();
    AdvanceSeconds(2);
    EXPECT_NEAR(Remaining(), before - 2, 0.1f);
}

TEST_F(LevelStartTest, AnInLevelTutorialHoldsTheLevelAgainstTouchesUntilItsBoosterIsUsed) {
    GameData::SetFreeze(3);
    BoosterTypeExtensions::ClearShowTutorial(BoosterType::Freeze);
    Play(7);  // display level 8: the freeze unlocks
    TutorialManager* tutorials = TutorialManager::instance();
    ASSERT_NE(tutorials, nullptr);
    ASSERT_TRUE(tutorials->Tut());
    EXPECT_FALSE(LevelController::IsGamePlayActive);
    ASSERT_NE(LevelController::instance, nullptr);
    EXPECT_TRUE(LevelController::instance->IsWaitingForFirstTouch());

    engine::ControlInput::Register(&finger);
    Step(3);
    EXPECT_FALSE(LevelController::IsGamePlayActive) << "a touch does not start a held level";

    auto* freeze = dynamic_cast<FreezeButton*>(BoosterButtonManager::I().GetButton(BoosterType::Freeze));
    ASSERT_NE(freeze, nullptr);
    freeze->PressBtn();
    EXPECT_FALSE(tutorials->Tut());
    EXPECT_TRUE(LevelController::IsGamePlayActive);
    EXPECT_FALSE(LevelController::instance->IsWaitingForFirstTouch());
}

}  // namespace
}  // namespace game
