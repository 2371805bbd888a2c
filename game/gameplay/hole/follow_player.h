#pragma once
// Keeps its object above a target on the ground plane: the target's x and z plus fixed offsets, its own height.
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace game {

class FollowPlayer : public engine::Cloneable<FollowPlayer> {
  public:
    engine::Ref<engine::Transform> target;  // what it follows
    float offsetx = 0;                      // added to the target's x
    float offsetz = 0;                      // added to the target's z

    void Update() override;
};

}  // namespace game
