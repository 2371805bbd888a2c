/*
 * Turns camera offset changes into a clamped shadow distance, kept in a static and passed to the
 * renderer.
 */
#include "game/gameplay/fx/shadow_distance_controller.h"

#include <algorithm>

#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/scene/render_settings.h"
#include "engine/template/camera_controller.h"

namespace game {
namespace {
engine::StaticReset g_reset([] { ShadowDistanceController::shadowDistance = 48; });
}

void ShadowDistanceController::Initialise() {
    if (subscribed_) return;
    // Without an event nothing is marked as subscribed, so Initialise can be called again later.
    if (engine::Event<float>* changed = engine::CameraController::OffsetChanged()) {
        token_ = changed->Subscribe([this](float m) { UpdateShadowDistance(m); });
        subscribed_ = true;
    }
}

void ShadowDistanceController::UpdateShadowDistance(float cameraOffsetMultiplier) {
    // With the defaults, 1.5 gives 72, 3 gives 144 cut to 100, and 0.5 gives 24 raised to 48.
    shadowDistance = std::clamp(baseShadowDistance * cameraOffsetMultiplier, baseShadowDistance, maxShadowDistance);
    engine::RenderSettings::shadowDistance = shadowDistance;
}

void ShadowDistanceController::OnDestroy() {
    if (!subscribed_) return;
    if (engine::Event<float>* changed = engine::CameraController::OffsetChanged()) changed->Unsubscribe(token_);
    subscribed_ = false;
}

}  // namespace game
