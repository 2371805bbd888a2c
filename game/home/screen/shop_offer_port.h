#pragma once
// The home screen's reads of the shop's offers, answered by the shop's own classes (piggy bank, starter and special
// offers, team offer). Installed by `RegisterHomeScreens`; the offer plug-ins keep the default "nothing to show".
#include "game/home/screen/home_offer_port.h"

namespace game {

class ShopOfferPort : public HomeOfferPort {
  public:
    bool PiggyIsFull() override;
    int PiggyProgress() override;
    bool PiggyCanBuyIfWinMin(bool win) override;
    bool PiggyCanBuyIfWinMax(bool win) override;
    void PlayCoinsIntoPiggy() override;
    void SetPiggyShowWithoutAnim(bool v) override;
    void IncreasePiggyAutoShowCount() override;
    bool CanShowSpecialBeginner() override;
    bool CanShowSpecialOffer() override;
    bool StarterIsInTime() override;
    void StartStarterTimer() override;
    std::string StarterCountdown() override;
    int LevelShowTeamOffer() override;
    bool HasTeamOffer() override;
    bool TeamOfferRuns() override;
    void DelayStartTeamOffer() override;
};

}  // namespace game
