#pragma once
// Surface properties of a collider: friction and bounciness, shared between colliders by pointer.
//
// Two touching surfaces combine their values by the stronger combine mode of the two
// (Average < Minimum < Multiply < Maximum). A collider without a material uses friction 0.6 and bounciness 0.
// Only the dynamic friction reaches the solver (the static friction is kept for callers that read it).
#include <memory>
#include <string>

namespace engine {

enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicMaterial {
    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

using PhysicMaterialPtr = std::shared_ptr<PhysicMaterial>;

}  // namespace engine
