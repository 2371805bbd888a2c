#pragma once
// The template's random placement: a point inside a box's x-z extent at the template's height (-0.9), with a
// random turn about the vertical axis. Draws from the shared random source.
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"

namespace engine {

class RandomPosition {
  public:
    static constexpr float kHeight = -0.9f;
    // x and z uniform in the box, y = kHeight; `rotation` gets a yaw uniform in [0, 360].
    static Vector3 InBounds(const Bounds& bounds, Quaternion& rotation);
};

}  // namespace engine
