/*
 * Builds a real gameplay scene, waits until it has started, then steers the hole along +X for 20
 * seconds and checks that its position has not passed the ground's adjusted maximum X.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/template/control_input.h"
#include "game/gameplay/ground/ground_generator.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/level/gameplay_scene.h"
#include "test_engine.h"

namespace game {
namespace {

// Drives straight along +X for as long as it is asked.
class DriveEast : public engine::IControlBehaviour {
  public:
    engine::Vector3 MovementInput() const override { return {1, 0, 0}; }
    bool IsMovementInputNonZero() const override { return true; }
};

class PlaygroundWallsTest : public engine::TestEngine {};

TEST_F(PlaygroundWallsTest, TheHoleStaysOnTheLaidOutGround) {
    GameplayScene* scene = BuildGameplayScene(0, true);
    ASSERT_NE(scene, nullptr);
    // At most 600 frames; the loop also ends early on a failed start, so the assertion after it
    // reports that without a long wait.
    for (int i = 0; i < 600 && !scene->started() && !scene->failed(); ++i) Step(1);
    ASSERT_TRUE(scene->started());
    DriveEast drive;
    engine::ControlInput::Register(&drive);
    AdvanceSeconds(20);
    GroundGenerator* ground = LevelController::LevelBehavior->GroundGenerator();
    EXPECT_LE(PlayerBehavior::Position().x, ground->adjustedMaxX + 0.01f);
    // drive is a local, so it has to leave ControlInput before it goes out of scope.
    engine::ControlInput::Unregister(&drive);
}

}  // namespace
}  // namespace game
