/*
 * Checks a probe that looks for something beneath a prop, first its angle test and then the whole
 * cast. Prop builds a target whose mesh gives the probe a vertex to cast from, and Below puts a
 * box under it for the ray to meet. The target is handed to the component and AnyNearBy is called
 * directly. Colliders must be synced with their transforms after each move, or the cast works on
 * old positions.
 */
#include "game/tools/debug_tests.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/scene/mesh.h"
#include "engine/scene/renderer.h"
#include "game/gameplay/props/prop_behavior.h"
#include "test_engine.h"

namespace game {
namespace {

class RayTestTest : public engine::TestEngine {
  protected:
    // A prop whose mesh has one vertex facing down and one facing up, standing at height 2.
    engine::GameObject* Prop(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({0, 2, 0});
        auto* prop = go->AddComponent<PropBehavior>();
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices({{0, 0, 0}, {0, 1, 0}});
        // Only the second normal points down, about 6 degrees off vertical. Its vertex sits at
        // local height 1, so at 3 in the world.
        mesh->SetNormals({{0, 1, 0}, {0.1f, -1, 0}});
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        prop->meshRenderer = go->AddComponent<engine::MeshRenderer>();
        return go;
    }
    engine::GameObject* Below(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // The box goes on the Prop layer, so it stands for another prop beneath the target.
        go->SetLayer(engine::LayerMask::NameToLayer("Prop"));
        go->AddComponent<engine::BoxCollider>()->SetSize({4, 0.5f, 4});
        engine::Physics::SyncTransforms();
        return go;
    }
};

TEST_F(RayTestTest, DownwardDirectionsWithinTheLimitAngle) {
    // Length does not matter, only the angle from straight down: {1, -1, 0} is 45 degrees off and
    // fails the limit of 20. A zero or nearly zero vector has no usable direction and counts as
    // not down.
    const std::pair<engine::Vector3, bool> cases[] = {
        {{0, -1, 0}, true},  {{0, -5, 0}, true}, {{0.3f, -1, 0}, true},  // about 17 degrees
        {{1, -1, 0}, false}, {{0, 1, 0}, false}, {{1, 0, 0}, false},    {{0, 0, 0}, false}, {{0, -1e-6f, 0}, false},
    };
    for (const auto& [direction, down] : cases)
        EXPECT_EQ(game::Test::IsDirectionDownward(direction, 20), down) << direction.x << " " << direction.y;
}

TEST_F(RayTestTest, AHitOnAnotherObjectCountsAndOneOnItselfDoesNot) {
    engine::GameObject* prop = Prop("Apple");
    engine::GameObject* tester = engine::GameObject::Create("Apple");
    // Inactive, so the component does not run by itself and AnyNearBy is called only by the test.
    tester->SetActive(false);
    auto* test = tester->AddComponent<game::Test>();
    test->target = prop->transform();
    Below("Apple");
    EXPECT_FALSE(test->AnyNearBy());
    // The table's top is at 0.75, above the first box's 0.25, so a ray from above meets it first.
    // The move comes after the sync inside Below, hence the second sync.
    Below("Table")->transform()->SetPosition({0, 0.5f, 0});
    engine::Physics::SyncTransforms();
    EXPECT_TRUE(test->AnyNearBy());
    // Without a mesh there is nothing to cast from.
    test->target = engine::GameObject::Create("Bare")->transform();
    EXPECT_FALSE(test->AnyNearBy());
}

}  // namespace
}  // namespace game
