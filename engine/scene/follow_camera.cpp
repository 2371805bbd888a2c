/*
 * Places the active one of two cameras at an offset from a target and can turn it towards that
 * target. SwitchTo blends between the menu and gameplay offsets, while SetOffsetMultiplier scales
 * the result at once or over time. LateUpdate advances both changes and then calls Place, which
 * reads the combined state through currentOffset.
 */
#include "engine/scene/follow_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

// The present view and multiplier are copied, but a running blend or multiplier change and
// offsetChanged are not.
FollowCamera::FollowCamera(const FollowCamera& o)
    : Cloneable(o),
      target(o.target),
      menuCamera(o.menuCamera),
      gameplayCamera(o.gameplayCamera),
      menuOffset(o.menuOffset),
      gameplayOffset(o.gameplayOffset),
      lookAtTarget(o.lookAtTarget),
      lookOffset(o.lookOffset),
      switchDuration(o.switchDuration),
      view_(o.view_),
      multiplier_(o.multiplier_) {}

// Falls back to the other camera when the wanted one is missing; null only when both are.
Camera* FollowCamera::activeCamera() const {
    Camera* want = view_ == View::Menu ? menuCamera.get() : gameplayCamera.get();
    if (want) return want;
    return view_ == View::Menu ? gameplayCamera.get() : menuCamera.get();
}

// Halfway through a blend from (0, 2, -4) to (0, 6, -8) the base is (0, 4, -6); a multiplier of
// 1.5 makes it (0, 6, -9).
Vector3 FollowCamera::currentOffset() const {
    Vector3 to = view_ == View::Menu ? menuOffset : gameplayOffset;
    Vector3 base = to;
    if (blending_ && switchDuration > 0) {
        float t = EvaluateEase(Ease::InOutSine, Mathf::Clamp01(blendTime_ / switchDuration));
        base = Vector3::LerpUnclamped(blendFrom_, to, t);
    }
    return base * multiplier_;
}

void FollowCamera::SwitchTo(View v) {
    if (v == view_) return;
    // Must be read before view_ changes. Dividing the multiplier out keeps it from being applied
    // twice, and starting from the current offset lets a switch in mid-blend go on without a jump.
    Vector3 from = currentOffset() / (multiplier_ != 0 ? multiplier_ : 1);
    view_ = v;
    Camera* on = v == View::Menu ? menuCamera.get() : gameplayCamera.get();
    Camera* off = v == View::Menu ? gameplayCamera.get() : menuCamera.get();
    // With one camera missing, or the same one in both slots, nothing is toggled.
    if (on && off && on != off) {
        off->gameObject()->SetActive(false);
        on->gameObject()->SetActive(true);
    }
    blendFrom_ = from;
    blendTime_ = 0;
    blending_ = switchDuration > 0;
    Place();
}

void FollowCamera::SetOffsetMultiplier(float value, float duration, Ease ease) {
    if (duration <= 0) {
        multRunning_ = false;
        if (value != multiplier_) {
            multiplier_ = value;
            offsetChanged.Raise(multiplier_);
        }
        Place();
        return;
    }
    // Starts from the present multiplier, so a new call takes over a running change smoothly; the
    // first step comes in LateUpdate.
    multFrom_ = multiplier_;
    multTo_ = value;
    multTime_ = 0;
    multDuration_ = duration;
    multEase_ = ease;
    multRunning_ = true;
}

Quaternion FollowCamera::rotation() const {
    Camera* c = activeCamera();
    return c ? c->transform()->rotation() : Quaternion::identity();
}

void FollowCamera::LateUpdate() {
    float dt = Time::deltaTime;
    if (multRunning_) {
        multTime_ += dt;
        float t = Mathf::Clamp01(multTime_ / multDuration_);
        float v = Mathf::LerpUnclamped(multFrom_, multTo_, EvaluateEase(multEase_, t));
        if (t >= 1) {
            // Sets the exact end value, free of rounding from the easing.
            v = multTo_;
            multRunning_ = false;
        }
        if (v != multiplier_) {
            multiplier_ = v;
            offsetChanged.Raise(multiplier_);
        }
    }
    if (blending_) {
        blendTime_ += dt;
        if (blendTime_ >= switchDuration) blending_ = false;
    }
    Place();
}

void FollowCamera::Place() {
    Camera* cam = activeCamera();
    Transform* t = target.get();
    if (!cam || !t) return;
    Vector3 offset = currentOffset();
    Transform* ct = cam->transform();
    ct->SetPosition(t->position() + offset);
    // This is the look point minus the camera position, with the target's position cancelled out:
    // lookOffset (0, 1, 0) and offset (0, 6, -8) give (0, -5, 8). A near-zero vector has no
    // direction, so the rotation is then left alone.
    Vector3 look = lookOffset * multiplier_ - offset;
    if (lookAtTarget && look.sqrMagnitude() > 1e-10f) ct->SetRotation(Quaternion::LookRotation(look));
}

}  // namespace engine
