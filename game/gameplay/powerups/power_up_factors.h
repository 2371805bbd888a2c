#pragma once
// What one active power-up does to the hole, and the key it is registered under. The hole multiplies the factors of
// every active power-up and adds their speed additions.
#include <compare>

#include "game/data/booster_type.h"
#include "game/gameplay/props/prop_type.h"

namespace game {

// What a power-up's key counts: a booster the player used, or a power-up prop eaten in the level.
enum class PowerUpKind { Booster, PropType };

// Key of one active power-up's factors; a booster and a prop with the same number stay apart.
struct PowerUpKey {
    PowerUpKind kind = PowerUpKind::Booster;
    int value = 0;
    PowerUpKey(BoosterType t) : kind(PowerUpKind::Booster), value(static_cast<int>(t)) {}
    PowerUpKey(PropType t) : kind(PowerUpKind::PropType), value(static_cast<int>(t)) {}
    auto operator<=>(const PowerUpKey&) const = default;
};

// One power-up's factors; the defaults change nothing.
struct PowerUpFactors {
    float rangeFactor = 1;    // multiplies the hole's radius
    float detectFactor = 1;   // multiplies the squared radius that pulls props in
    float cameraFactor = 1;   // multiplies the follow camera's offset
    float speedAddition = 0;  // added to the hole's speed
};

}  // namespace game
