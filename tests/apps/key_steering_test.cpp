/*
 * Checks that the installed key steering becomes the active control in place of one a scene
 * registers, yet passes that control's direction on while no key is held. A held arrow key takes
 * over, and destroying the scene's control brings movement back to zero.
 */
#include "apps/sandlow/key_steering.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "test_engine.h"

namespace sandlow {
namespace {

// A scene's own control with a fixed direction.
class FixedControl : public engine::Component, public engine::IControlBehaviour {
  public:
    engine::Vector3 direction{0, 0, 1};
    engine::Vector3 MovementInput() const override { return direction; }
    bool IsMovementInputNonZero() const override { return true; }
};

class KeySteeringTest : public engine::TestEngine {};

TEST_F(KeySteeringTest, KeysWinOverTheScenesControlWhichIsDroppedOnceDestroyed) {
    KeySteering* steering = KeySteering::Install();
    engine::GameObject* stick = engine::GameObject::Create("Stick");
    stick->AddComponent<FixedControl>()->direction = {0.5f, 0, 0.5f};
    engine::ControlInput::Register(stick->GetComponent<FixedControl>());
    Step(1);
    EXPECT_EQ(engine::ControlInput::active(), steering) << "a newly registered control is taken over";
    EXPECT_EQ(engine::ControlInput::Movement(), (engine::Vector3{0.5f, 0, 0.5f}));

    engine::Input::KeyDown(engine::KeyCode::RightArrow);
    Step(1);
    // The key replaces the stick's direction instead of adding to it, so nothing of its z of 0.5
    // remains.
    EXPECT_EQ(engine::ControlInput::Movement(), (engine::Vector3{1, 0, 0}));
    engine::Input::KeyUp(engine::KeyCode::RightArrow);
    Step(1);

    engine::Destroy(stick);
    Step(1);
    EXPECT_EQ(engine::ControlInput::Movement(), (engine::Vector3{}));
    // FixedControl answers true whenever asked, so false here means it is no longer consulted.
    EXPECT_FALSE(steering->IsMovementInputNonZero());
}

}  // namespace
}  // namespace sandlow
