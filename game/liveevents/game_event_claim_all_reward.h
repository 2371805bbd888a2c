#pragma once
// The live events' claim-all reward screen; what other screens use of it: the reward types with their sprites.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"

namespace game {

// A reward type entry of the live events.
struct GameEventDynamicReward {
    std::string RewardName;
    engine::SpritePtr Sprite;
    std::string RewardPrefix;
};

struct GameEventRewardTypeList {
    std::vector<GameEventDynamicReward> rewards;
    // The sprite of the first reward type named `rewardName`, or none.
    engine::SpritePtr GetSpriteByName(const std::string& rewardName) const {
        for (const auto& r : rewards)
            if (r.RewardName == rewardName) return r.Sprite;
        return nullptr;
    }
};

class GameEventClaimAllReward : public engine::Cloneable<GameEventClaimAllReward> {
  public:
    // The screen in the scene (null when none is placed).
    static GameEventClaimAllReward* Instance();
    GameEventRewardTypeList RewardTypeList;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
