#pragma once
// 2D, 3D and 4D vector helpers. Angles are degrees unless a name says radians; a vector of length 0.00001 or less
// normalises to zero.
#include "engine/math/vector.h"

namespace engine {
class Transform;
}

namespace game {

class Vector4Ext {
  public:
    // (v.x, v.y, v.z).
    static engine::Vector3 ToXYZ(engine::Vector4 v) { return {v.x, v.y, v.z}; }
};

class Vector3Ext {
  public:
    // Sum of the three squared differences.
    static float SqrDistance(engine::Vector3 from, engine::Vector3 to) { return (to - from).sqrMagnitude(); }
    static float Distance(engine::Vector3 from, engine::Vector3 to) { return (to - from).magnitude(); }
    // Heading about the vertical axis of the direction from `from` to `to`: atan2(d.x, d.z); 0 for equal points.
    static float AngleY(engine::Vector3 from, engine::Vector3 to);
    // (v.x + w2.x, v.y + w2.y, v.z).
    static engine::Vector3 Add(engine::Vector3 v, engine::Vector2 w2) { return {v.x + w2.x, v.y + w2.y, v.z}; }
};

class Vector2Ext {
  public:
    // (0.5, 0.5).
    static constexpr engine::Vector2 mid{0.5f, 0.5f};
    static float SqrDistance(engine::Vector2 from, engine::Vector2 to) { return (to - from).sqrMagnitude(); }
    static float Distance(engine::Vector2 from, engine::Vector2 to) { return (to - from).magnitude(); }
    // The difference as (dx, dy, 0) measured like Vector3Ext::AngleY: 90, -90 or 0 by the sign of dx.
    static float AngleY(engine::Vector2 from, engine::Vector2 to);
    // (v.x, v.y, z).
    static engine::Vector3 ToVector3(engine::Vector2 v, float z) { return {v.x, v.y, z}; }
    // Unit vector (cos a, sin a) of an angle in degrees.
    static engine::Vector2 ForAngle(float a);
    // start + (end.xy - start) * t with t clamped to [0, 1]; end's z is ignored.
    static engine::Vector2 Lerp(engine::Vector2 start, engine::Vector3 end, float t);
    // Turns the placement about z to face `direction` (atan2(d.y, d.x) degrees; 0 for a zero direction).
    static void RotateWithVector2(engine::Transform* placement, engine::Vector2 direction);
    // (cos angle, sin angle) of an angle in radians, not normalised.
    static engine::Vector2 Vector2FromAngle(float angle);
};

}  // namespace game
