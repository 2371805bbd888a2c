#pragma once
// `ShadowDistanceController`: follows the camera zoom with the shadow distance (base x the camera offset multiplier,
// clamped to [base, max]). The value goes to the renderer's
// `engine::RenderSettings::shadowDistance`.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class ShadowDistanceController : public engine::Component {
  public:
    float baseShadowDistance = 48;
    float maxShadowDistance = 100;
    // The shadow distance in use (the render pipeline's setting).
    static inline float shadowDistance = 48;

    // Follows the follow camera's offset changes.
    void Initialise();
    // Shadow distance = base x multiplier, clamped to [base, max].
    void UpdateShadowDistance(float cameraOffsetMultiplier);
    void OnDestroy() override;

  private:
    engine::EventToken token_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
