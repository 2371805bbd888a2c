#pragma once
// `PiggyBannerController`: the piggy-bank banner inside the time-up and out-of-box popups. It shows while the
// remote flag "PiggyBanner" is on and the bank can be bought; its buy buttons ask the store for "Piggy Bank",
// whose grant pays the bank out and empties it (PiggyBankController). The confirmation then only runs the banner's
// slide-out, which starts the fly-in of the paid coins.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Text;
class RectTransform;
}  // namespace engine

namespace game {

class PiggyBannerController : public engine::Component {
  public:
    engine::Ref<engine::Image> progressImage;
    engine::Ref<engine::Text> minBoughtTMP;
    engine::Ref<engine::Text> maxBoughtTMP;
    engine::Ref<engine::Text> statusText;

    // Shows the banner when it may show; answers whether it shows.
    bool TryToShow();
    void Show();
    void Hide();
    // The slide-out after the confirmation: the bar empties, the banner leaves, the coins fly in.
    void Anim();
    void OnTimeUpBoughtPiggyBank();
    void OnObstacleBoughtPiggyBank();

  private:
    void Buy(const char* source);
    int paidCoins_ = 0;
};

}  // namespace game
