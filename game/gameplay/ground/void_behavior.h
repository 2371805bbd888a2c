#pragma once
// The dark inside below the hole: a scene object that follows the hole and scales with its effective radius.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/physics/rigidbody.h"

namespace game {

class VoidBehavior : public engine::Component {
  public:
    // The scene's instance, set when it wakes.
    static VoidBehavior* instance();
    engine::Ref<engine::Rigidbody> rb;  // kept for the scene set-up; unused

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Applies the hole's current effective radius.
    void Init();
    // Uniform scale 0.98 x radius.
    void OnRadiusChanged(float radius);

  private:
    engine::EventToken token_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
