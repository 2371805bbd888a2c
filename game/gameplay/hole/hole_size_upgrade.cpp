/*
 * Maps stage indices to progress-bar sizes; Initialise must run before lookups and again after the
 * list changes, since GetProgressBarSize reads only the map.
 */
#include "game/gameplay/hole/hole_size_upgrade.h"

namespace game {

void HoleSizeUpgrade::Initialise() {
    progressBarSizeDictionary.clear();
    for (size_t i = 0; i < progressBarScaleValue.size(); ++i)
        progressBarSizeDictionary[static_cast<int>(i)] = progressBarScaleValue[i];
}

float HoleSizeUpgrade::GetProgressBarSize(int holeSize) const {
    auto it = progressBarSizeDictionary.find(holeSize);
    return it == progressBarSizeDictionary.end() ? 1.0f : it->second;
}

}  // namespace game
