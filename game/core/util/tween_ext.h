#pragma once
// Tween shortcuts: jumps along Catmull-Rom paths (10 subdivisions per segment) and a relative vertical move. Each
// returns the started tween so that callers can chain settings, wait for it or stop it. The start is the world
// position when the tween is created; the path is fixed from then on.
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace game {

class TweenExt {
  public:
    // Through p, the mid point raised by jumpPower, and target.
    static engine::Tween DOJump3D(engine::Transform* placement, engine::Vector3 target, float jumpPower,
                                  float duration);
    // Through p, the mid point plus midPointOffset, and target.
    static engine::Tween DOJump3D(engine::Transform* placement, engine::Vector3 target, float duration,
                                  engine::Vector3 midPointOffset);
    // Through (from.x, from.y, 0), the 2D mid point plus the offset (z = offset.z), and (target.x, target.y, 0).
    static engine::Tween DOJump2D(engine::Transform* placement, engine::Vector3 from, engine::Vector3 target,
                                  float duration, engine::Vector3 midPointOffset);
    // Through p, the thirds of the way to target plus their offsets, and target.
    static engine::Tween DOJump3D(engine::Transform* placement, engine::Vector3 target, float duration,
                                  engine::Vector3 midPointOffset1, engine::Vector3 midPointOffset2);
    // The world y from its current value to that value + y, without snapping.
    static engine::Tween DOMoveByY(engine::Transform* placement, float y, float duration);
};

}  // namespace game
