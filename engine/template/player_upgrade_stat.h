#pragma once
// Configuration the upgrades controller hands to the player: one gravity strength per hole stage.
#include <vector>

namespace engine {

struct PlayerUpgradeStat {
    // Gravity strength (m/s^2, positive down) per stage index.
    std::vector<float> Gravity;
    // Gravity of a stage; the last value past the end, 9.81 for an empty table.
    float GravityAt(int stage) const {
        if (Gravity.empty()) return 9.81f;
        if (stage < 0) stage = 0;
        if (stage >= static_cast<int>(Gravity.size())) stage = static_cast<int>(Gravity.size()) - 1;
        return Gravity[stage];
    }
};

}  // namespace engine
