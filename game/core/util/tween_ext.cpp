/*
 * Builds position tweens for a transform, mostly by computing a few waypoints and passing them to
 * a Catmull-Rom path. The 3D jumps read the current world position once, at the call, and share
 * Path3D; the 2D jump takes its start from the caller instead. The curve runs through the
 * waypoints, so a mid point is a place the object really passes.
 */
#include "game/core/util/tween_ext.h"

#include "engine/tween/transform_tweens.h"

namespace game {

using engine::PathMode;
using engine::PathType;
using engine::Vector3;

namespace {
engine::Tween Path3D(engine::Transform* t, std::vector<Vector3> points, float duration) {
    return engine::DOPath(t, std::move(points), duration, PathType::CatmullRom, PathMode::Full3D, 10);
}
}  // namespace

engine::Tween TweenExt::DOJump3D(engine::Transform* placement, Vector3 target, float jumpPower, float duration) {
    const Vector3 p = placement->position();
    Vector3 mid = (p + target) / 2;
    // The height counts from the middle of the two ends, not from the higher one: from y 0 to y 10
    // with jumpPower 2 the mid point is at 7. jumpPower comes before duration, and swapping the
    // two floats still compiles.
    mid.y += jumpPower;
    return Path3D(placement, {p, mid, target}, duration);
}

engine::Tween TweenExt::DOJump3D(engine::Transform* placement, Vector3 target, float duration, Vector3 midPointOffset) {
    const Vector3 p = placement->position();
    return Path3D(placement, {p, (p + target) / 2 + midPointOffset, target}, duration);
}

engine::Tween TweenExt::DOJump2D(engine::Transform* placement, Vector3 from, Vector3 target, float duration,
                                 Vector3 offset) {
    // The path begins at from, wherever the placement stands at that moment.
    std::vector<Vector3> points{{from.x, from.y, 0},
                                {(from.x + target.x) / 2 + offset.x, (from.y + target.y) / 2 + offset.y, offset.z},
                                {target.x, target.y, 0}};
    return engine::DOPath(placement, std::move(points), duration, PathType::CatmullRom, PathMode::Ignore, 10);
}

engine::Tween TweenExt::DOJump3D(engine::Transform* placement, Vector3 target, float duration, Vector3 offset1,
                                 Vector3 offset2) {
    const Vector3 p = placement->position();
    const Vector3 d = target - p;
    // For a way of 9 units the inner points lie at 3 and 6 before their offsets are added.
    return Path3D(placement, {p, p + d / 3 + offset1, p + d * (2.0f / 3.0f) + offset2, target}, duration);
}

engine::Tween TweenExt::DOMoveByY(engine::Transform* placement, float y, float duration) {
    // The end height is fixed here. A second call with y 2 while the object is passing height 1
    // aims at 3.
    return engine::DOMoveY(placement, placement->position().y + y, duration, false);
}

}  // namespace game
