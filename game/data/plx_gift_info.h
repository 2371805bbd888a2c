#pragma once
// One reward item of the social layer (mail, team events, seasonal leaderboards).
#include <string>

struct PlxGiftInfo {
    std::string nameGift;
    int countGift = 0;
};
