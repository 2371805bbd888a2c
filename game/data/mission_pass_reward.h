#pragma once
// Reward lines of the mission pass, and the duration text of its timed rewards.
#include <string>

namespace MissionPass {

struct RewardType {
    RewardType() = default;
    RewardType(std::string name, std::string abbreviation)
        : RewardName(std::move(name)), AbbreviationName(std::move(abbreviation)) {}
    std::string RewardName;
    std::string AbbreviationName;
};

struct RewardData {
    RewardData() = default;
    RewardData(MissionPass::RewardType type, int quantity) : RewardType(std::move(type)), Quantity(quantity) {}
    MissionPass::RewardType RewardType;
    int Quantity = 0;
};

}  // namespace MissionPass

namespace game {

class MissionPassRewardView {
  public:
    // Whole days, hours and minutes of `minutes`, each written only when not zero: 90 -> "1h30m", 1500 -> "1d1h".
    static std::string GetFormatTimeReward(int minutes);
};

}  // namespace game
