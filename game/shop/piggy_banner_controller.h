#pragma once
// `PiggyBannerController`: the piggy-bank banner inside the time-up and out-of-box popups. It shows while the
// remote flag "PiggyBanner" is on and the bank can be bought; its buy button asks the store for "Piggy Bank",
// whose grant pays the bank out and empties it (PiggyBankController). The confirmation then only runs the banner's
// slide-out (the bar empties, the banner steps right and leaves to the left), which starts the fly-in of the paid
// coins. The popups place it with `CheckShowIn` (built from "Layouts/PiggyBanner" on first use).
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Text;
class RectTransform;
}  // namespace engine

namespace game {

class GamePopup;

class PiggyBannerController : public engine::Component {
  public:
    static constexpr const char* kObjectName = "PiggyBanner";
    static constexpr const char* kLayout = "Layouts/PiggyBanner";

    engine::Ref<engine::Image> progressImage;
    engine::Ref<engine::Text> minBoughtTMP;
    engine::Ref<engine::Text> maxBoughtTMP;
    engine::Ref<engine::Text> statusText;
    // Purchase source of the popup it sits in: "time_up" or "obstacle".
    std::string source = "time_up";

    // The banner of `popup` (placed on first use) shown when it may; when it shows, the purchase source and the
    // pack's impression are recorded. Answers whether it shows.
    static bool CheckShowIn(GamePopup* popup, const std::string& source);
    // The banner of `popup`, or null when none was placed.
    static PiggyBannerController* Of(GamePopup* popup);

    void Awake() override;
    void OnDisable() override;
    // Shows the banner when it may show; answers whether it shows.
    bool TryToShow();
    void Show();
    void Hide();
    // The slide-out after the confirmation: the bar empties, the banner leaves, the coins fly in.
    void Anim();
    void OnTimeUpBoughtPiggyBank();
    void OnObstacleBoughtPiggyBank();
    // The banner's buy button (the handler of its popup's source).
    void OnBuyClicked();
    bool IsAnimating() const { return animating_; }

  private:
    void Buy(const char* source);
    void EndAnim();
    int paidCoins_ = 0;
    float restX_ = 0;
    bool animating_ = false;
    engine::Sequence sequence_;
};

}  // namespace game
