#include "game/shop/state_team_offer.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "game/data/firebase_remote_config_mgr.h"

namespace game {

std::optional<TeamOfferConfig> StateTeamOffer::teamOfferConfig;

namespace {
engine::StaticReset reset{[] { StateTeamOffer::teamOfferConfig.reset(); }};
}

const engine::RecordFields<EventLoopConfig>& EventLoopConfig::Fields() {
    static const engine::RecordFields<EventLoopConfig> f{engine::Field("type", &EventLoopConfig::type),
                                                         engine::Field("value", &EventLoopConfig::value),
                                                         engine::Field("delay", &EventLoopConfig::delay)};
    return f;
}

const engine::RecordFields<TeamOfferConfig>& TeamOfferConfig::Fields() {
    static const engine::RecordFields<TeamOfferConfig> f{
        engine::Field("enable", &TeamOfferConfig::enable),
        engine::Field("startDate", &TeamOfferConfig::startDate),
        engine::Field("endDate", &TeamOfferConfig::endDate),
        engine::Field("loop", &TeamOfferConfig::loop),
        engine::Field("levelRequired", &TeamOfferConfig::levelRequired),
        engine::Field("purchaseLimit", &TeamOfferConfig::purchaseLimit)};
    return f;
}

void StateTeamOffer::FetchRemoteConfig() {
    teamOfferConfig = engine::Json::FromJson<TeamOfferConfig>(FirebaseRemoteConfigMgr::TeamOfferJson);
    if (!teamOfferConfig) engine::Log::Error("StateTeamOffer: TeamOffer is not a team-offer object");
}

}  // namespace game
