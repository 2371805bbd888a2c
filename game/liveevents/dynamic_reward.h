#pragma once
// Reward types of the live events: the reward-type table with each type's icon and amount prefix, the icon rule of a
// line, and hand-placed positions by number of rewards. The line itself is `DynamicReward::RewardData`.
//
// Rules:
// - A line's icon: the item's own icon when a live event owns it, else by `CustomName` in double form, else by name.
// - Names match exactly; the first table entry wins.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "engine/math/vector.h"
#include "engine/ui/sprite.h"
#include "game/data/dynamic_reward.h"

namespace engine {
class Graphic;
class Image;
class Text;
class RectTransform;
}  // namespace engine

namespace game {

using DynamicReward::RewardData;

struct GameEventDynamicReward {
    std::string RewardName;
    engine::SpritePtr Sprite;
    std::string RewardPrefix = "+";
};

// The table of reward types the screens can show; its order is the claim-all screen's order.
struct GameEventRewardTypeList {
    std::vector<GameEventDynamicReward> DynamicRewards;

    engine::SpritePtr GetSpriteByName(const std::string& rewardName) const;
    engine::SpritePtr GetSpriteBySpriteName(const std::string& spriteName) const;
    std::string GetRewardPrefixByName(const std::string& rewardName) const;
    bool IsValidReward(const std::string& rewardName) const;
    // Name -> icon over all entries; of names listed twice the first entry's icon.
    std::map<std::string, engine::SpritePtr> GetRewardTypes() const;
    const GameEventDynamicReward* GetRewardByName(const std::string& rewardName) const;
    const GameEventDynamicReward* GetRewardBySpriteName(const std::string& spriteName) const;

    // The table asset: {"DynamicRewards": [{"RewardName", "Sprite" (a "uicommon" sprite name), "RewardPrefix"}]};
    // empty (and logged) when missing or malformed.
    static GameEventRewardTypeList Load(const std::string& path);
};

struct GameEventClaimingRewardCase {
    std::vector<engine::Vector2> Positions;
};

// Hand-placed positions: case k-1 holds the points for k rewards.
struct GameEventClaimingRewardPosition {
    bool IsEnable = false;
    std::vector<GameEventClaimingRewardCase> Cases;
    // The points for `count` rewards (the last case beyond the list); empty when off or count < 1.
    std::vector<engine::Vector2> GetCases(int count) const;
};

namespace Utitlities {
void SetAlpha(engine::Graphic* graphic, float alpha);
}

// The icon of a line by the shared rule.
engine::SpritePtr RewardIcon(const RewardData& line, const GameEventRewardTypeList& table);

}  // namespace game
