#pragma once
// Rows of the seasonal leaderboard; what the chest tooltip reads of them: the chest's rewards and rectangle.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"
#include "game/data/plx_gift_info.h"

namespace Plexa {

// An ordinary row.
class ItemSeasonalLeaderboard : public engine::Cloneable<ItemSeasonalLeaderboard> {
  public:
    std::vector<PlxGiftInfo> gifts;
    engine::Ref<engine::RectTransform> RectChest;
};

// A top-three row.
class SeasonalTopPLayer : public engine::Cloneable<SeasonalTopPLayer> {
  public:
    std::vector<PlxGiftInfo> gifts;
    engine::Ref<engine::RectTransform> RectChest;
};

}  // namespace Plexa
