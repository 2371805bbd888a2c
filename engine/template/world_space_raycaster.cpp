/*
 * Turns a screen press into a ray hit and remembers the clickable that took it, in one file-wide
 * reference shared by OfferPress, Release and pressed.
 */
#include "engine/template/world_space_raycaster.h"

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/camera.h"

namespace engine {

namespace {
Ref<WorldSpaceClickable> g_pressed;
StaticReset g_reset([] { g_pressed = {}; });
}  // namespace

bool WorldSpaceRaycaster::OfferPress(Vector2 screenPosition) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay({screenPosition.x, screenPosition.y, 0}), hit, Mathf::Infinity,
                          Physics::AllLayers, QueryTriggerInteraction::Collide))
        return false;
    if (!hit.collider) return false;
    auto* clickable = hit.collider->gameObject()->GetComponentInParent<WorldSpaceClickable>();
    if (!clickable || !clickable->enabled()) return false;
    // Set before the event, so an onPress handler already sees this clickable in pressed().
    g_pressed = clickable;
    clickable->onPress.Raise();
    return true;
}

void WorldSpaceRaycaster::Release() {
    if (!g_pressed) return;
    WorldSpaceClickable* c = g_pressed.get();
    // Cleared before the event is raised, so an onRelease handler that calls Release again finds
    // no press and does not loop.
    g_pressed = {};
    c->onRelease.Raise();
}

WorldSpaceClickable* WorldSpaceRaycaster::pressed() { return g_pressed.get(); }

}  // namespace engine
