#pragma once
// A seasonal-leaderboard chest's tap: the game's tooltip shows the chest's rewards.
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "game/social/profile/seasonal_leaderboard_rows.h"

namespace game {

class ToolTipChestSeasonalLbHelper : public engine::Cloneable<ToolTipChestSeasonalLbHelper> {
  public:
    engine::Ref<Plexa::SeasonalTopPLayer> seasonalTopPlayer;
    engine::Ref<Plexa::ItemSeasonalLeaderboard> seasonalItemPlayer;
    engine::Ref<engine::Transform> anchor;
    void OnClickChest();
};

}  // namespace game
