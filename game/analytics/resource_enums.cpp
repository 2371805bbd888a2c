/*
 * Turns the resource-flow enumerations into their analytics texts and keeps the running totals and
 * balances that go with them. The enum's number indexes a text or key table through one
 * bounds-checked lookup, and the resulting key addresses an integer in the preferences store.
 * Gains and spends have separate key tables, and a timed flow uses the same key with "_time"
 * added, so counts and times do not mix. The picker methods at the end choose between count and
 * timed form by one flag; a flow must use the same flag to add an amount and to read the total
 * back. Balances come from the live game data, not from the totals.
 */
#include "game/analytics/resource_enums.h"

#include "engine/io/prefs.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/data/minute_booster_data.h"

namespace EventTracking {
namespace {
// Taking the table by reference lets the compiler deduce N, so the bound follows the table when an
// entry is added.
template <size_t N>
std::string Lookup(const char* const (&table)[N], int v) {
    // With the 4 entries of kSinkKind, 3 gives "lose", while 4 or -1 gives the empty text instead
    // of reading outside the array.
    return v >= 0 && static_cast<size_t>(v) < N ? table[v] : "";
}
// Entries stand in the order of the ItemType numbers, with slot 0 as filler because the enum
// starts at 1. The text can differ from the enumerator: Lightning (4) is "battery" and Extra (6)
// is "clock". Inserting an entry in the middle would shift the texts after it.
constexpr const char* kItemType[] = {"",      "magnet", "compass", "freeze",   "battery", "growth",
                                     "clock", "heart",  "coin",    "continue", "shield",  ""};
// Purchase (4) is reported as "iap".
constexpr const char* kSourceKind[] = {"", "event", "claim", "buy", "iap", "ads"};
constexpr const char* kSinkKind[] = {"", "continue", "use", "lose"};
// Here too the position is the enum number, and several texts differ from their enumerators:
// MissionPass (1) is "rizi_zezi" and Endless (24) is "ferrow".
constexpr const char* kSourceId[] = {"",           "rizi_zezi",     "buzzing_treasure", "start_contest", "thunder_race",
                                     "chest_star", "chest_level",   "shop_free_coin",   "shop_rv_coin",  "heart_reward",
                                     "heart_bank", "heart_refresh", "main_gameplay",    "pre_play",      "tryagain",
                                     "restart",    "home",          "welcome_back",     "level_quit",    "game_quit",
                                     "time_up",    "obstacle",      "level_restart",    "team_donate",   "ferrow",
                                     "tutorial",   "bear_gift",     "team_gift",        "bonus_level",   "cloud_quest"};
// Places shared with the gains have the same text but another number: Gameplay is 5 here and 12 in
// kSourceId, so a number must not be carried from one enum to the other.
constexpr const char* kSinkId[] = {"",         "time_up",  "obstacle", "level_quit", "game_quit",    "main_gameplay",
                                   "pre_play", "tryagain", "restart",  "home",       "level_restart"};
// These are storage keys, not reported names: Lightning is "acc_lightning" here but "battery" in
// kItemType. Changing a key makes its total start again from 0 on existing installs.
constexpr const char* kSourceKey[] = {
    "",          "acc_magnet", "acc_compass", "acc_freeze", "acc_lightning", "acc_growth",
    "acc_extra", "acc_heart",  "acc_coin",    "",           "acc_shield",    ""};
// Same layout for spends. Continue, Shield and None have no key text of their own here, whereas
// Shield does have one among the gains.
constexpr const char* kSinkKey[] = {"",
                                    "acc_sink_magnet",
                                    "acc_sink_compass",
                                    "acc_sink_freeze",
                                    "acc_sink_lightning",
                                    "acc_sink_growth",
                                    "acc_sink_extra",
                                    "acc_sink_heart",
                                    "acc_sink_coin",
                                    "",
                                    "",
                                    ""};

// A key that was never written reads as 0, so the first Add stores just its amount.
int Get(const std::string& key) { return engine::Prefs::GetInt(key, 0); }
void Set(const std::string& key, int v) { engine::Prefs::SetInt(key, v); }
// Reads, adds and writes back: 30 stored and 5 added gives 35. No clamping happens at this level.
void Add(const std::string& key, int v) { Set(key, Get(key) + v); }
}  // namespace

// The overloads are chosen by enum type. Scoped enums do not convert to int by themselves, hence
// the casts.
std::string ConvertToCorrespondingString(ItemType v) { return Lookup(kItemType, static_cast<int>(v)); }
std::string ConvertToCorrespondingString(ItemTypeSource v) { return Lookup(kSourceKind, static_cast<int>(v)); }
std::string ConvertToCorrespondingString(ItemTypeSink v) { return Lookup(kSinkKind, static_cast<int>(v)); }
std::string ConvertToCorrespondingString(ItemIDSource v) { return Lookup(kSourceId, static_cast<int>(v)); }
std::string ConvertToCorrespondingString(ItemIDSink v) { return Lookup(kSinkId, static_cast<int>(v)); }
// "heart" becomes "heart_time" for a timed flow and stays "heart" for a counted one.
std::string ConvertToCorrectType(const std::string& text, bool isTime) { return isTime ? text + "_time" : text; }

std::string ItemTypeAccumulateExtensions::GetPlayerPrefsKey(ItemType t) {
    return Lookup(kSourceKey, static_cast<int>(t));
}
int ItemTypeAccumulateExtensions::GetCurrentAccumulateAmount(ItemType t) { return Get(GetPlayerPrefsKey(t)); }
void ItemTypeAccumulateExtensions::SetCurrentAccumulateAmount(ItemType t, int a) { Set(GetPlayerPrefsKey(t), a); }
void ItemTypeAccumulateExtensions::IncreaseAccumulateAmount(ItemType t, int a) { Add(GetPlayerPrefsKey(t), a); }
// The timed total of Heart lives under "acc_heart_time", next to the count under "acc_heart".
int ItemTypeAccumulateExtensions::GetCurrentAccumulateTimeAmount(ItemType t) {
    return Get(GetPlayerPrefsKey(t) + "_time");
}
// Overwrites the total, unlike the Increase methods, which add to what is stored.
void ItemTypeAccumulateExtensions::SetCurrentAccumulateTimeAmount(ItemType t, int a) {
    Set(GetPlayerPrefsKey(t) + "_time", a);
}
void ItemTypeAccumulateExtensions::IncreaseAccumulateTimeAmount(ItemType t, int a) {
    Add(GetPlayerPrefsKey(t) + "_time", a);
}

std::string ItemTypeAccumulateSinkExtensions::GetPlayerPrefsKeySink(ItemType t) {
    return Lookup(kSinkKey, static_cast<int>(t));
}
int ItemTypeAccumulateSinkExtensions::GetCurrentAccumulateSinkAmount(ItemType t) {
    return Get(GetPlayerPrefsKeySink(t));
}
void ItemTypeAccumulateSinkExtensions::SetCurrentAccumulateSinkAmount(ItemType t, int a) {
    Set(GetPlayerPrefsKeySink(t), a);
}
void ItemTypeAccumulateSinkExtensions::IncreaseAccumulateSinkAmount(ItemType t, int a) {
    Add(GetPlayerPrefsKeySink(t), a);
}
// For Heart this reads "acc_sink_heart_time", which is independent of the gain total
// "acc_heart_time".
int ItemTypeAccumulateSinkExtensions::GetCurrentAccumulateSinkTimeAmount(ItemType t) {
    return Get(GetPlayerPrefsKeySink(t) + "_time");
}
void ItemTypeAccumulateSinkExtensions::SetCurrentAccumulateSinkTimeAmount(ItemType t, int a) {
    Set(GetPlayerPrefsKeySink(t) + "_time", a);
}
void ItemTypeAccumulateSinkExtensions::IncreaseAccumulateSinkTimeAmount(ItemType t, int a) {
    Add(GetPlayerPrefsKeySink(t) + "_time", a);
}

// Reads what the player holds now, so a balance that includes the flow needs the game data updated
// before this call. Types without a countable balance, Continue and None, give 0.
int ItemTypeExtensions::GetCurrentAmount(ItemType t) {
    using game::GameData;
    switch (t) {
        case ItemType::Magnet:
            return GameData::GetMagnet();
        case ItemType::Compass:
            return GameData::GetCompass();
        case ItemType::Freeze:
            return GameData::GetFreeze();
        case ItemType::Lightning:
            return GameData::GetLightning();
        case ItemType::Growth:
            return GameData::GetGrowth();
        case ItemType::Extra:
            return GameData::GetExtraTime();
        case ItemType::Coin:
            return GameData::GetCoin();
        case ItemType::Shield:
            return GameData::GetShield();
        case ItemType::Heart:
            return game::Heart::GetHeart();
        default:
            return 0;
    }
}

// Lightning, Extra and Heart have a timed form; the other types give 0. The strings passed are the
// booster data's own names, unrelated to the keys above.
int ItemTypeExtensions::GetCurrentTimeAmount(ItemType t) {
    switch (t) {
        case ItemType::Lightning:
            return ::MinuteBoosterData::GetBoosterMinuteRemainingTime("lightningMinute");
        case ItemType::Extra:
            return ::MinuteBoosterData::GetBoosterMinuteRemainingTime("extraTimeMinute");
        case ItemType::Heart:
            return static_cast<int>(game::Heart::GetUnLimitHeartTimeRemaining());
        default:
            return 0;
    }
}

int ItemTypeExtensions::GetBalanceAmount(ItemType t, bool isTime) {
    return isTime ? GetCurrentTimeAmount(t) : GetCurrentAmount(t);
}
int ItemTypeExtensions::GetAccumulateAmount(ItemType t, bool isTime) {
    return isTime ? ItemTypeAccumulateExtensions::GetCurrentAccumulateTimeAmount(t)
                  : ItemTypeAccumulateExtensions::GetCurrentAccumulateAmount(t);
}
// Calling this before GetAccumulateAmount with the same type and flag makes the total read there
// include the new amount.
void ItemTypeExtensions::IncreaseAccumulateAmount(ItemType t, int a, bool isTime) {
    if (isTime)
        ItemTypeAccumulateExtensions::IncreaseAccumulateTimeAmount(t, a);
    else
        ItemTypeAccumulateExtensions::IncreaseAccumulateAmount(t, a);
}
int ItemTypeExtensions::GetAccumulateSinkAmount(ItemType t, bool isTime) {
    return isTime ? ItemTypeAccumulateSinkExtensions::GetCurrentAccumulateSinkTimeAmount(t)
                  : ItemTypeAccumulateSinkExtensions::GetCurrentAccumulateSinkAmount(t);
}
// The spend counterpart writes through the sink keys, so spending never lowers the total of gains.
void ItemTypeExtensions::IncreaseAccumulateSinkAmount(ItemType t, int a, bool isTime) {
    if (isTime)
        ItemTypeAccumulateSinkExtensions::IncreaseAccumulateSinkTimeAmount(t, a);
    else
        ItemTypeAccumulateSinkExtensions::IncreaseAccumulateSinkAmount(t, a);
}

}  // namespace EventTracking
