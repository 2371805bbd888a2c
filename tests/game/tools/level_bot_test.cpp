// The level bot as the game's control: a control made after it began (the level's joystick on the start path)
// does not take the input from it, and ending it gives the input back to whichever control it took over from.
#include "game/tools/level_bot.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/template/control_input.h"
#include "test_engine.h"

namespace game {
namespace {

// Registers itself when made, as the level's joystick does.
class StandInJoystick : public engine::Component, public engine::IControlBehaviour {
  public:
    void Awake() override { engine::ControlInput::Register(this); }
    void OnDestroy() override { engine::ControlInput::Unregister(this); }
    engine::Vector3 MovementInput() const override { return {}; }
    bool IsMovementInputNonZero() const override { return false; }
};

class LevelBotTest : public engine::TestEngine {};

TEST_F(LevelBotTest, AControlMadeAfterItBeganDoesNotKeepTheInput) {
    LevelBot* bot = LevelBot::Begin();
    auto* joystick = engine::GameObject::Create("Joystick")->AddComponent<StandInJoystick>();
    ASSERT_EQ(engine::ControlInput::active(), joystick);
    Step();
    EXPECT_EQ(engine::ControlInput::active(), bot) << "the bot takes the input back on its next frame";
    LevelBot::End();
    Step();
    EXPECT_EQ(engine::ControlInput::active(), joystick) << "and gives it to the control it took it from";
}

TEST_F(LevelBotTest, AControlGoneWhileTheBotPlayedIsNotGivenTheInputBack) {
    LevelBot::Begin();
    engine::GameObject* go = engine::GameObject::Create("Joystick");
    go->AddComponent<StandInJoystick>();
    Step();
    engine::Destroy(go);
    Step();
    LevelBot::End();
    Step();
    EXPECT_EQ(engine::ControlInput::active(), nullptr);
}

}  // namespace
}  // namespace game
