#pragma once
// Reports the store views of the two offers that announce their popups (deal and pick): while active, each shown
// popup sends one "iap_show" with source "manual" and bundle "zantor" or "magical".
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class TrackingSubscriber : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::EventToken tokens_[4] = {};
};

}  // namespace game
