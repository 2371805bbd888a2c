#pragma once
// `SpecialOfferController`: the timing and conditions of the single-pack offers. The special offer runs a 48-hour
// cycle stamped under "special" on the device's UTC clock; each new cycle counts "refreshTime" up and tells the shop
// to rebuild its order. The starter pack is offered from display level 24 until bought.
#include "engine/core/event.h"
#include "engine/time/time_span.h"
#include "game/core/singletons/singleton_mono.h"

namespace game {

class SpecialOfferController : public Korvane::SingletonMono<SpecialOfferController> {
  public:
    static constexpr const char* keyEvent = "special";
    static constexpr const char* refreshTime = "refreshTime";
    static constexpr int totoalWaitingHour = 48;
    static constexpr int kStarterLevel = 24;

    bool isEnable = false;
    engine::TimeSpan timeToNextSpecialOffer;

    // Raised when the offers changed (the shop content rebuilds its order).
    static engine::Event<>& OnUpdateSpecialOffer();

    void Awake() override;
    // Starts a new cycle when 48 hours passed since the stamp or it was never stamped.
    void Init();
    void ResetSpecialOffer();
    void _Update();

    // Starter not bought and display level at least 24.
    static bool CanShowSpecialBeginner();
    // Display level at least 24 and the starter never shown.
    static bool MustShowSpecialBeginner();
    // Both always false: the special-offer button and the double-pack banner never show; the special popup shows
    // its second form.
    static bool CanShowSpecialOffer() { return false; }
    static bool ShouldShowDouble() { return false; }
    static void UpdateSpecialOffer() { OnUpdateSpecialOffer().Raise(); }
    // Stored cycle count (−1 before the first).
    static int RefreshTime();
};

}  // namespace game
