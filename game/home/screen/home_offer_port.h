#pragma once
// What the home screen reads of the shop's offers (piggy bank, starter and special offers, team offer, double pack)
// for its buttons and auto-show steps. The shop installs its port; the default shows nothing.
#include <string>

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
    // The starter offer's countdown text ("47:59:59"; empty once over or when it does not run).
    virtual std::string StarterCountdown() { return ""; }
    // Team offer.
    virtual int LevelShowTeamOffer() { return 25; }
    virtual bool HasTeamOffer() { return false; }
    // The offer is switched on and within its dates (one that does not run is never shown by itself).
    virtual bool TeamOfferRuns() { return false; }
    virtual void DelayStartTeamOffer() {}
};

// What the home screen asks of the offer plug-ins (the deal, pick and chain offers): the offers module installs its
// adapter; the default has nothing to show.
class OfferPluginHomePort : public HomePort<OfferPluginHomePort> {
  public:
    // Initialises the three plug-ins (a later home entry).
    virtual void InitPlugins() {}
    // The chain offer may auto-show now.
    virtual bool FerrowAbleToShowAutoPopup() { return false; }
    // Shows the chain offer; its flag stays set while the popup shows and is cleared when nothing showed.
    virtual void FerrowCheckAutoShow() { SetFerrowShowing(false); }
    // FerrowSyncToMain.IsShowingFerrow: the queue's busy flag of the chain offer.
    virtual bool FerrowShowing() { return ferrowShowing_; }
    virtual void SetFerrowShowing(bool v) { ferrowShowing_ = v; }

  private:
    bool ferrowShowing_ = false;
};

}  // namespace game
