#pragma once
// The coin counter as the screens framework and the reward fly-ins see it: the top bar's counter (the home's
// `CoinDisplayController`) implements it, so the bars and fly-ins drive it without reaching up to the home.
#include <functional>

#include "engine/core/component.h"

namespace game {

class CoinCounter : public engine::Component {
  public:
    // Re-reads the saved coin total.
    virtual void UpdateCoinQuantity() = 0;
    virtual void SetCoinQuantity(int amount) = 0;
    virtual void AnimChangeCoinNumber(int amount, float duration, std::function<void()> callback) = 0;
    virtual void AnimIncreaseCoinWithEfx(int amount, std::function<void()> callback) = 0;
    virtual bool IsAnimating() const = 0;
};

}  // namespace game
