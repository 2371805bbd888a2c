#pragma once
// What the home screen reads of the shop's offers (piggy bank, starter and special offers, team offer, double pack,
// the offer plug-ins) for its buttons and auto-show steps. The shop installs its port; the default shows nothing.
#include "game/home/screen/home_port.h"

namespace game {

class HomeOfferPort : public HomePort<HomeOfferPort> {
  public:
    // Piggy bank.
    virtual bool PiggyIsFull() { return false; }
    virtual int PiggyProgress() { return 0; }
    virtual bool PiggyCanBuyIfWinMin(bool /*win*/) { return false; }
    virtual bool PiggyCanBuyIfWinMax(bool /*win*/) { return false; }
    virtual void PlayCoinsIntoPiggy() {}
    virtual void SetPiggyShowWithoutAnim(bool /*v*/) {}
    virtual void IncreasePiggyAutoShowCount() {}
    // Starter and special offers.
    virtual bool CanShowSpecialBeginner() { return false; }
    virtual bool CanShowSpecialOffer() { return false; }
    virtual bool StarterIsInTime() { return false; }
    virtual void StartStarterTimer() {}
    // Team offer.
    virtual int LevelShowTeamOffer() { return 25; }
    virtual bool HasTeamOffer() { return false; }
    virtual void DelayStartTeamOffer() {}
    // Offer plug-ins.
    virtual void InitPlugins() {}
    virtual bool FerrowAbleToShowAutoPopup() { return false; }
    virtual void FerrowCheckAutoShow() { ferrowShowing = false; }
    bool ferrowShowing = false;  // FerrowSyncToMain.IsShowingFerrow
};

}  // namespace game
