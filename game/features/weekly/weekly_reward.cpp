/*
 * Turns the weekly reward table into two lookup maps, by abbreviated and by full name, and grants
 * what a reward names. A season's short name becomes a WeeklyReward through the handler, and
 * claiming it looks up the row's action, which RewardAction turns into one filled field of a
 * resource record. That record is added to the player's data first and then animated, and the path
 * ends in OnDoneClaimReward, which refreshes the boosters. Build has to run before rewards are
 * made, because a reward asks for its quantity type once, in its constructor.
 */
#include "game/features/weekly/weekly_reward.h"

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/tools/game_trace.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/core/config/animate_resource.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/data/minute_booster_data.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/ui/resources_animation_controller.h"

namespace WeeklyChallenge {

namespace {

// Plays a granted record on the current view; the controller drops it while a level is on screen, and then the
// booster buttons are refreshed at once instead of when the fly-in lands.
void FlyIn(const AnimateResource& shown) {
    ResourcesAnimationController* fly = ResourcesAnimationController::Instance();
    if (!fly) {
        // Without a controller no callback would ever come, so the refresh is raised here; the
        // grant itself was already made by the caller.
        RewardAction::OnDoneClaimReward();
        return;
    }
    fly->SetResourceToAnimateAccordingToCurrentState(shown);
    // Asked after the record is handed over, since it is the controller that may have dropped it.
    // An empty record has nothing to land, so the refresh runs now.
    if (fly->CheckResourceIsDefault()) {
        RewardAction::OnDoneClaimReward();
        return;
    }
    // Set before the start, so the callback is in place however soon the animation ends.
    fly->SetCallBack([] { RewardAction::OnDoneClaimReward(); });
    fly->StartAnimation();
}

}  // namespace

const engine::RecordFields<BoosterDataRow>& BoosterDataRow::Fields() {
    using R = BoosterDataRow;
    // The strings are the keys of the asset, tied to members; changing one stops existing assets
    // from filling that member.
    static const engine::RecordFields<R> f{engine::Field("fullName", &R::fullName),
                                           engine::Field("abbreviatedName", &R::abbreviatedName),
                                           engine::Field("quantityType", &R::quantityType),
                                           engine::Field("action", &R::action), engine::Field("icons", &R::icons)};
    return f;
}

const engine::RecordFields<BoosterDataTable>& BoosterDataTable::Fields() {
    using T = BoosterDataTable;
    static const engine::RecordFields<T> f{engine::Field("useHeart", &T::useHeart),
                                           engine::Field("boosters", &T::boosters)};
    return f;
}

// The body reads the member, because the parameter has been moved from by then. Without a handler
// the type stays None even if a table is built later.
WeeklyReward::WeeklyReward(std::string rewardType, int quantity)
    : _quantity(quantity), _rewardType(std::move(rewardType)) {
    BoosterDataHandler* table = BoosterDataHandler::instance();
    _quantityType = table ? table->GetRewardQuantityType(_rewardType) : RewardQuantityType::None;
}

// A Normal quantity of 8 gives "x8" and 9 gives plain "9"; 60 minutes give "60m". None leaves the
// switch and falls to the last return.
std::string WeeklyReward::GetQuantityStringFormat() const {
    switch (_quantityType) {
        case RewardQuantityType::Minute:
            return std::to_string(_quantity) + "m";
        case RewardQuantityType::Normal:
            return _quantity > 8 ? std::to_string(_quantity) : "x" + std::to_string(_quantity);
        case RewardQuantityType::None:
            break;
    }
    return "Unavailable";
}

// Unlike the quantity type, the icon is looked up on every call, so it follows the handler's
// current state.
engine::SpritePtr WeeklyReward::GetIcon(IconType type) const {
    BoosterDataHandler* table = BoosterDataHandler::instance();
    return table ? table->GetRewardIcon(_rewardType, type) : nullptr;
}

void BoosterDataHandler::Awake() {
    // A table already built by a direct call to Build is kept, not overwritten by the asset.
    if (_built) return;
    auto table = engine::Resources::Load<BoosterDataTable>(kTableAsset);
    if (!table) engine::Log::Error(std::string("BoosterDataHandler: no reward table at ") + kTableAsset);
    // The default table has no rows and useHeart set, so a failed load still yields coin, double
    // collection and both heart kinds.
    Build(table ? *table : BoosterDataTable{});
}

// Starts from empty maps, so a second call replaces the earlier table instead of merging with it.
// Rows are gathered in a list first, as the built-in kinds must be checked against them.
void BoosterDataHandler::Build(const BoosterDataTable& table) {
    _abbreviatedNameToBooster.clear();
    _fullNameToBooster.clear();
    // The match is exact and case-sensitive. A row with other text is kept and can be claimed, but
    // its quantity reads "Unavailable" and it is not registered as timed.
    auto kind = [](const std::string& text) {
        if (text == "Minute") return RewardQuantityType::Minute;
        if (text == "Normal") return RewardQuantityType::Normal;
        return RewardQuantityType::None;
    };
    std::vector<BoosterData> list;
    for (const BoosterDataRow& row : table.boosters) {
        if (row.fullName.empty() || row.abbreviatedName.empty()) {
            engine::Log::Error("BoosterDataHandler: a reward row without a name is skipped");
            continue;
        }
        list.push_back({row.action, row.icons, kind(row.quantityType), {row.fullName, row.abbreviatedName}});
    }
    // The built-in kinds, after the table's own rows; a row of the asset with the same name is replaced.
    auto builtIn = [&](const char* full, const char* abbreviated, RewardQuantityType type, const char* action,
                       std::vector<std::string> icons) {
        // When the full name is already listed, the asset's row stays and the built-in one is not
        // added. Abbreviated names are not compared here.
        for (const BoosterData& d : list)
            if (d.boosterName.fullName == full) return;
        list.push_back({action, std::move(icons), type, {full, abbreviated}});
    };
    builtIn(BoosterName::RewardTypeCoin, "c", RewardQuantityType::Normal, "coin", {"Icon_Coin", "Icon_Coin"});
    // No icons are listed because GetRewardIcon takes this kind's picture from the current season
    // instead.
    builtIn(BoosterName::RewardTypeDoubleCollect, "dc", RewardQuantityType::Minute, "doubleCollect", {});
    if (table.useHeart) {
        builtIn(BoosterName::RewardTypeHeart, "h", RewardQuantityType::Normal, "heart", {"Icon_Heart", "Icon_Heart"});
        builtIn(BoosterName::RewardTypeHeartMinute, "uh", RewardQuantityType::Minute, "heartMinute",
                {"QOz_Icon_Heart", "QOz_Icon_Heart"});
    }
    std::vector<std::string> timed;
    for (const BoosterData& d : list) {
        // On an equal key the later entry wins. An asset row using "c" under another full name
        // loses that abbreviation to the built-in coin, yet can still be found by its full name.
        _abbreviatedNameToBooster[d.boosterName.abbreviatedName] = d;
        _fullNameToBooster[d.boosterName.fullName] = d;
        if (d.rewardQuantityType == RewardQuantityType::Minute) timed.push_back(d.boosterName.fullName);
    }
    MinuteBoosterData::Init(timed);
    _built = true;
    std::string names;
    for (const std::string& n : timed) names += (names.empty() ? "" : ",") + n;
    engine::Log::Info("BoosterDataHandler: timed kinds registered: " + names);
}

// An unknown abbreviation gives "none" rather than an empty string; Exist relies on this.
std::string BoosterDataHandler::GetRewardFromString(const std::string& abbreviatedName) const {
    auto it = _abbreviatedNameToBooster.find(abbreviatedName);
    return it == _abbreviatedNameToBooster.end() ? BoosterName::RewardTypeNone : it->second.boosterName.fullName;
}

WeeklyReward BoosterDataHandler::GetRewardFromAbbreviatedFormat(const std::string& abbreviatedName,
                                                                int quantity) const {
    return WeeklyReward(GetRewardFromString(abbreviatedName), quantity);
}

bool BoosterDataHandler::Exist(const std::string& abbreviatedName) const {
    return GetRewardFromString(abbreviatedName) != BoosterName::RewardTypeNone;
}

RewardQuantityType BoosterDataHandler::GetRewardQuantityType(const std::string& fullName) const {
    auto it = _fullNameToBooster.find(fullName);
    return it == _fullNameToBooster.end() ? RewardQuantityType::None : it->second.rewardQuantityType;
}

engine::SpritePtr BoosterDataHandler::GetRewardIcon(const std::string& fullName, IconType iconType) const {
    if (fullName == BoosterName::RewardTypeNone) return nullptr;
    // Handled before the map lookup, since the built-in row has no icons and would end in the
    // error below.
    if (fullName == BoosterName::RewardTypeDoubleCollect) {
        WeeklyChallengeManager* manager = WeeklyChallengeManager::instance();
        return manager ? manager->GetObjectIcon() : nullptr;
    }
    auto it = _fullNameToBooster.find(fullName);
    if (it == _fullNameToBooster.end()) return nullptr;
    // The enum value is the index into the row's icons: DropShadow is 1, so a row with a single
    // icon logs an error and returns null for it.
    const size_t i = static_cast<size_t>(iconType);
    if (i >= it->second.rewardIcon.size() || it->second.rewardIcon[i].empty()) {
        engine::Log::Error("error booster name: " + fullName);
        return nullptr;
    }
    return game::SpriteManager::GetUICommon(it->second.rewardIcon[i]);
}

void BoosterDataHandler::ClaimReward(const WeeklyReward& reward, const std::string& why) const {
    auto it = _fullNameToBooster.find(reward.RewardType());
    if (it == _fullNameToBooster.end()) {
        engine::Log::Error("booster doesn't exist");
        return;
    }
    // The row's action, not the reward's name, decides which resource grows. False means nothing
    // was changed.
    if (!RewardAction::Grant(it->second.action, reward.RewardType(), reward.Quantity(), why))
        engine::Log::Error("BoosterDataHandler: reward " + reward.RewardType() + " names no grant operation '" +
                           it->second.action + "'");
}

// Fills one field of an otherwise default record. An unknown action returns before the trace and
// the grant, so it leaves no effect.
bool RewardAction::Grant(const std::string& action, const std::string& rewardType, int amount, const std::string& why) {
    AnimateResource r;
    if (action == "coin")
        r.Coin = amount;
    else if (action == "heart")
        r.Heart = amount;
    else if (action == "heartMinute")
        r.HeartMinute = amount;
    else if (action == "extraTime")
        r.ExtraTime = amount;
    else if (action == "extraTimeMinute")
        r.ExtraTimeMinute = amount;
    else if (action == "magnet")
        r.Magnet = amount;
    else if (action == "lightning")
        r.Lightning = amount;
    else if (action == "lightningMinute")
        r.LightningMinute = amount;
    else if (action == "freeze")
        r.Freeze = amount;
    else if (action == "growth")
        r.Growth = amount;
    else if (action == "compass")
        r.Compass = amount;
    else if (action == "doubleCollect")
        r.DoubleCollect = amount;
    else
        return false;
    engine::GameTrace::Emit("weekly_reward_granted", {{"kind", rewardType}, {"quantity", amount}, {"why", why}});
    game::GameData::IncreaseResources(r);
    FlyIn(r);
    // Double collection was extended by the table's own entry and is not a tracked resource.
    if (r.DoubleCollect == 0)
        EventTracking::ResourceChangeTracking::TrackSourceEvent(r, EventTracking::ItemIDSource::WeeklyJourney);
    return true;
}

// Grants fixed amounts directly, without the table or Grant. The amounts are repeated in the grant
// calls, the trace and the shown record, so a change to the pack must touch all three.
void RewardAction::GetWeeklyOfferReward(const std::vector<std::string>& timedKinds, const std::string& why) {
    engine::GameTrace::Emit("weekly_reward_granted", {{"kind", "WeeklyOffer"}, {"quantity", 1}, {"why", why}});
    game::Heart::IncreaseUnlimitHeartTime(engine::TimeSpan::FromMinutes(60));
    game::GameData::IncreaseCoin(2000);
    for (const std::string& name : timedKinds)
        if (!name.empty()) MinuteBoosterData::IncreaseBoosterMinute(name, 60);
    engine::GameTrace::Emit("reward_granted", {{"coin", 2000}, {"heartMinute", 60}, {"why", why}});
    // For display only: everything was granted above, and these fields stay the same whatever
    // timedKinds holds.
    AnimateResource shown;
    shown.Coin = 2000;
    shown.LightningMinute = shown.ExtraTimeMinute = shown.HeartMinute = shown.DoubleCollect = 60;
    FlyIn(shown);
}

// Reached from the fly-in's callback, or directly when nothing is animated.
void RewardAction::OnDoneClaimReward() {
    engine::Log::Info("Weekly Challenge on done claim reward");
    game::GameData::ForceUpdateBooster().Raise();
}

}  // namespace WeeklyChallenge
