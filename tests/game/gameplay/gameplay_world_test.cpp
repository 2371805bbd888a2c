// End to end: a small level's props on the ground with the hole cut in; the hole sweeps across and eats them.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitives.h"
#include "engine/template/control_input.h"
#include "engine/template/upgrades_controller.h"
#include "game/gameplay/ground/ground_behavior.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/score_controller.h"
#include "game/gameplay/props/prop_behavior.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::Vector3;

// Replaces the player's control with a direction the test sets directly; a zero vector counts as
// no input.
class Steering : public engine::IControlBehaviour {
  public:
    Vector3 input;
    Vector3 MovementInput() const override { return input; }
    bool IsMovementInputNonZero() const override { return input.sqrMagnitude() > 0; }
};

// Builds a playable level in code: upgrades and score first, then the player, the props and the
// ground. The order matters, as the hole's size comes from the upgrade stages and the ground needs
// the bounds gathered from the props. Play stays inactive until a test turns it on.
class GameplayWorldTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        engine::GameObject* holder = engine::GameObject::Create("Script Holder");
        auto* upgrades = holder->AddComponent<engine::UpgradesController>();
        // Three stages with growing radii. The speed is 6 in each, so the distance swept in a
        // given time doesn't change when the hole grows.
        auto ladder = std::make_shared<HoleSizeUpgrade>();
        for (float r : {1.5f, 2.5f, 3.5f}) {
            HoleSizeUpgradeStage s;
            s.holeRadius = r;
            s.maxSpeed = 6;
            s.price = 4;
            ladder->upgrades.push_back(s);
        }
        upgrades->upgrades = {ladder};
        upgrades->playerUpgradeStat->Gravity = {20, 20, 20};
        upgrades->Initialise();
        holder->AddComponent<ScoreController>()->Initialise();

        player = PlayerBehavior::CreateDefault();

        // A row of small props along +x and two off the path.
        for (int i = 0; i < 6; ++i) placements.push_back({"Cube", {4.0f + 3.0f * i, 0.4f, 0}, {0, 0, 0}, {1, 1, 1}});
        // These lie 12 units to either side of the row, far beyond the largest stage radius of
        // 3.5, so a hole moving along z = 0 can't reach them.
        placements.push_back({"Cube", {10, 0.4f, 12}, {0, 0, 0}, {1, 1, 1}});
        placements.push_back({"Cube", {16, 0.4f, -12}, {0, 0, 0}, {1, 1, 1}});
        // Starting from zero keeps the origin, where the hole begins, inside the bounds. With
        // these placements they become x from 0 to 19 and z from -12 to 12; the Y fields hold
        // world z.
        LevelBounds bounds{0, 0, 0, 0};
        for (auto& p : placements) {
            engine::GameObject* go = engine::GameObject::Create("Cube");
            // Mesh and collider are the same 0.8 cube, so a centre at height 0.4 rests its base on
            // y = 0.
            go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Box({0.8f, 0.8f, 0.8f}));
            go->AddComponent<engine::MeshRenderer>();
            go->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
            go->AddComponent<engine::Rigidbody>();
            auto* prop = go->AddComponent<PropBehavior>();
            prop->Init(Prop("Cube", "Common", "Cube", 1), p, false);
            prop->SetOnEatenCallback([this](PropBehavior* eaten) {
                ++eatenCount;
                // Two points per prop make 12 for the whole row, against a stage price of 4, which
                // lets the hole grow during the sweep.
                ScoreController::Add(2);
                eatenNames.push_back(eaten->transform()->position().z);
            });
            props.push_back(prop);
            bounds.minX = std::min(bounds.minX, p.position.x);
            bounds.maxX = std::max(bounds.maxX, p.position.x);
            bounds.minY = std::min(bounds.minY, p.position.z);
            bounds.maxY = std::max(bounds.maxY, p.position.z);
        }

        ground = engine::GameObject::Create("Ground Behavior")->AddComponent<GroundBehavior>();
        ground->Init(5);
        ground->RecalculateBounds(bounds);
        // One step runs before the player and ground are set up for play, so that the new
        // components have started.
        Step(1);  // starts
        player->Init();
        player->ResetPlayer(true);
        // Marks the ground for a rebuild, which the steps below carry out.
        ground->GroundInit();
        engine::ControlInput::Register(&steering);
        Step(40);  // props settle on the ground
    }
    void TearDown() override {
        // The flag is static and would carry over into the next test, where the inactive-play test
        // relies on it being off.
        LevelController::IsGamePlayActive = false;
        TestEngine::TearDown();
    }

    std::vector<PropPlacement> placements;
    std::vector<PropBehavior*> props;
    PlayerBehavior* player = nullptr;
    GroundBehavior* ground = nullptr;
    Steering steering;
    int eatenCount = 0;
    std::vector<float> eatenNames;
};

