// Reward granting: the one entry through which rewards of every origin reach the player's stores.
#include <limits>
#include <map>

#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "game/core/config/animate_resource.h"
#include "game/data/dynamic_reward.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/data/minute_booster_data.h"
#include "game/data/plx_gift_info.h"
#include "game/data/reward_fields.h"
#include "game/data/weekly_reward.h"

namespace game {
namespace {

using Field = int AnimateResource::*;

// Overflow needs both operands to share a sign, so the sign of b alone tells which end of the
// range was passed: max + 5 gives max, min + (-5) gives min.
int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// Gift names are matched exactly, case included, so each accepted spelling needs its own row, and
// several rows may lead to one counter. Beware of the near twins: "extraT" and "ExtraT" add to the
// ExtraTime count, while "ExtraTime" and "ExtraTTime" add to ExtraTimeMinute, a duration. The map
// is built on the first call and then shared.
const std::map<std::string, Field>& NameTable() {
    static const std::map<std::string, Field> table = {
        {"heart", &AnimateResource::Heart},
        {"Heart", &AnimateResource::Heart},
        {"coin", &AnimateResource::Coin},
        {"Coin", &AnimateResource::Coin},
        {"growth", &AnimateResource::Growth},
        {"Growth", &AnimateResource::Growth},
        {"freeze", &AnimateResource::Freeze},
        {"Freeze", &AnimateResource::Freeze},
        {"compass", &AnimateResource::Compass},
        {"Compass", &AnimateResource::Compass},
        {"magnet", &AnimateResource::Magnet},
        {"Magnet", &AnimateResource::Magnet},
        {"lightning", &AnimateResource::Lightning},
        {"Lightning", &AnimateResource::Lightning},
        {"extraT", &AnimateResource::ExtraTime},
        {"ExtraT", &AnimateResource::ExtraTime},
        {"LightningMinute", &AnimateResource::LightningMinute},
        {"lightningMinute", &AnimateResource::LightningMinute},
        {"LightningTime", &AnimateResource::LightningMinute},
        {"ExtraTimeMinute", &AnimateResource::ExtraTimeMinute},
        {"extraTimeMinute", &AnimateResource::ExtraTimeMinute},
        {"ExtraTTime", &AnimateResource::ExtraTimeMinute},
        {"ExtraTime", &AnimateResource::ExtraTimeMinute},
        {"HeartMinutes", &AnimateResource::HeartMinute},
        {"HeartTime", &AnimateResource::HeartMinute},
        {"heartTime", &AnimateResource::HeartMinute},
        {"unlimitedHeart", &AnimateResource::HeartMinute},
        {"doubleCollectMinute", &AnimateResource::DoubleCollect},
        {"OTime", &AnimateResource::DoubleCollect},
        {"OTime1", &AnimateResource::DoubleCollect},
        {"OTime2", &AnimateResource::DoubleCollect},
        {"OTime3", &AnimateResource::DoubleCollect},
        {"OTime4", &AnimateResource::DoubleCollect},
    };
    return table;
}

}  // namespace

// Builds the payload of the "reward_granted" trace. Its keys are separate from the gift names in
// NameTable: "extraTime" here is the count, not the minutes.
nlohmann::json RewardFields(const AnimateResource& r) {
    static const std::pair<const char*, Field> kFields[] = {
        {"heart", &AnimateResource::Heart},
        {"coin", &AnimateResource::Coin},
        {"growth", &AnimateResource::Growth},
        {"freeze", &AnimateResource::Freeze},
        {"compass", &AnimateResource::Compass},
        {"magnet", &AnimateResource::Magnet},
        {"shield", &AnimateResource::Shield},
        {"lightning", &AnimateResource::Lightning},
        {"extraTime", &AnimateResource::ExtraTime},
        {"heartMinute", &AnimateResource::HeartMinute},
        {"lightningMinute", &AnimateResource::LightningMinute},
        {"extraTimeMinute", &AnimateResource::ExtraTimeMinute},
        {"doubleCollectMinute", &AnimateResource::DoubleCollect},
    };
    // Starting from an explicit object makes a reward with no amounts come out as {} instead of a
    // JSON null.
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [name, field] : kFields)
        if (r.*field != 0) fields[name] = r.*field;
    return fields;
}

