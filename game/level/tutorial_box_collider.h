#pragma once
// `TutorialBoxCollider`: the first level's start area, four walls on the wall layer that the hole's steering keeps
// out of (as it does the level's own edges) while the guided steps run. Created at the world origin when the goal
// cards have come in, removed with the first goal card.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace engine {
class Transform;
}

namespace game {

class TutorialBoxCollider : public engine::Component {
  public:
    // The start area in world units around the origin: the spawn point and the first level's goal props.
    static constexpr float kMinX = -5, kMaxX = 5, kMinZ = -3.5f, kMaxZ = 11.5f;

    engine::Ref<engine::BoxCollider> wallTop, wallBottom, wallLeft, wallRight;

    // The four walls under `parent`, at the world origin with no rotation.
    static TutorialBoxCollider* Create(engine::Transform* parent);
};

}  // namespace game
