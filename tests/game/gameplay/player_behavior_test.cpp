/*
 * Drives a hole through its growth ladder, score, power-up factors, movement and walls, and checks
 * the numbers that come out. The fixture builds a four-stage ladder with simple values, so the
 * expected radius, speed, gravity and cost can be worked out by hand. Score enters through
 * ScoreController and moves the stage; steering enters through a stick registered with
 * ControlInput and acts when a frame is stepped. Play state, hole state, gravity and score are
 * reached through static members, so the fixture switches play on last and off again in TearDown.
 */
#include "game/gameplay/hole/player_behavior.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/template/control_input.h"
#include "engine/template/upgrades_controller.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/score_controller.h"
#include "game/gameplay/physics_layers.h"
#include "game/level/tutorial_box_collider.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::Vector3;

// Stick under the test's control: a test writes input and the next stepped frame reads it. The
// squared length is compared with zero, so there is no dead zone.
class StickInput : public engine::IControlBehaviour {
  public:
    Vector3 input;
    Vector3 MovementInput() const override { return input; }
    bool IsMovementInputNonZero() const override { return input.sqrMagnitude() > 0; }
};

class PlayerBehaviorTest : public engine::TestEngine {
  protected:
    // The order matters: the upgrades and the score controller are in place before the player
    // exists, the single frame lets the player's Start subscribe to the score, and only then does
    // Init take the first stage.
    void SetUp() override {
        TestEngine::SetUp();
        engine::GameObject* holder = engine::GameObject::Create("Script Holder");
        auto* upgrades = holder->AddComponent<engine::UpgradesController>();
        ladder = std::make_shared<HoleSizeUpgrade>();
        // Prices 0, 10, 11, 20: costs 5 at the start, then 5.5, then 10.
        const float radii[4] = {2, 3, 4, 5};
        const int prices[4] = {0, 10, 11, 20};
        for (int i = 0; i < 4; ++i) {
            HoleSizeUpgradeStage s;
            s.holeRadius = radii[i];
            s.maxSpeed = 10.0f + i;
            s.cameraOffsetMultiplier = 1.0f + 0.25f * i;
            s.price = prices[i];
            ladder->upgrades.push_back(s);
        }
        ladder->transitionDuration = 0.2f;
        upgrades->upgrades = {ladder};
        // One gravity per stage, given as positive numbers; the tests read it back as a negative
        // y, so stage 1 gives -10 and stage 2 gives -20.
        upgrades->playerUpgradeStat->Gravity = {10, 20, 30, 40};
        upgrades->Initialise();
        holder->AddComponent<ScoreController>()->Initialise();
        player = engine::GameObject::Create("Player")->AddComponent<PlayerBehavior>();
        Step(1);  // Start: score subscriptions
        player->Init();
        engine::ControlInput::Register(&stick);
        LevelController::IsGamePlayActive = true;
    }
    void TearDown() override {
        LevelController::IsGamePlayActive = false;
        TestEngine::TearDown();
    }

    std::shared_ptr<HoleSizeUpgrade> ladder;
    PlayerBehavior* player = nullptr;
    StickInput stick;
};

TEST_F(PlayerBehaviorTest, InitTakesTheFirstStage) {
    EXPECT_FLOAT_EQ(PlayerBehavior::State().baseRadius, 2);
    EXPECT_FLOAT_EQ(player->MaxSpeed(), 10);
    EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -10);
    EXPECT_TRUE(player->CanExpand());
    EXPECT_EQ(player->ShowingEnergyLevel(), 1);
    EXPECT_FLOAT_EQ(player->ExpandCost(), 5);
    EXPECT_EQ(player->GetExpNeededToLevel(), 5);
}

