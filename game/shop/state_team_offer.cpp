#include "game/shop/state_team_offer.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "game/app/resources_animation_controller.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/shop/iap_manager.h"
#include "game/social/profile/social_account_data.h"

namespace game {

namespace {
std::array<AnimateResource, 3> DefaultPacks() {
    std::array<AnimateResource, 3> packs;
    const int coins[3] = {8000, 4000, 1500}, boosters[3] = {3, 2, 1}, minutes[3] = {60, 30, 15};
    for (int i = 0; i < 3; ++i) {
        AnimateResource& r = packs[i];
        r.Coin = coins[i];
        r.Growth = r.Freeze = r.Compass = r.Magnet = boosters[i];
        r.HeartMinuteTeamOffer = minutes[i];
    }
    return packs;
}
}  // namespace

std::optional<TeamOfferConfig> StateTeamOffer::teamOfferConfig;
std::array<AnimateResource, 3> StateTeamOffer::animateResourceArray = DefaultPacks();

namespace {
engine::StaticReset reset{[] {
    StateTeamOffer::teamOfferConfig.reset();
    StateTeamOffer::animateResourceArray = DefaultPacks();
    StateTeamOffer::limitBuyBundle = 1;
    StateTeamOffer::seasonCurrent = -1;
    StateTeamOffer::startDate.reset();
    StateTeamOffer::endDate.reset();
}};
}  // namespace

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

int StateTeamOffer::LevelShowTeamOffer() { return teamOfferConfig ? teamOfferConfig->levelRequired : kDefaultLevel; }

bool StateTeamOffer::StartEvent(engine::DateTime now) {
    if (!teamOfferConfig || !teamOfferConfig->enable) return false;
    const DefaultEventConfig schedule = teamOfferConfig->Schedule();
    if (!schedule.IsInEvent(now)) return false;
    limitBuyBundle = teamOfferConfig->purchaseLimit;
    const int season = schedule.GetSeason(now);
    if (seasonCurrent == -1) seasonCurrent = engine::Prefs::GetInt(kLastSeasonKey, -1);
    if (season != seasonCurrent) {
        seasonCurrent = season;
        engine::Prefs::SetInt(kLastSeasonKey, season);
        for (const char* key : kCountKeys) engine::Prefs::SetInt(key, 0);
    }
    startDate = schedule.GetSeasonStartDate(season);
    endDate = schedule.GetSeasonEndDate(season);
    return endDate && *endDate > now;
}

TeamOfferShow StateTeamOffer::ShowState(engine::DateTime now, int displayLevel) {
    if (!StartEvent(now)) return TeamOfferShow::Hidden;
    return displayLevel < LevelShowTeamOffer() ? TeamOfferShow::Locked : TeamOfferShow::Open;
}

int StateTeamOffer::GetCountBoughtBundle(int bundle) {
    if (bundle < 0 || bundle > 2) return 0;
    return engine::Prefs::GetInt(kCountKeys[bundle], 0);
}

engine::TimeSpan StateTeamOffer::GetTimeLeftEvent(engine::DateTime now) {
    if (!startDate || !endDate) return engine::TimeSpan::Zero();
    return *endDate - now;
}

std::string StateTeamOffer::AvailableText(int bundle) {
    if (limitBuyBundle < 1) return "";
    return std::to_string(limitBuyBundle - GetCountBoughtBundle(bundle)) + "/" + std::to_string(limitBuyBundle) +
           " Available";
}

bool StateTeamOffer::CanBuyBundle(int bundle) {
    return limitBuyBundle == 0 || GetCountBoughtBundle(bundle) < limitBuyBundle;
}

void StateTeamOffer::RegisterGrants() {
    for (int i = 0; i < 3; ++i) {
        const std::string name = kBundleNames[i];
        TamselLibs::IAPManager::RegisterGrant(kProductKeys[i], [name] { OnBoughtTeamOffer(name, false); });
    }
}

void StateTeamOffer::OnBoughtTeamOffer(const std::string& bundleName, bool isPlayAnim) {
    engine::Log::Info("--- OnBoughtTeamOffer: " + bundleName);
    int index = -1;
    for (int i = 0; i < 3; ++i)
        if (bundleName == kBundleNames[i]) index = i;
    if (index < 0) return;
    const AnimateResource& record = animateResourceArray[index];
    GameData::IncreaseResources(record);
    // The team hears of the purchase through the teams port once teams are in the game; the client credits nobody.
    AnimateResource shown = record;
    if (!SocialAccountData::HasGuild()) shown.HeartMinuteTeamOffer = 0;
    if (isPlayAnim)
        if (auto* fly = ResourcesAnimationController::Instance())
            fly->SetResourceToAnimateAccordingToCurrentState(shown);
    SocialAccountData::PushPlayerDataToServer();
    const int count = GetCountBoughtBundle(index) + 1;
    engine::Prefs::SetInt(kCountKeys[index], count);
    engine::Log::Info(std::string(kCountKeys[index]) + " " + std::to_string(count));
}

}  // namespace game
