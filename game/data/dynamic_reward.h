#pragma once
// One live-event reward line.
#include <string>

namespace DynamicReward {

struct RewardData {
    std::string RewardName;
    int Quantity = 0;
};

}  // namespace DynamicReward
