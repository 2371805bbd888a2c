#pragma once
// `GroundOpening`: what the player sees of the hole cut into the ground: the ground's tiles are not drawn inside it
// (a cut mask at ground level), a dark wall runs down from its edge to a black floor, and a thin rim marks its edge,
// so a prop tipping over the edge is seen falling in. It sits on the hole and follows the hole's effective radius,
// as the ground mesh's opening does.
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/scene/material.h"

namespace game {

class GroundOpening : public engine::Component {
  public:
    // How far the wall reaches down (the eating volume lies above its floor).
    static constexpr float kDepth = 9.0f;
    // Marks a material as one the opening hides (the ground tiles'): "_CutRole" 2 (see engine/scene/material.h).
    static void MakeCuttable(engine::Material& m) { m.SetFloat("_CutRole", 2); }

    // Builds the mask, wall, floor and rim under this object.
    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Ref<engine::Transform> flat_;  // mask, rim and floor: scaled by the diameter in x and z
    engine::Ref<engine::Transform> wall_;
    float shownRadius_ = -1;
};

}  // namespace game
