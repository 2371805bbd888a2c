/*
 * Builds a closed rectangle of box colliders around the start area, with the component on the root
 * keeping a reference to each wall. The inner faces lie exactly on the area's limits and the
 * thickness goes outwards.
 */
#include "game/level/tutorial_box_collider.h"

#include "engine/core/game_object.h"
#include "game/gameplay/physics_layers.h"

namespace game {

TutorialBoxCollider* TutorialBoxCollider::Create(engine::Transform* parent) {
    // Above the ground only: what falls into the hole near the area's edge passes below the walls.
    constexpr float kThickness = 2, kHeight = 20, kBase = -0.5f;
    engine::GameObject* root = engine::GameObject::Create("TutorialWalls", parent);
    root->transform()->SetPosition({0, 0, 0});
    root->transform()->SetRotation(engine::Quaternion::identity());
    auto* box = root->AddComponent<TutorialBoxCollider>();
    const float cx = (kMinX + kMaxX) * 0.5f, cz = (kMinZ + kMaxZ) * 0.5f;
    // Both lengths include the thickness at each end, so the walls overlap at the corners and
    // leave no gap: w = 10 + 4 = 14, d = 15 + 4 = 19.
    const float w = kMaxX - kMinX + 2 * kThickness, d = kMaxZ - kMinZ + 2 * kThickness;
    auto wall = [root](const char* name, engine::Vector3 center, engine::Vector3 size) {
        engine::GameObject* go = engine::GameObject::Create(name, root->transform());
        go->SetLayer(PhysicsLayers::kWall);
        // Callers pass a centre at height 0; the lift puts it at 9.5, so a wall spans -0.5 to
        // 19.5.
        go->transform()->SetPosition(center + engine::Vector3{0, kBase + kHeight * 0.5f, 0});
        auto* c = go->AddComponent<engine::BoxCollider>();
        c->SetSize(size);
        return c;
    };
    box->wallTop = wall("WallTop", {cx, 0, kMaxZ + kThickness * 0.5f}, {w, kHeight, kThickness});
    box->wallBottom = wall("WallBottom", {cx, 0, kMinZ - kThickness * 0.5f}, {w, kHeight, kThickness});
    box->wallLeft = wall("WallLeft", {kMinX - kThickness * 0.5f, 0, cz}, {kThickness, kHeight, d});
    box->wallRight = wall("WallRight", {kMaxX + kThickness * 0.5f, 0, cz}, {kThickness, kHeight, d});
    return box;
}

}  // namespace game
