#pragma once
// Carried by every view and popup: gathers the UI particle effects under its object when it wakes and switches them
// off, so a hidden screen spends nothing on them; the popup base switches them on while the popup is shown.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class UIParticleSystem;
}

namespace game {

class UIParticleOptimizer : public engine::Component {
  public:
    // Activates or deactivates every gathered effect's object; an effect destroyed meanwhile is skipped.
    void EnableUIParticles(bool enable);
    // The gathered effects (tests).
    size_t particleCount() const { return particles_.size(); }

    void Awake() override;

  private:
    std::vector<engine::Ref<engine::UIParticleSystem>> particles_;
};

}  // namespace game