// The other overloads end here, so a new counter has to be added to this list to reach the player.
// Amounts of zero are passed on too, and the stores are updated one by one before anything is
// announced.
void GameData::IncreaseResources(const AnimateResource& r) {
    IncreaseCoin(r.Coin);
    IncreaseLightning(r.Lightning);
    IncreaseExtraTime(r.ExtraTime);
    ModifyFreeze(r.Freeze);
    ModifyGrowth(r.Growth);
    ModifyMagnet(r.Magnet);
    ModifyCompass(r.Compass);
    // Purchased and rewarded shields are granted like the other boosters.
    ModifyShield(r.Shield);
    // Lives stop at the current maximum: with 4 of 5 lives, a grant of 3 leaves 5 and the surplus
    // is dropped.
    Heart::IncreaseHeart(r.Heart);
    // Minutes extend a period that is still running: 10 minutes left plus a grant of 15 gives 25.
    Heart::IncreaseUnlimitHeartTime(engine::TimeSpan::FromMinutes(r.HeartMinute));
    MinuteBoosterData::IncreaseBoosterMinute("extraTimeMinute", r.ExtraTimeMinute);
    MinuteBoosterData::IncreaseBoosterMinute("lightningMinute", r.LightningMinute);
    MinuteBoosterData::IncreaseBoosterMinute("doubleCollectMinute", r.DoubleCollect);
    // A default reward leaves no trace, though the change event below is still raised for it.
    if (!r.IsDefault()) engine::GameTrace::Emit("reward_granted", RewardFields(r));
    // Raised last, so that listeners reading the stores see the whole reward and not part of it.
    OnIngameResourceChange().Raise();
}

// Folds the list into one AnimateResource and grants that once. An unknown name is logged and
// skipped while the remaining gifts still count; an empty list grants a default reward.
AnimateResource GameData::IncreaseResources(const std::vector<PlxGiftInfo>& giftList) {
    AnimateResource r;
    for (const PlxGiftInfo& gift : giftList) {
        auto it = NameTable().find(gift.nameGift);
        if (it == NameTable().end()) {
            engine::Log::Error("IncreaseResources: Wrong reward type: " + gift.nameGift);
            continue;
        }
        // Several gifts for one counter add up (a later one must not wipe out an earlier grant), saturating at the
        // int range: remote gift counts are outside input, and a wrapped sum would turn a grant into a loss.
        int& field = r.*(it->second);
        // Spellings of one counter meet in the same field: "coin" 50 followed by "Coin" 70 makes
        // Coin 120.
        field = SaturatingAdd(field, gift.countGift);
    }
    // Granting after the loop gives one trace and one change event for the whole list, not one per
    // gift.
    IncreaseResources(r);
    // These are the summed amounts asked for, not what the stores kept; lives above the maximum
    // are still included here.
    return r;
}

// Converts each line to a gift in the same order, so naming, summing and error handling stay in
// the gift list overload, whose sum is returned.
AnimateResource GameData::IncreaseResources(const std::vector<DynamicReward::RewardData>& rewardData) {
    std::vector<PlxGiftInfo> gifts;
    gifts.reserve(rewardData.size());
    for (auto& line : rewardData) gifts.push_back(PlxGiftInfo{line.RewardName, line.Quantity});
    return IncreaseResources(gifts);
}

// A single reward travels as a list of one, which gives it the same name lookup and the same
// handling of unknown types.
void GameData::IncreaseResources(const WeeklyReward& reward) {
    IncreaseResources(std::vector<PlxGiftInfo>{PlxGiftInfo{reward.rewardType, reward.quantity}});
}

}  // namespace game
