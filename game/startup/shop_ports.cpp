// Fills the ports the shop declares: the home view, the offer plug-ins' deals, the weekly challenge, the team.
#include "game/shop/shop_ports.h"

#include <memory>

#include "engine/core/game_object.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/home/state_home.h"
#include "game/offers/offer_plugins.h"
#include "game/shop/event_deal_offer_controller.h"
#include "game/social/teams/social_guild_manager.h"
#include "game/startup/port_wiring.h"

namespace game {

namespace {

using OfferName = EventDealOfferController::OfferName;

// Passes the shop's refresh requests to the home view if there is one. A request made without a
// home view is lost, so it is not replayed when home is built later.
class ShopHome : public ShopHomePort {
  public:
    void UpdateSpecialOffer() override {
        if (StateHome* home = StateHome::instance()) home->UpdateSpecialOffer();
    }
    void UpdatePiggyBankUI() override {
        if (StateHome* home = StateHome::instance()) home->UpdatePiggyBankUI();
    }
    void StopPiggyBankAnim() override {
        if (StateHome* home = StateHome::instance()) home->StopPiggyBankAnim();
    }
    // Zero covers both a missing home view and a count that is really zero.
    int EnterHomeCount() override {
        StateHome* home = StateHome::instance();
        return home ? home->EnterHomeCount : 0;
    }
};

// An offer arrives as the integer value of an OfferName. Zantor and Glimmet are the two values
// handled; any other number has no deal and no time left. A further offer therefore needs a branch
// in both methods.
class ShopDeals : public ShopDealsPort {
  public:
    bool HasDeal(int offer) override {
        if (offer == static_cast<int>(OfferName::Zantor)) return ZantorManager::I()->HasZantor();
        if (offer == static_cast<int>(OfferName::Glimmet)) return GlimmetManager::I()->HasGlimmet();
        return false;
    }
    // Each offer has its own DateTimeManager in its plug-in's namespace, so the two countdowns are
    // independent. The method does not ask HasDeal first; callers that care whether the deal is on
    // must ask that separately.
    engine::TimeSpan RemainingTime(int offer) override {
        if (offer == static_cast<int>(OfferName::Zantor))
            return ZantorPlugin::DateTimeManager::GetEventRemainingTimeSpan();
        if (offer == static_cast<int>(OfferName::Glimmet))
            return GlimmetPlugin::DateTimeManager::GetEventRemainingTimeSpan();
        return engine::TimeSpan::Zero();
    }
};

// Searches for the weekly manager on each call, so a manager placed later is picked up without
// wiring the port again.
class ShopWeekly : public ShopWeeklyPort {
  public:
    bool IsInWeeklyChallenge() override {
        auto* weekly = engine::FindObjectOfType<WeeklyChallenge::WeeklyChallengeManager>();
        return weekly && weekly->IsInWeeklyChallenge();
    }
    // Empty has two sources: there is no manager, or the manager itself reports no time left to
    // show.
    std::optional<engine::TimeSpan> TimeLeft() override {
        auto* weekly = engine::FindObjectOfType<WeeklyChallenge::WeeklyChallengeManager>();
        return weekly ? weekly->GetTimeLeft() : std::nullopt;
    }
};

class ShopTeam : public ShopTeamPort {
  public:
    bool HasTeamInfo() override {
        Plexa::SocialGuildManager* guilds = Plexa::SocialGuildManager::instance();
        return guilds && guilds->GuildInfo();
    }
    // Both the manager and its guild information are checked, since a manager can exist while
    // there is no team. In either case the badge id is an empty string.
    std::string TeamBadgeId() override {
        Plexa::SocialGuildManager* guilds = Plexa::SocialGuildManager::instance();
        return guilds && guilds->GuildInfo() ? guilds->GuildInfo()->badgeId : std::string();
    }
    // The guild manager takes the callback before the transaction id, the reverse of the port's
    // order. Without a manager the callback gets false at once, so the caller is not left waiting
    // for an answer. On that path an empty callback is allowed.
    void SendTeamOfferMessage(const std::string& bundleName, const std::string& transactionId,
                              std::function<void(bool)> done) override {
        if (Plexa::SocialGuildManager* guilds = Plexa::SocialGuildManager::instance())
            guilds->SendTeamOfferMessage(bundleName, std::move(done), transactionId);
        else if (done)
            done(false);
    }
};

}  // namespace

// Hands over one stateless adapter per shop port.
void WireShopPorts() {
    ShopHomePort::Fill(std::make_unique<ShopHome>());
    ShopDealsPort::Fill(std::make_unique<ShopDeals>());
    ShopWeeklyPort::Fill(std::make_unique<ShopWeekly>());
    ShopTeamPort::Fill(std::make_unique<ShopTeam>());
}

}  // namespace game
