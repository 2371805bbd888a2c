#pragma once
// Two developer checks a scene can carry: `Test` casts rays from the downward-facing vertices of a prop's mesh to
// see whether another prop sits below it; `tets` shows the downloadable cup "BabyCup", downloading it first when
// it is not held. Each only logs what it finds.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {
class Transform;
}

namespace game {

class LayoutContext;

class Test : public engine::Component {
  public:
    float rayLength = 5;
    int layerMask = 0;  // 0: the "Prop" layer
    engine::Ref<engine::Transform> target;
    float limitAngle = 20;

    void OnEnable() override;
    // True when a ray from a downward-facing vertex of the target hits an object of another name.
    bool AnyNearBy();
    static bool IsDirectionDownward(engine::Vector3 direction, float minAngle);
};

class tets : public engine::Component {
  public:
    static constexpr const char* kCup = "BabyCup";
    void Start() override;
};

}  // namespace game
