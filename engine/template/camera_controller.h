#pragma once
// The template's camera facade over the scene's follow camera: target, menu and gameplay views, the offset
// multiplier (set over a duration with an ease) and its change event, and the camera's rotation.
//
// Contract: every call goes to the follow camera that `Use` set, else to the first one found in the scene; without a
// follow camera the calls do nothing, the multiplier reads 1 and the rotation identity.
#include "engine/core/event.h"
#include "engine/core/transform.h"
#include "engine/scene/follow_camera.h"
#include "engine/tween/ease.h"

namespace engine {

class CameraController {
  public:
    // Makes `camera` the follow camera used from now on (null: look it up again).
    static void Use(FollowCamera* camera);
    // The follow camera in use, or null.
    static FollowCamera* follow();

    static void SetTarget(Transform* target);
    static void SwitchToMenuCamera();
    static void SwitchToGameplayCamera();
    static void SetOffsetMultiplier(float value, float duration = 0, Ease ease = Ease::Linear);
    static float OffsetMultiplier();
    static Quaternion Rotation();
    // The offset-change event of the follow camera, or null without one.
    static Event<float>* OffsetChanged();
};

}  // namespace engine
