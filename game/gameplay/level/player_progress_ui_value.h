#pragma once
// One look of the hole's energy bar: the fill texture, the arrow sprite and the bar's colours.
#include <string>

#include "engine/math/color.h"

namespace game {

struct PlayerProgressUIValue {
    std::string ProgressBarInnerT2D;  // sprite whose texture fills the bar
    std::string ArrowT2D;             // sprite of the steering arrow
    engine::Color BgColor;            // bar background
    engine::Color BorderColor;        // bar border
};

}  // namespace game
