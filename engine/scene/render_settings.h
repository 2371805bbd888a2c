#pragma once
// Scene-wide drawing settings the renderer reads every frame: the sun (one directional light), ambient light, the
// shadow distance and anti-aliasing. Plain values; the game sets them, nothing here draws.
//
// Contract:
// - `shadowDistance` is how far around the camera's focus (where its view meets the ground) shadows are drawn, in
//   metres; the shadow map is stretched over that square, so a larger distance gives softer, coarser shadows.
// - Values return to their defaults when the engine's statics are reset (tests).
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

struct RenderSettings {
    // The way the sunlight travels (world space); need not be unit length.
    static inline Vector3 sunDirection{-0.3f, -1.0f, 0.55f};
    static inline Color sunColor{0.72f, 0.69f, 0.63f, 1};
    // Ambient light from the sky (faces pointing up) and from the ground (faces pointing down).
    static inline Color ambientSky{0.48f, 0.5f, 0.56f, 1};
    static inline Color ambientGround{0.3f, 0.28f, 0.26f, 1};
    // Strength of the highlight on lit surfaces (0 none).
    static inline float specular = 0.18f;
    static inline bool shadows = true;
    static inline float shadowDistance = 48;
    // How dark a fully shadowed surface gets under direct light (0 no shadow, 1 black where the sun is blocked).
    static inline float shadowStrength = 0.6f;
    // Side of the square shadow map in texels.
    static inline int shadowResolution = 1024;
    // Multisample anti-aliasing samples per pixel (0 or 1 off): costly on a software renderer.
    static inline int antiAliasing = 0;
    // Smooths the 3D picture's edges after drawing it (cheap anti-aliasing).
    static inline bool edgeSmoothing = true;

    // Back to the defaults above.
    static void Reset();
};

}  // namespace engine
