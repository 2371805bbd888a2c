#pragma once
// `InverseTransformHelper`: a rectangle's world position in another transform's local space, as the avatar's
// shadow and the map's scroll follow measure heights.
#include "engine/math/vector.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace PersonalWinStreak {

struct InverseTransformHelper {
    // `target`'s world position in `parent`'s local space; the origin for a missing target or parent.
    static engine::Vector3 InverseTransform(const engine::Transform* parent, const engine::RectTransform* target);
};

}  // namespace PersonalWinStreak
