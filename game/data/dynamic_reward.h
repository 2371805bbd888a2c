#pragma once
// One live-event reward line (`RewardData`: reward type name, quantity, double-collect form, custom icon name) and the
// rules every screen shows it by:
// - A line is timed when its name contains "Time" (case-sensitive); its quantity is then minutes, written as
//   days, hours and minutes ("1d1h1m"; zero parts left out; 0 or less is empty).
// The grant (`GameData::IncreaseResources`) reads only the name and the quantity.
#include <string>

namespace DynamicReward {

struct RewardData {
    RewardData() = default;
    RewardData(std::string rewardName, int quantity, bool doubleCollect = false, std::string customName = "")
        : RewardName(std::move(rewardName)),
          Quantity(quantity),
          DoubleCollect(doubleCollect),
          CustomName(std::move(customName)) {}

    std::string RewardName;
    int Quantity = 0;
    bool DoubleCollect = false;
    std::string CustomName;
    // "Name,Quantity, True|False".
    std::string ToString() const {
        return RewardName + "," + std::to_string(Quantity) + ", " + (DoubleCollect ? "True" : "False");
    }
};

// Whether a line's quantity is minutes.
inline bool IsTimedReward(const std::string& rewardName) { return rewardName.find("Time") != std::string::npos; }

// "1d1h1m" from minutes; empty for 0 or less.
inline std::string GetFormatTime(int minutes) {
    if (minutes <= 0) return "";
    const int days = minutes / (24 * 60);
    const int hours = minutes / 60 % 24;
    const int mins = minutes % 60;
    std::string text;
    if (days >= 1) text += std::to_string(days) + "d";
    if (hours >= 1) text += std::to_string(hours) + "h";
    if (mins >= 1) text += std::to_string(mins) + "m";
    return text;
}

}  // namespace DynamicReward
