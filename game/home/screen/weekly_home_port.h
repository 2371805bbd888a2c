#pragma once
// What the home screen reads of the weekly challenge and asks of it. Until the challenge is placed, nothing shows.
#include <functional>

#include "engine/time/date_time.h"
#include "game/home/screen/home_port.h"

namespace WeeklyChallenge {

class WeeklyHomePort : public game::HomePort<WeeklyHomePort> {
  public:
    // The manager's valid flag (the home button columns sit lower with the challenge).
    virtual bool IsValid() { return false; }
    virtual void TryToUpdate() {}
    virtual void EnterHomeScreen(bool /*isFromHome*/) {}
    virtual void ClearTempObject() {}
    virtual void ClearAll() {}
    virtual void UpdateImmediately() {}
    // A home animation of collected objects is waiting.
    virtual bool CheckIfAnimationPending() { return false; }
    virtual bool IsAnimating() { return false; }
    virtual void CheckAutoShowOrStartAnimation() {}
    virtual bool IsWeeklyChallengeActive(bool /*withInternet*/) { return false; }
    virtual bool IsInWeeklyChallenge() { return false; }
    virtual engine::DateTime GetNextSeasonStartDate() { return {}; }
    // Opens the weekly offer; `open` runs when it shows.
    virtual void OnOpenPopupWeeklyOffer(std::function<void()> /*open*/) { offerOpening = false; }
    virtual void OnClickOnButtonWeeklyOffer() {}
    virtual void AutoShowWeeklyOffer_NewSeason() {}
    // True when it opened its notification popup.
    virtual bool AutoShowPopupNotification() { return false; }
    virtual void HasEnoughNotiData(bool /*fill*/) {}

    // Open flags of the challenge's popups, cleared by those popups.
    bool offerOpening = false;            // StateWeeklyOffer.isOpening
    bool newSeasonOpening = false;        // PopupCollectObjectNewSeason.isOpening
    bool shoppingJourneyOpening = false;  // PopupShoppingJourneyTutorial.isOpening
    bool shoppingJourneyPlayOnHide = false;
};

}  // namespace WeeklyChallenge
