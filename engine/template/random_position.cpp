/*
 * Draws x, then z, then the yaw from the shared random source; reordering the draws would change
 * the placements that a given random sequence produces.
 */
#include "engine/template/random_position.h"

#include "engine/core/random.h"

namespace engine {

Vector3 RandomPosition::InBounds(const Bounds& bounds, Quaternion& rotation) {
    Vector3 lo = bounds.min(), hi = bounds.max();
    float x = Random::Range(lo.x, hi.x);
    float z = Random::Range(lo.z, hi.z);
    rotation = Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0);
    return {x, kHeight, z};
}

}  // namespace engine
