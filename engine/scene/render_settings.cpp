/*
 * Puts the drawing settings back to their starting values through a StaticReset callback; the
 * numbers repeat the header's initialisers, so a changed default must be edited in both places.
 */
#include "engine/scene/render_settings.h"

#include "engine/core/static_reset.h"

namespace engine {
namespace {
StaticReset reset_{[] { RenderSettings::Reset(); }};
}

void RenderSettings::Reset() {
    sunDirection = {-0.3f, -1.0f, 0.55f};
    sunColor = {0.72f, 0.69f, 0.63f, 1};
    ambientSky = {0.48f, 0.5f, 0.56f, 1};
    ambientGround = {0.3f, 0.28f, 0.26f, 1};
    specular = 0.18f;
    shadows = true;
    shadowDistance = 48;
    shadowStrength = 0.6f;
    shadowResolution = 1024;
    antiAliasing = 0;
    edgeSmoothing = true;
}

}  // namespace engine
