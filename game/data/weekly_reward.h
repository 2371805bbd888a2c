#pragma once
// A weekly-challenge reward: a reward type name and a quantity.
#include <string>

struct WeeklyReward {
    std::string rewardType;
    int quantity = 0;
};
