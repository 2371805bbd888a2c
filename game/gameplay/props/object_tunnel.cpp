/*
 * Moves a pair of doors in timed steps using routines. The left door's x decides when opening or
 * closing ends; the right door just receives the opposite offset. `OpenHole` and `CloseHole` stop
 * whatever runs before starting, so two routines don't move the doors at once. `currentCoroutine`
 * and `inAction` let `Pause` and `Play` stop and continue that routine.
 */
#include "game/gameplay/props/object_tunnel.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace game {

using engine::Vector3;

void ObjectTunnel::Awake() {
    if (leftDoor) origin = leftDoor->transform()->position();
}

void ObjectTunnel::MoveDoors(float leftDx) {
    if (leftDoor) {
        auto* t = leftDoor->transform();
        t->SetPosition(t->position() + Vector3{leftDx, 0, 0});
    }
    if (rightDoor) {
        auto* t = rightDoor->transform();
        t->SetPosition(t->position() - Vector3{leftDx, 0, 0});
    }
}

void ObjectTunnel::OpenHole(std::function<void()> onDoneOpenHole) {
    StopAllRoutines();
    currentCoroutine = StartRoutine(C_Open(std::move(onDoneOpenHole)));
}

void ObjectTunnel::CloseHole() {
    StopAllRoutines();
    currentCoroutine = StartRoutine(C_Close());
}

engine::Routine ObjectTunnel::C_Open(std::function<void()> onDone) {
    inAction = true;
    if (leftDoor) {
        // The step stays fixed, so the last one can pass `openX`: 2.5 units to go with an
        // `openAmount` of 1 takes three steps and ends 0.5 beyond.
        const float step = engine::Mathf::Clamp(leftDoor->transform()->position().x - openX, 0.0f, openAmount);
        while (leftDoor && leftDoor->transform()->position().x > openX) {
            MoveDoors(-step);
            co_await engine::Wait::Seconds(openDoorSpeed);
        }
    }
    engine::Log::Info("done open doors");
    if (onDone) onDone();
    inAction = false;
}

engine::Routine ObjectTunnel::C_Close() {
    inAction = true;
    while (leftDoor) {
        const float dx = origin.x - leftDoor->transform()->position().x;
        if (std::fabs(dx) <= 1e-5f) break;
        // Recomputed on each pass, so closing lands on the origin: a gap of 2.5 with a
        // `closeAmount` of 1 takes steps of 1, 1 and 0.5.
        const float step = engine::Mathf::Clamp(std::fabs(dx), 0.0f, closeAmount);
        MoveDoors(dx > 0 ? step : -step);
        co_await engine::Wait::Seconds(closeDoorSpeed);
    }
    inAction = false;
}

void ObjectTunnel::Pause() {
    if (currentCoroutine) StopRoutine(currentCoroutine);
}

void ObjectTunnel::Play() {
    // A finished routine has cleared `inAction`, so it isn't started again.
    if (inAction && currentCoroutine) StartRoutine(currentCoroutine);
}

void ObjectTunnel::Reset() {
    if (leftDoor) leftDoor->transform()->SetPosition(origin);
    // The right door's closed place is the left one's mirrored about world x = 0, which requires
    // doors laid out symmetrically around it.
    if (rightDoor) rightDoor->transform()->SetPosition({-origin.x, origin.y, origin.z});
}

}  // namespace game
