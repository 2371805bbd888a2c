// The level's special pieces: the sliding-door gate that opens for the hole, and the surround effect the pick-up
// models carry.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "game/gameplay/fx/prop_surround_fx.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/props/object_tunnel.h"
#include "game/gameplay/props/prop_model_library.h"
#include "game/gameplay/props/sliding_doors.h"
#include "test_engine.h"

namespace game {
namespace {

// Without a hole in the scene the hole's position is the origin; the gate stands 3 m from it.
class SlidingDoorsTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        // Cleared before the gate's first step: the hole is already near enough to open it, so an
        // active flag would spoil the closed positions the tests read first.
        LevelController::IsGamePlayActive = false;
        gate = SlidingDoors::Build(nullptr, {3, 0, 0});
        Step();
    }
    float LeftX() { return gate->tunnel->leftDoor->transform()->position().x; }
    float RightX() { return gate->tunnel->rightDoor->transform()->position().x; }
    SlidingDoors* gate = nullptr;
};

// Takes one gate through closed, opening, held, fully open and shut again. The play flag freezes
// the doors halfway without turning them back.
TEST_F(SlidingDoorsTest, OpensForTheNearHoleHoldsWhileThePlayerCannotSteerAndShutsBehindIt) {
    const float closedLeft = LeftX(), closedRight = RightX();
    EXPECT_FALSE(gate->IsOpen()) << "nothing moves before the level starts";
    LevelController::IsGamePlayActive = true;
    Step();
    EXPECT_TRUE(gate->IsOpen());
    AdvanceSeconds(0.1f);
    LevelController::IsGamePlayActive = false;  // a popup: the doors stop where they are
    Step();
    const float held = LeftX();
    // The left door opens towards smaller x, so lower than the closed position means partly open.
    EXPECT_LT(held, closedLeft);
    AdvanceSeconds(1);
    EXPECT_FLOAT_EQ(LeftX(), held);
    LevelController::IsGamePlayActive = true;
    AdvanceSeconds(1);
    EXPECT_LE(LeftX(), gate->tunnel->openX);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "done open doors"));
    // The gate stands at x 3, so the doors must be equally far from 3: a left door at 2 would need
    // the right one at 4.
    EXPECT_NEAR(RightX() - 3, 3 - LeftX(), 1e-3f) << "the doors stay mirrored about the gate";

    // The hole stays 3 m away and the limits shrink instead. Since 3 is beyond both 1 and 2, the
    // gate shuts and does not open again.
    gate->openDistance = 1;  // as if the hole had moved on
    gate->closeDistance = 2;
    AdvanceSeconds(2);
    EXPECT_FALSE(gate->IsOpen());
    EXPECT_NEAR(LeftX(), closedLeft, 1e-4f);
    EXPECT_NEAR(RightX(), closedRight, 1e-4f);
}

TEST_F(SlidingDoorsTest, AReplayedLevelShutsTheDoorsAboutTheGatesCentre) {
    const float closedLeft = LeftX(), closedRight = RightX();
    // Opens the tunnel directly, so the doors move although play is inactive.
    gate->tunnel->OpenHole({});
    AdvanceSeconds(1);
    ASSERT_LT(LeftX(), closedLeft);
    // No time passes before the checks: the reset puts both doors back at once and ends the
    // running movement.
    gate->ResetDoors();
    EXPECT_FLOAT_EQ(LeftX(), closedLeft);
    EXPECT_FLOAT_EQ(RightX(), closedRight);
    EXPECT_FALSE(gate->tunnel->inAction);
}

class SurroundEffectTest : public engine::TestEngine {};

TEST_F(SurroundEffectTest, APickUpModelCarriesItsEffectWhileEnabled) {
    PropModelDefinition model;
    model.name = "TestPickUp";
    model.kind = 22;
    model.surround = true;
    model.parts.push_back({});
    // The model has to be registered before its prefab is requested by path below.
    PropModelLibrary::Register(model);
    engine::GameObject* go = engine::Instantiate(*engine::Prefabs::Get(PropModelLibrary::PathOf("TestPickUp")));
    auto* fx = go->GetComponent<PropSurroundFX>();
    ASSERT_NE(fx, nullptr);
    // _effect is the live copy and effect the template it is made from, so one is active while the
    // other stays hidden.
    ASSERT_TRUE(fx->_effect);
    EXPECT_TRUE(fx->_effect->activeSelf());
    ASSERT_TRUE(fx->effect);
    EXPECT_FALSE(fx->effect->activeSelf()) << "the template itself stays hidden";
    go->SetActive(false);  // eaten
    Step();
    // Disabling the model destroys the copy, and the handle reads as empty after a step. Enabling
    // it makes a new copy at once, with no step needed.
    EXPECT_FALSE(fx->_effect);
    go->SetActive(true);
    EXPECT_TRUE(fx->_effect);
}

}  // namespace
}  // namespace game
