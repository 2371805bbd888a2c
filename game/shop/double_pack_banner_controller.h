#pragma once
// `DoublePackBannerController`: the double-pack banners of the win popup, one per special-offer form ("Double
// Pack", coins; "Double Pack 2", boosters). A banner shows only while the remote flag "DoubleBanner" is on, the
// special offer may show and an interstitial has been shown before; the special offer never shows in this game, so
// the banners stay hidden. A banner's buy button asks the store for its pack; the pack is granted by the store's
// paid answer (the shop's grants), and the confirmation then only runs the banner's slide-out. The win popup places
// it with `CheckShowIn` (built from "Layouts/DoublePackBanner" on first use).
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class GamePopup;

class DoublePackBannerController : public engine::Component {
  public:
    static constexpr const char* kObjectName = "DoublePackBanner";
    static constexpr const char* kLayout = "Layouts/DoublePackBanner";
    static constexpr int kFormOneCoins = 2000;

    engine::Ref<engine::RectTransform> doublePackBanner;   // form 1
    engine::Ref<engine::RectTransform> doublePack2Banner;  // form 2
    engine::Ref<engine::Text> statusText;

    // The banner of `popup` (placed on first use) shown when it may; answers whether one shows.
    static bool CheckShowIn(GamePopup* popup);

    void Awake() override;
    void OnDisable() override;
    bool TryToShow();
    void Show();
    void Hide();
    // The slide-out after a grant; form 1 then flies its coins in.
    void Anim();
    // When either banner is active, the other one becomes the active banner.
    void SwitchBanner();
    // Moves both banners up by `distance`.
    void AdjustHeight(float distance);
    // The two banners' buy buttons.
    void OnComplimentBoughtDoublePack();
    void OnComplimentBoughtSpecialNoAds();
    engine::RectTransform* ActiveBanner() const { return banner_.get(); }

  private:
    void Buy(const char* productKey);
    void EndAnim();
    engine::Ref<engine::RectTransform> banner_;
    bool animating_ = false;
    bool flyCoins_ = false;
    engine::Sequence sequence_;
};

}  // namespace game
