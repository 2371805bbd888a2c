/*
 * Assembles a gate from box panels and works it from the hole's distance. Build makes the posts,
 * lintel and doors, then hands the door panels and their travel to an ObjectTunnel, which does the
 * sliding. Update decides each frame whether to pause, resume, open or close that tunnel, and
 * ResetDoors puts the panels back by hand. The open and paused flags remember what was last asked
 * of the tunnel, so a request goes out once per change.
 */
#include "game/gameplay/props/sliding_doors.h"

#include <cmath>

#include "engine/physics/primitives.h"
#include "engine/scene/renderer.h"
#include "engine/tools/game_trace.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/props/object_tunnel.h"

namespace game {
namespace {

engine::GameObject* Panel(engine::Transform* parent, const char* name, engine::Vector3 local, engine::Vector3 size,
                          engine::Color color) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalScale(size);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Get(engine::PrimitiveType::Box));
    auto material = std::make_shared<engine::Material>(std::string("Gate ") + name);
    material->SetColor(color);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

}  // namespace

SlidingDoors* SlidingDoors::Build(engine::Transform* parent, engine::Vector3 position) {
    engine::GameObject* root = engine::GameObject::Create("SlidingDoors", parent);
    root->transform()->SetPosition({position.x, 0, position.z});
    // With 1.6 the posts' inner faces stand at -1.6 and 1.6, each door is centred 0.8 from the
    // middle, and the lintel is 4 wide to reach the posts' outer faces.
    const float half = kDoorWidth;  // from the centre to a post
    const engine::Color post{0.35f, 0.36f, 0.4f, 1}, door{0.55f, 0.75f, 0.9f, 1};
    Panel(root->transform(), "PostLeft", {-half - 0.2f, 1.1f, 0}, {0.4f, 2.2f, 0.4f}, post);
    Panel(root->transform(), "PostRight", {half + 0.2f, 1.1f, 0}, {0.4f, 2.2f, 0.4f}, post);
    Panel(root->transform(), "Lintel", {0, 2.3f, 0}, {2 * half + 0.8f, 0.2f, 0.4f}, post);
    engine::GameObject* left = Panel(root->transform(), "DoorLeft", {-half / 2, 1.0f, 0}, {half, 2.0f, 0.15f}, door);
    engine::GameObject* right = Panel(root->transform(), "DoorRight", {half / 2, 1.0f, 0}, {half, 2.0f, 0.15f}, door);
    // The tunnel notes the left door's place as its origin when it wakes, so the doors exist first.
    auto* tunnel = root->AddComponent<ObjectTunnel>();
    tunnel->leftDoor = left;
    tunnel->rightDoor = right;
    // World position of the shut left door; ResetDoors returns the panel here and derives the
    // right door from it.
    tunnel->origin = left->transform()->position();
    // The left door travels 0.9 of a panel width, 1.44 units, so a sliver stays visible beside the
    // post.
    tunnel->openX = tunnel->origin.x - half * 0.9f;
    tunnel->openAmount = 0.08f;
    tunnel->closeAmount = 0.08f;
    tunnel->openDoorSpeed = 0.02f;
    tunnel->closeDoorSpeed = 0.02f;
    auto* gate = root->AddComponent<SlidingDoors>();
    gate->tunnel = tunnel;
    return gate;
}

void SlidingDoors::ResetDoors() {
    if (!tunnel) return;
    // Routines stop before the panels are placed, otherwise a slide under way could move them
    // again.
    tunnel->StopAllRoutines();
    tunnel->inAction = false;
    // The tunnel's own reset mirrors the right door about world x = 0; a gate stands anywhere, so it mirrors
    // about the gate's centre here.
    const engine::Vector3 origin = tunnel->origin, centre = transform()->position();
    if (tunnel->leftDoor) tunnel->leftDoor->transform()->SetPosition(origin);
    // For a gate at x 10 the left door rests at 9.2, so the right one goes to 20 - 9.2 = 10.8.
    if (tunnel->rightDoor) tunnel->rightDoor->transform()->SetPosition({2 * centre.x - origin.x, origin.y, origin.z});
    open_ = false;
    paused_ = false;
}

void SlidingDoors::Update() {
    ObjectTunnel* doors = tunnel.get();
    if (!doors) return;
    if (!LevelController::IsGamePlayActive) {
        if (doors->inAction && !paused_) {
            doors->Pause();
            paused_ = true;
        }
        return;
    }
    if (paused_) {
        paused_ = false;
        doors->Play();
    }
    const engine::Vector3 hole = PlayerBehavior::Position(), here = transform()->position();
    const float distance = std::hypot(hole.x - here.x, hole.z - here.z);
    // Between the two distances the doors keep their state: at 7 units an open gate stays open and
    // a shut one stays shut, so a hole hovering at the edge does not make them flutter.
    if (!open_ && distance < openDistance) {
        open_ = true;
        engine::Ref<SlidingDoors> self = this;
        doors->OpenHole([self] {
            if (!self) return;
            const engine::Vector3 at = self->transform()->position();
            engine::GameTrace::Emit("doors_opened", {{"x", at.x}, {"z", at.z}});
        });
    } else if (open_ && distance > closeDistance) {
        open_ = false;
        doors->CloseHole();
    }
}

}  // namespace game
