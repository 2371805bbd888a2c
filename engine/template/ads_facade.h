#pragma once
// The template's ads facade, banner side: banner requests gated by a list of conditions, the forced-ads flag, and a
// driver that the program binds to the ad mediation.
//
// Contract:
// - `ShowBanner` shows the banner only while banners are enabled and every registered condition answers true;
//   otherwise it hides it. `HideBanner` always hides it. The driver (when bound) hears every change.
// - Forced ads are on until switched off (ad removal bought, or a developer switch).
// - Everything is cleared by `Engine::Reset`.
#include <functional>

namespace engine {

class AdsFacade {
  public:
    // Adds a condition that must hold for the banner to show.
    static void AddBannerCondition(std::function<bool()> condition);
    static void ShowBanner();
    static void HideBanner();
    static bool IsBannerShown();
    // Banners on or off for the run (off hides a shown banner).
    static void SetEnableBannerAds(bool enable);
    static bool IsForcedAdsEnabled();
    static void SetForcedAdsEnabled(bool enabled);
    // Called with true when the banner should be on screen and false when it should go (the program binds the
    // mediation's display and hide here).
    static void SetBannerDriver(std::function<void(bool)> driver);
};

}  // namespace engine
