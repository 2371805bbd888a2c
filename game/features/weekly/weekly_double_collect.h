#pragma once
#include "game/features/weekly/weekly_home_component_fwd.h"

namespace WeeklyChallenge {

// The ribbon that counts down double collection of weekly objects.
class DoubleCollect : public engine::Component {
  public:
    engine::Ref<engine::Text> timeLeft;  // its parent is the timer's container
    engine::Ref<engine::GameObject> backRibbon;

    void ShowTimer();
    void HideTimer();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace WeeklyChallenge
