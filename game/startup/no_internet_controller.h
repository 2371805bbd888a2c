#pragma once
// `NoInternetController`: fades a "no internet" banner in at the top of the screen when the device has no network
// (checked 3 s after start and then every 30 s, while the remote flag "HandleNoInternet" is on), answers whether
// the device is online and whether it is a tablet, and keeps the remove-ads suggestion's counter and time stamp.
//
// Contract:
// - `ShowTop`: the banner shows from alpha 0, fades to 1 over 0.3 s and back to 0 over 0.3 s after 5 s.
// - `IsTablet`: false when the longer screen side is below 800 px, else true when the diagonal
//   (width / dpi, height / dpi) is at least 6.5 inches.
// - Remove-ads suggestion: "ShowStateRemoveAdsCount" (int) and the stamp "ShowStateRemoveAds"; it may show again
//   when the count is 0 or at least 15 minutes after the stamp.
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/singletons/singleton_mono.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class NoInternetController : public Korvane::SingletonMono<NoInternetController> {
  public:
    static constexpr float kFirstCheck = 3;
    static constexpr float kCheckEvery = 30;
    static constexpr float kFade = 0.3f;
    static constexpr float kShownFor = 5;
    static constexpr int kRemoveAdsWaitMinutes = 15;

    // The banner.
    engine::Ref<engine::CanvasGroup> Top;
    int bannerCount = 0;
    bool isIphone = true;

    static bool HasInternet();
    static bool IsTablet();
    void CheckAndShowTop();
    void ShowTop();
    void HideTop();

    static void OnShowStateRemoveAds();
    static void IncreaseShowStateRemoveAdsCount();
    static int GetTodayShowStateRemoveAdsCount();
    static void ResetShowStateRemoveAds();
    static bool CanShowStateNoAds();

    void Start() override;

  private:
    engine::Routine C_CheckLoop();
};

}  // namespace game
