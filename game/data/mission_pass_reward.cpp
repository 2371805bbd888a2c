#include "game/data/mission_pass_reward.h"

namespace game {

std::string MissionPassRewardView::GetFormatTimeReward(int minutes) {
    if (minutes <= 0) return "";
    const int days = minutes / 1440, hours = minutes / 60 % 24, mins = minutes % 60;
    std::string out;
    if (days) out += std::to_string(days) + "d";
    if (hours) out += std::to_string(hours) + "h";
    if (mins) out += std::to_string(mins) + "m";
    return out;
}

}  // namespace game
