/*
 * Builds the visible hole from unit-diameter parts and stretches them to the player's effective
 * radius. Awake makes two groups, flat_ and wall_, and LateUpdate scales both by the same diameter
 * in x and z. The y scale stays 1, so depths remain in world units however wide the hole grows.
 */
#include "game/gameplay/ground/ground_opening.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/primitives.h"
#include "engine/scene/material.h"
#include "engine/scene/renderer.h"
#include "game/gameplay/hole/player_behavior.h"

namespace game {
namespace {

engine::MeshRenderer* AddPart(engine::Transform* parent, const char* name, engine::MeshPtr mesh,
                              engine::MaterialPtr material, float y) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({0, y, 0});
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    r->castShadows = false;
    return r;
}

engine::MaterialPtr Colored(const char* name, engine::Color c) {
    auto m = std::make_shared<engine::Material>(name);
    m->SetColor(c);
    return m;
}

}  // namespace

// Ends by calling LateUpdate, so the parts have the hole's size from the start. The -1 in
// shownRadius_ differs from a real radius and lets that first call through.
void GroundOpening::Awake() {
    // The parts have unit size; LateUpdate scales them to the hole.
    engine::GameObject* flat = engine::GameObject::Create("Opening", transform());
    flat_ = flat->transform();
    auto mask = Colored("Opening Mask", engine::Color::black());
    mask->SetFloat("_CutRole", 1);
    AddPart(flat_.get(), "Opening Mask", engine::Primitives::Disc(0.5f, 64), mask, 0.002f);
    // The ring scales with the hole: at radius 2 the diameter is 4, so it spans 2.0 to 2.12.
    AddPart(flat_.get(), "Opening Rim", engine::Primitives::Ring(0.5f, 0.53f, 64),
            Colored("Opening Rim", engine::Color(0.2f, 0.19f, 0.26f, 1)), 0.012f);
    auto floor = Colored("Opening Floor", engine::Color::black());
    floor->SetFloat("_Unlit", 1);
    AddPart(flat_.get(), "Opening Floor", engine::Primitives::Disc(0.5f, 32), floor, -kDepth);

    // The wall darkens with depth: grey-violet at the edge, black a few metres down and below.
    constexpr float kFade = 1.6f;
    engine::MeshPtr tube = engine::Primitives::Tube(0.5f, kFade, 64);
    std::vector<engine::Color> shade;
    for (const engine::Vector3& v : tube->vertices())
        shade.push_back(v.y < -0.5f * kFade ? engine::Color(0, 0, 0, 1) : engine::Color(0.6f, 0.56f, 0.72f, 1));
    tube->SetColors(shade);
    auto black = Colored("Opening Shaft", engine::Color::black());
    black->SetFloat("_Unlit", 1);
    // The black shaft takes over where the fading tube ends: it starts at -1.6 and is 7.4 long,
    // meeting the floor at -9.
    AddPart(flat_.get(), "Opening Shaft", engine::Primitives::Tube(0.5f, kDepth - kFade, 32), black, -kFade);
    engine::GameObject* wall = engine::GameObject::Create("Opening Wall", transform());
    wall_ = wall->transform();
    wall->AddComponent<engine::MeshFilter>()->SetSharedMesh(tube);
    auto* wallRenderer = wall->AddComponent<engine::MeshRenderer>();
    wallRenderer->SetSharedMaterial(Colored("Opening Wall", engine::Color::white()));
    wallRenderer->castShadows = false;
    wallRenderer->receiveShadows = false;
    LateUpdate();
}

void GroundOpening::LateUpdate() {
    float r = PlayerBehavior::EffectiveRadius();
    if (std::fabs(r - shownRadius_) < 1e-5f) return;
    shownRadius_ = r;
    // The floor of 0.01 keeps the scale from reaching zero when the radius is zero or negative.
    float d = std::max(0.01f, 2 * r);
    if (flat_) flat_->SetLocalScale({d, 1, d});
    if (wall_) wall_->SetLocalScale({d, 1, d});
}

}  // namespace game
