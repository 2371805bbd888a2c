#pragma once
// The income ladder: extra income per stage.
#include "game/gameplay/powerups/upgrade.h"

namespace game {

// One income stage.
struct IncomeUpgradeStage : engine::UpgradeStageBase {
    int additionalIncome = 0;
    int AdditionalIncome() const { return additionalIncome; }
};

class IncomeUpgrade : public Upgrade<IncomeUpgradeStage> {
  public:
    IncomeUpgrade() { upgradeType = engine::UpgradeType::Income; }
};

}  // namespace game