TEST_F(GameplayWorldTest, PropsStandOnTheGroundUntilTheHoleComes) {
    for (PropBehavior* p : props) {
        EXPECT_FALSE(p->IsEaten());
        // The resting height is half the cube's edge.
        EXPECT_NEAR(p->transform()->position().y, 0.4f, 0.05f);
    }
    // 37 surface points, each with a copy on the underside of the slab.
    EXPECT_EQ(ground->surfaceGround->colliderMesh->vertices().size(), 74u);
}

TEST_F(GameplayWorldTest, SweepingTheHoleEatsThePropsOnItsPath) {
    LevelController::IsGamePlayActive = true;
    // The row starts at x = 4 and ends at x = 19, so moving along +x passes under all six props.
    steering.input = {1, 0, 0};
    AdvanceSeconds(4.5f);  // 27 m at 6 m/s: past the last prop of the row
    steering.input = {};
    // Gives the last props time to finish falling after the hole has stopped.
    AdvanceSeconds(1.0f);
    EXPECT_EQ(eatenCount, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(props[i]->IsEaten()) << i;
        EXPECT_FALSE(props[i]->gameObject()->activeSelf()) << i;
    }
    // The two props off the path must be left alone.
    EXPECT_FALSE(props[6]->IsEaten());
    EXPECT_FALSE(props[7]->IsEaten());
    EXPECT_TRUE(props[6]->gameObject()->activeSelf());
    EXPECT_GT(player->ShowingEnergyLevel(), 1);  // it grew on the way
    // 1.5 is the radius of the first stage, so a larger value proves an upgrade.
    EXPECT_GT(PlayerBehavior::EffectiveRadius(), 1.5f);
    EXPECT_GT(player->transform()->position().x, 20);
    engine::Transform* opening = player->transform()->Find("Ground Opening/Opening");
    ASSERT_NE(opening, nullptr);
    // The visible opening is scaled by diameter, hence twice the radius. It must follow the radius
    // as the hole grows, as must the wake trigger, which reaches further by its margin.
    EXPECT_FLOAT_EQ(opening->localScale().x, 2 * PlayerBehavior::EffectiveRadius());
    EXPECT_FLOAT_EQ(player->wakeTrigger->radius(), PlayerBehavior::EffectiveRadius() + player->wakeMargin);
}

// The play flag is left off here, so steering has no effect and the hole stays at x = 0.
TEST_F(GameplayWorldTest, NothingMovesOrIsEatenWhilePlayIsInactive) {
    steering.input = {1, 0, 0};
    AdvanceSeconds(1.0f);
    EXPECT_FLOAT_EQ(player->transform()->position().x, 0);
    // Moves the hole by hand, which shows that the prop stays up because play is inactive and not
    // because the hole is elsewhere.
    player->transform()->SetPosition({4, 0, 0});  // right under the first prop
    AdvanceSeconds(1.0f);
    EXPECT_EQ(eatenCount, 0);  // asleep props only wake while play is active
    EXPECT_FALSE(props[0]->IsActive());
    EXPECT_NEAR(props[0]->transform()->position().y, 0.4f, 1e-3f);
}

}  // namespace
}  // namespace game
