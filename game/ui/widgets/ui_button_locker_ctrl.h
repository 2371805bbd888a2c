#pragma once
// `UIButtonLockerCtrl`: the lock overlay of a home-screen feature button. While the feature is locked the overlay
// shows and its transparent button takes the tap, which wobbles the lock icon.
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class UIButtonLockerCtrl : public engine::Cloneable<UIButtonLockerCtrl> {
  public:
    static constexpr float kPunchDegrees = 15, kPunchSeconds = 0.3f;
    engine::Ref<engine::Button> blockRaycastBtn;
    engine::Ref<engine::RectTransform> lockPartParent;
    engine::Ref<engine::RectTransform> lockRT;

    // Shows (true) or hides the lock overlay.
    void CheckCondition(bool isLock);
    bool IsLocked() const;
    // The tap on a locked button: a punch of the lock icon.
    void OnLock();
    void Start() override;

  private:
    engine::Tween lockEffecf;
    bool bound_ = false;
};

}  // namespace game
