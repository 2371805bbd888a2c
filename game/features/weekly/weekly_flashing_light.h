#pragma once
#include "game/features/weekly/weekly_home_component_fwd.h"

namespace WeeklyChallenge {

// Blinks the image on its object for ever: three phases of quick, slow and very quick fades, each repeated a random
// 3 to 6 times.
class FlashingLight : public engine::Cloneable<FlashingLight> {
  public:
    static constexpr float kPhaseSeconds[3] = {0.5f, 1, 0.2f};
    int Phase() const { return _phase; }

    void Start() override;
    void OnDestroy() override;

  private:
    void RunPhase(int phase);
    engine::Ref<engine::Image> _image;
    int _phase = 0;
};

}  // namespace WeeklyChallenge
