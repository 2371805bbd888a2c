#pragma once
// What the shop asks of the modules above it (start-up fills these). Unfilled, none of them runs: no home view to
// refresh, no plug-in deal on offer, no weekly challenge, no team.
#include <functional>
#include <optional>
#include <string>

#include "engine/time/time_span.h"
#include "game/core/ports/port.h"

namespace game {

// The home view's parts the shop's purchases refresh.
class ShopHomePort : public Port<ShopHomePort> {
  public:
    virtual void UpdateSpecialOffer() {}
    virtual void UpdatePiggyBankUI() {}
    virtual void StopPiggyBankAnim() {}
    // How many times the home was entered in this run (0 without a home view).
    virtual int EnterHomeCount() { return 0; }
};

// The offer plug-ins' deals (0 Zantor, 1 Glimmet, as `EventDealOfferController::OfferName`).
class ShopDealsPort : public Port<ShopDealsPort> {
  public:
    virtual bool HasDeal(int offer) {
        (void)offer;
        return false;
    }
    virtual engine::TimeSpan RemainingTime(int offer) {
        (void)offer;
        return engine::TimeSpan::Zero();
    }
};

// The weekly challenge, for its shop entry.
class ShopWeeklyPort : public Port<ShopWeeklyPort> {
  public:
    virtual bool IsInWeeklyChallenge() { return false; }
    virtual std::optional<engine::TimeSpan> TimeLeft() { return std::nullopt; }
};

// The player's team, for the team offer.
class ShopTeamPort : public Port<ShopTeamPort> {
  public:
    // The teams subsystem knows the player's team.
    virtual bool HasTeamInfo() { return false; }
    virtual std::string TeamBadgeId() { return {}; }
    // Tells the team of a bought team-offer bundle (the store's transaction id: the back end pays for it once);
    // `done` (may be empty) hears whether the back end posted it.
    virtual void SendTeamOfferMessage(const std::string& bundleName, const std::string& transactionId,
                                      std::function<void(bool)> done) {
        (void)bundleName;
        (void)transactionId;
        if (done) done(false);
    }
};

}  // namespace game