TEST_F(PlayerBehaviorTest, GrowthTakesOneStagePerScoreChange) {
    ScoreController::Add(7);  // cost 5: one stage, 2 carried over
    EXPECT_EQ(player->ShowingEnergyLevel(), 2);
    EXPECT_FLOAT_EQ(player->CurrentExp(), 2);
    EXPECT_FLOAT_EQ(player->ExpandCost(), 5.5f);  // price 11 halved with its fraction
    EXPECT_FLOAT_EQ(player->MaxSpeed(), 11);
    EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -20);
    // The radius reaches its new value over transitionDuration, 0.2 s, while level, speed and
    // gravity have already changed; 0.3 s is past the end of it.
    AdvanceSeconds(0.3f);
    EXPECT_FLOAT_EQ(PlayerBehavior::State().baseRadius, 3);

    ScoreController::Add(100);  // never two stages at once
    EXPECT_EQ(player->ShowingEnergyLevel(), 3);
    // 2 carried over + 100 - 5.5 spent = 96.5. That would also cover the next cost of 10, yet the
    // stage waits for another score change.
    EXPECT_FLOAT_EQ(player->CurrentExp(), 96.5f);
    ScoreController::Add(1);
    EXPECT_EQ(player->ShowingEnergyLevel(), 4);
    EXPECT_FALSE(player->CanExpand());
    EXPECT_FALSE(player->energyBarShown);
    ScoreController::Add(50);
    EXPECT_EQ(player->ShowingEnergyLevel(), 4);
}

TEST_F(PlayerBehaviorTest, InactivePlayCountsOnlyForcedScore) {
    LevelController::IsGamePlayActive = false;
    ScoreController::Add(7);
    EXPECT_FLOAT_EQ(player->CurrentExp(), 0);
    // ForceAdd gets past the inactive-play gate that stopped Add; the bar then shows 3 of the 5
    // needed, 0.6.
    ScoreController::ForceAdd(3);
    EXPECT_FLOAT_EQ(player->CurrentExp(), 3);
    EXPECT_FLOAT_EQ(player->energyBarValue, 0.6f);
    ScoreController::Add(-4);
    EXPECT_FLOAT_EQ(player->CurrentExp(), 3);
}

TEST_F(PlayerBehaviorTest, ResetPlayerGoesBackToTheFirstStage) {
    // 5 meets the first cost and 6 the second, 5.5, so the hole is past its first stage when the
    // reset comes.
    ScoreController::Add(5);
    ScoreController::Add(6);
    AdvanceSeconds(0.5f);
    EXPECT_EQ(ladder->UpgradeLevel, 0);  // growth in a level never touches the saved upgrade level
    player->transform()->SetPosition({5, 0, 5});
    player->ResetPlayer(true);
    EXPECT_EQ(player->ShowingEnergyLevel(), 1);
    EXPECT_FLOAT_EQ(player->CurrentExp(), 0);
    EXPECT_EQ(ScoreController::CurrentScore(), 0);
    EXPECT_FLOAT_EQ(player->transform()->position().x, 0);
    AdvanceSeconds(0.7f);
    EXPECT_FLOAT_EQ(PlayerBehavior::State().baseRadius, 2);
    EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -10);
}

TEST_F(PlayerBehaviorTest, UpgradeLevelChangeMovesTheWholeLadder) {
    player->transform()->SetPosition({3, 0, 3});
    ladder->UpgradeStage();  // the saved upgrade level: stage 1 becomes the first stage of a level
    EXPECT_FLOAT_EQ(player->MaxSpeed(), 11);
    EXPECT_EQ(player->ShowingEnergyLevel(), 2);
    EXPECT_FLOAT_EQ(player->ExpandCost(), 5);            // price 11, whole-number half
    EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -10);  // stage index before the change
    // Speed, level and cost follow the ladder at once; the radius and the return to the spawn
    // point are checked only after the transition time.
    AdvanceSeconds(0.3f);
    EXPECT_FLOAT_EQ(PlayerBehavior::State().baseRadius, 3);
    EXPECT_NEAR(player->transform()->position().x, 0, 1e-4f);  // back to the spawn point
}

TEST_F(PlayerBehaviorTest, PowerUpFactorsMultiply) {
    std::vector<float> radii;
    PlayerBehavior::OnRadiusChanged.Subscribe([&](float r) { radii.push_back(r); });
    player->SetPowerUpValue(BoosterType::Growth, {.rangeFactor = 1.5f, .cameraFactor = 1.2f});
    player->SetPowerUpValue(PropType::SpeedBoost, {.rangeFactor = 2, .detectFactor = 4, .speedAddition = 2});
    EXPECT_FLOAT_EQ(PlayerBehavior::EffectiveRadius(), 6);  // 3 x base 2
    // The detect factor multiplies the squared radius and is not itself squared: 6 x 6 x 4 = 144.
    EXPECT_FLOAT_EQ(PlayerBehavior::EffectiveRadiusSqr(), 144);
    EXPECT_FLOAT_EQ(player->PowerUpSpeedAddition(), 2);
    EXPECT_FLOAT_EQ(PlayerBehavior::State().powerUpCamOffset, 1.2f);
    player->SetPowerUpValue(PropType::SpeedBoost, {.rangeFactor = 2});  // same key replaces
    EXPECT_EQ(player->ActivePowerUps().size(), 2u);
    EXPECT_TRUE(player->boosterLook);
    player->ResetPowerUpValue(PropType::SpeedBoost);
    EXPECT_FLOAT_EQ(PlayerBehavior::EffectiveRadius(), 3);
    player->ResetPowerUpValue(PropType::SpeedBoost);
    // One value per change: 3 after Growth, 6 after SpeedBoost, 6 again for the replacement
    // although the radius is the same, 3 after the removal. The second removal finds no entry and
    // raises nothing.
    EXPECT_EQ(radii, (std::vector<float>{3, 6, 6, 3}));
}

