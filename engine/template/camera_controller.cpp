/*
 * Forwards static calls to one follow camera, kept in a shared reference that every call obtains
 * through follow(). That lookup runs on demand, so no setup call is needed when the scene has a
 * follow camera.
 */
#include "engine/template/camera_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"

namespace engine {

namespace {
Ref<FollowCamera> g_camera;
StaticReset g_reset{[] { g_camera = nullptr; }};
}  // namespace

void CameraController::Use(FollowCamera* camera) { g_camera = camera; }

FollowCamera* CameraController::follow() {
    // The search runs only while the reference is empty, so a found camera is reused; with none in
    // the scene, each call searches again.
    if (!g_camera) g_camera = FindObjectOfType<FollowCamera>();
    return g_camera.get();
}

void CameraController::SetTarget(Transform* target) {
    if (FollowCamera* f = follow()) f->SetTarget(target);
}

void CameraController::SwitchToMenuCamera() {
    if (FollowCamera* f = follow()) f->SwitchToMenuCamera();
}

void CameraController::SwitchToGameplayCamera() {
    if (FollowCamera* f = follow()) f->SwitchToGameplayCamera();
}

void CameraController::SetOffsetMultiplier(float value, float duration, Ease ease) {
    if (FollowCamera* f = follow()) f->SetOffsetMultiplier(value, duration, ease);
}

float CameraController::OffsetMultiplier() {
    FollowCamera* f = follow();
    return f ? f->offsetMultiplier() : 1.0f;
}

Quaternion CameraController::Rotation() {
    FollowCamera* f = follow();
    return f ? f->rotation() : Quaternion::identity();
}

Event<float>* CameraController::OffsetChanged() {
    FollowCamera* f = follow();
    // The event is a member of the camera, so the pointer is tied to that object, and listeners do
    // not move along when Use selects another camera.
    return f ? &f->offsetChanged : nullptr;
}

}  // namespace engine
