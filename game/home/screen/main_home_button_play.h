#pragma once
// `MainHomeButtonPlay`: the home play button. It squashes when a flying booster lands on it and sweeps a shine while
// the home view is shown; the home queue makes it interactable again after its computed delay.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
class RectTransform;
class ShineEffect;
}  // namespace engine

namespace game {

class MainHomeButtonPlay : public engine::Cloneable<MainHomeButtonPlay> {
  public:
    static constexpr float kBounceBack = 0.05f;  // seconds back to rest after a squash
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Button> buttonReference;
    engine::Ref<engine::ShineEffect> shine;

    bool IsInteractable() const;
    void SetButtonInteractable(bool interactable);
    // Captures the rest scale.
    void Setup();
    // Squash and back; restarts from the current scale.
    void BounceOnHit();
    // The home view's shine: a 1-second sweep every 2 seconds, looping (or stopped).
    void SetShine(bool on);

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Vector3 _orgScale{1, 1, 1};
    engine::Sequence _sequence;
    bool _init = false;
    engine::EventToken hit_{};
};

}  // namespace game