TEST_F(PlayerBehaviorTest, MovesAtFullSpeedInTheInputDirection) {
    Step(5);
    EXPECT_FLOAT_EQ(player->transform()->position().sqrMagnitude(), 0);
    stick.input = {0.001f, 0, 0};  // deflection does not matter
    Step(1);
    EXPECT_NEAR(player->transform()->position().x, 10 * frameDelta, 1e-4f);
    EXPECT_FALSE(player->directionArrowShown);
    stick.input = {0, 0, -1};
    Step(1);
    EXPECT_TRUE(player->directionArrowShown);
    EXPECT_FLOAT_EQ(player->directionArrowAngle, 90);
    LevelController::IsGamePlayActive = false;
    Vector3 before = player->transform()->position();
    // The stick still points along -Z here, so it is the inactive play that holds the hole.
    Step(3);
    EXPECT_FLOAT_EQ((player->transform()->position() - before).sqrMagnitude(), 0);
}

TEST_F(PlayerBehaviorTest, WallsPushTheHoleOut) {
    auto wall = [](Vector3 at, Vector3 size) {
        engine::GameObject* w = engine::GameObject::Create("Wall");
        w->SetLayer(PhysicsLayers::kWall);
        w->transform()->SetPosition(at);
        w->AddComponent<engine::BoxCollider>()->SetSize(size);
    };
    wall({4, 0, 0}, {2, 2, 2});  // face at x = 3
    player->transform()->SetPosition({1, 0, 0});
    Vector3 p = player->ComputeMove({1, 0, 0}, 0.1f);  // to x = 2, 1 from the face; R = 2.5
    // The clearance R is 2.5 while the stage radius is 2. The hole ends with its centre 2.5 short
    // of the face, at x = 0.5, which is behind its start at x = 1.
    EXPECT_NEAR(p.x, 3 - 2.5f, 1e-4f);

    wall({20, 0, 0}, {4, 4, 4});
    player->transform()->SetPosition({20, 0, 0});
    // An overlap is resolved even without input: 20 - 2.5 = 17.5, which puts the centre outside
    // the face at x = 18.
    p = player->ComputeMove({}, 0.1f);  // inside: R toward the origin
    EXPECT_NEAR(p.x, 17.5f, 1e-4f);
    EXPECT_EQ(PlayerBehavior::kMaxWallHits, 3);
}

TEST_F(PlayerBehaviorTest, TheFirstLevelsStartAreaHoldsTheHoleUntilItsWallsGo) {
    auto* box = TutorialBoxCollider::Create(nullptr);
    Step(1);
    for (Vector3 dir : {Vector3{1, 0, 0}, Vector3{-1, 0, 0}, Vector3{0, 0, 1}, Vector3{0, 0, -1}}) {
        player->transform()->SetPosition({0, 0, 4});
        stick.input = dir;
        Step(150);  // 3 s at full speed: far past any wall
        const Vector3 p = player->transform()->position();
        EXPECT_GT(p.x, TutorialBoxCollider::kMinX);
        EXPECT_LT(p.x, TutorialBoxCollider::kMaxX);
        EXPECT_GT(p.z, TutorialBoxCollider::kMinZ);
        EXPECT_LT(p.z, TutorialBoxCollider::kMaxZ);
    }
    engine::Destroy(box->gameObject());
    // A frame for the destruction to take effect before the hole drives out.
    Step(1);
    player->transform()->SetPosition({0, 0, 4});
    stick.input = {1, 0, 0};
    Step(50);
    EXPECT_GT(player->transform()->position().x, TutorialBoxCollider::kMaxX) << "free once the walls are gone";
}

}  // namespace
}  // namespace game
