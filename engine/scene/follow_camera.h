#pragma once
// Keeps a camera above and behind a target: camera position = target position + offset x offset multiplier.
//
// Contract:
// - Two views: the menu camera and the gameplay camera, each with its own offset. Switching activates the chosen
//   view's camera object and deactivates the other's (when they are different objects); the placement blends from
//   the old view's offset to the new one's over `switchDuration` (eased in and out; 0 jumps).
// - `SetOffsetMultiplier(value, duration, ease)` eases the multiplier there over `duration` scaled seconds
//   (0 sets it at once); a new call replaces a running change. `offsetChanged` is raised with the multiplier each
//   time its value changes (every frame of an eased change).
// - With `lookAtTarget` the camera turns to face the target (moved by `lookOffset` x the multiplier, so the target
//   can sit below the middle of the screen); otherwise its rotation is left alone.
// - The placement runs in LateUpdate, after the target moved. Without a target nothing moves.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/camera.h"
#include "engine/tween/ease.h"

namespace engine {

class FollowCamera : public Cloneable<FollowCamera> {
  public:
    enum class View { Menu, Gameplay };

    FollowCamera() = default;
    FollowCamera(const FollowCamera& o);

    Ref<Transform> target;
    Ref<Camera> menuCamera;
    Ref<Camera> gameplayCamera;
    Vector3 menuOffset{0, 12, -14};
    Vector3 gameplayOffset{0, 20, -14};
    bool lookAtTarget = true;
    Vector3 lookOffset;
    float switchDuration = 0.5f;

    void SetTarget(Transform* t) { target = t; }
    void SwitchTo(View view);
    void SwitchToMenuCamera() { SwitchTo(View::Menu); }
    void SwitchToGameplayCamera() { SwitchTo(View::Gameplay); }
    View view() const { return view_; }
    // The camera of the current view (falls back to the other one when unset).
    Camera* activeCamera() const;

    float offsetMultiplier() const { return multiplier_; }
    void SetOffsetMultiplier(float value, float duration = 0, Ease ease = Ease::Linear);
    // Raised with the multiplier whenever it changes.
    Event<float> offsetChanged;

    // The current offset from the target (view offset blended, times the multiplier).
    Vector3 currentOffset() const;
    // The active camera's rotation (identity without a camera).
    Quaternion rotation() const;

    void LateUpdate() override;

  private:
    void Place();

    View view_ = View::Menu;
    float multiplier_ = 1;
    float multFrom_ = 1, multTo_ = 1, multTime_ = 0, multDuration_ = 0;
    Ease multEase_ = Ease::Linear;
    bool multRunning_ = false;
    Vector3 blendFrom_;
    float blendTime_ = 0;
    bool blending_ = false;
};

}  // namespace engine
