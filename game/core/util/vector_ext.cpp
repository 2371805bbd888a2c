/*
 * Converts between directions and angles and blends 2D points. AngleY measures from the z axis,
 * while the other angle functions here measure from the x axis, so their results are not
 * interchangeable.
 */
#include "game/core/util/vector_ext.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace game {

float Vector3Ext::AngleY(engine::Vector3 from, engine::Vector3 to) {
    engine::Vector3 d = (to - from).normalized();
    // With x as the first argument, +z gives 0 and +x gives 90 degrees.
    return std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
}

float Vector2Ext::AngleY(engine::Vector2 from, engine::Vector2 to) {
    engine::Vector2 d = to - from;
    return Vector3Ext::AngleY(engine::Vector3::zero(), engine::Vector3(d.x, d.y, 0));
}

engine::Vector2 Vector2Ext::ForAngle(float a) {
    const float r = a * engine::Mathf::Deg2Rad;
    return engine::Vector2(std::cos(r), std::sin(r)).normalized();
}

engine::Vector2 Vector2Ext::Lerp(engine::Vector2 start, engine::Vector3 end, float t) {
    // The clamp stops overshoot: t 1.5 ends exactly on end.
    t = engine::Mathf::Clamp01(t);
    return start + (engine::Vector2(end.x, end.y) - start) * t;
}

void Vector2Ext::RotateWithVector2(engine::Transform* placement, engine::Vector2 direction) {
    engine::Vector2 d = direction.normalized();
    // Direction (0, 2) gives 90 degrees. The rotation is replaced as a whole, so earlier x and y
    // turns are lost.
    placement->SetRotation(engine::Quaternion::Euler(0, 0, std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg));
}

engine::Vector2 Vector2Ext::Vector2FromAngle(float angle) { return {std::cos(angle), std::sin(angle)}; }

}  // namespace game
