#pragma once
// The timer ladder: seconds per stage.
#include "game/gameplay/powerups/upgrade.h"

namespace game {

// One timer stage.
struct TimerUpgradeStage : engine::UpgradeStageBase {
    int seconds = 0;
    float Seconds() const { return static_cast<float>(seconds); }
};

class TimerUpgrade : public Upgrade<TimerUpgradeStage> {
  public:
    TimerUpgrade() { upgradeType = engine::UpgradeType::Timer; }
};

}  // namespace game
