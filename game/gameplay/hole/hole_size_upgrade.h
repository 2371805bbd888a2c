#pragma once
// The hole's size ladder: per stage the radius, top speed, camera distance factor and price; how the radius tweens
// to a new stage; and a progress-bar size per stage index.
#include <map>
#include <vector>

#include "engine/tween/ease.h"
#include "game/gameplay/powerups/upgrade.h"

namespace game {

// One size stage of the hole.
struct HoleSizeUpgradeStage : engine::UpgradeStageBase {
    float holeRadius = 0;
    float maxSpeed = 0;
    float cameraOffsetMultiplier = 1;

    float HoleRadius() const { return holeRadius; }
    float MaxSpeed() const { return maxSpeed; }
    float CameraOffsetMultiplier() const { return cameraOffsetMultiplier; }
};

class HoleSizeUpgrade : public Upgrade<HoleSizeUpgradeStage> {
  public:
    HoleSizeUpgrade() { upgradeType = engine::UpgradeType::HoleSize; }

    float transitionDuration = 0.5f;
    engine::Ease transitionEase = engine::Ease::OutBack;
    std::vector<float> progressBarScaleValue;
    std::map<int, float> progressBarSizeDictionary;

    // Builds `progressBarSizeDictionary` from `progressBarScaleValue`.
    void Initialise() override;
    // The progress-bar size of a stage index; 1 when the index has none.
    float GetProgressBarSize(int holeSize) const;
    float TransitionDuration() const { return transitionDuration; }
    engine::Ease TransitionEase() const { return transitionEase; }
};

}  // namespace game
