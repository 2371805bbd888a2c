#pragma once
// Gives the reward fly-in its sounds and light impacts: subscribed to the fly-in's four events from its first frame
// until it is destroyed.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class AudioAndVibrateSubscriber : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;

    // "Booster_Appear" at 0.7.
    void PlayOnBoosterAppearEffect();
    // A light impact and "Hit_Button_Play" at 0.45.
    void PlayOnBoosterHitTargetEffect();
    // "Heart_Appear" at 0.7.
    void PlayOnHeartAppearEffect();
    // A light impact and "ZVNX_CollectCoin_3" at 1.
    void PlayOnHeartHitTargetEffect();

  private:
    bool subscribed_ = false;
};

}  // namespace game
