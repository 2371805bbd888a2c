/*
 * Carries out the save operations that need more than one plain read or write, together with the
 * store wrappers that the rest of the class calls. Counts are changed by reading the stored value,
 * adding to it and writing it back, in some cases with a floor or cap applied before the write.
 * Dates become decimal text and are parsed back; a bool form reports failure, and a value form
 * logs it and gives the minimum date. The change events are function-local statics that share one
 * reset hook.
 */
#include "game/data/game_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/text/number.h"
#include "game/data/data_ports.h"

namespace game {

using engine::Log;
using engine::Prefs;

// Built on the first call, so static initialisers in other source files can subscribe whatever
// order the files are initialised in.
engine::Event<>& GameData::OnGemChanged() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& GameData::OnIngameResourceChange() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& GameData::ForceUpdateBooster() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& GameData::OnPopupChanged() {
    static engine::Event<> e;
    return e;
}

namespace {
// Drops the listeners of all four events. An event added to the class needs its own line here, or
// its listeners outlive the reset.
engine::StaticReset reset{[] {
    GameData::OnGemChanged().Clear();
    GameData::OnIngameResourceChange().Clear();
    GameData::ForceUpdateBooster().Clear();
    GameData::OnPopupChanged().Clear();
}};
}  // namespace

int GameData::Int(const std::string& key, int def) { return Prefs::GetInt(key, def); }
void GameData::SetInt(const std::string& key, int v) { Prefs::SetInt(key, v); }
std::string GameData::Str(const std::string& key, const std::string& def) { return Prefs::GetString(key, def); }
void GameData::SetString(const std::string& key, const std::string& v) { Prefs::SetString(key, v); }

void GameData::IncreaseCoin(int amount) {
    SetCoin(GetCoin() + amount);
    // Raised after the write, so a listener that calls GetCoin sees the new balance.
    OnGemChanged().Raise();
}

void GameData::ModifyCompass(int amount) {
    Log::Info("modify compass");
    SetCompass(GetCompass() + amount);
}
void GameData::ModifyFreeze(int amount) {
    Log::Info("increase freeze");
    SetFreeze(GetFreeze() + amount);
}
void GameData::ModifyMagnet(int amount) {
    Log::Info("increase magnet");
    SetMagnet(GetMagnet() + amount);
}
void GameData::ModifyShield(int amount) {
    Log::Info("increase shield");
    SetShield(GetShield() + amount);
}
void GameData::ModifyGrowth(int amount) {
    Log::Info("modify growth " + std::to_string(amount));
    SetGrowth(GetGrowth() + amount);
}

namespace {
// Counts with a floor at 0: a negative stored value is repaired on read.
int FlooredCount(const char* key) {
    // The 3 is the starting stock and must match the default in IncreaseFloored, or the first
    // change would start from another number than the one shown.
    int v = Prefs::GetInt(key, 3);
    if (v < 0) {
        Prefs::SetInt(key, 0);
        return 0;
    }
    return v;
}
void IncreaseFloored(const char* key, const char* prevSelectKey, int amount) {
    // With no stored count, an amount of -5 gives 3 - 5 = -2, which is stored as 0.
    int v = std::max(0, Prefs::GetInt(key, 3) + amount);
    Prefs::SetInt(key, v);
    // With none left, the remembered selection is cleared too, so it cannot stay on for a booster
    // the player no longer has.
    if (v < 1) Prefs::SetInt(prevSelectKey, 0);
}
}  // namespace

int GameData::GetLightning() { return FlooredCount("lightning"); }
void GameData::IncreaseLightning(int amount) {
    Log::Info("increase lightning");
    IncreaseFloored("lightning", "lightningMinutePrevSelect", amount);
}
int GameData::GetExtraTime() { return FlooredCount("xtime"); }
void GameData::IncreaseExtraTime(int amount) {
    Log::Info("increase xtime");
    IncreaseFloored("xtime", "extraTimeMinutePrevSelect", amount);
}

void GameData::IncreaseLoseStreak() {
    Log::Info("Increase lose Streak");
    SetInt("loseStreak", GetCurrentLoseStreak() + 1);
}

void GameData::ResetLoseStreak() {
    SetInt("loseStreak", 0);
    // The saved level statistics belong to the losing streak and are emptied with it.
    SetString("OriginalLevelStat", "");
}

void GameData::SaveMultiplierTagEffectAtLevel(int levelDisplay, int multiplier) {
    SetInt("MultiplierTagEffectAtLevel_" + std::to_string(levelDisplay), multiplier);
}
int GameData::GetMultiplierTagEffectAtLevel(int levelDisplay) {
    return Int("MultiplierTagEffectAtLevel_" + std::to_string(levelDisplay), 0);
}
void GameData::SaveMultiplierTagEffectAtLevel_TagDifficulty(int levelDisplay, int tagDifficulty) {
    SetInt("MultiplierTagEffectAtLevel_TagDifficulty_" + std::to_string(levelDisplay), tagDifficulty);
}
int GameData::GetMultiplierTagEffectAtLevel_TagDifficulty(int levelDisplay) {
    return Int("MultiplierTagEffectAtLevel_TagDifficulty_" + std::to_string(levelDisplay), 0);
}

int GameData::StarAmountSpare() { return Int("StarAmountSpare", 0); }

void GameData::IncreaseStarChestProgress(int amount) {
    // With 18 stored and 5 added the sum is 23: 3 go to the spare count and progress stops at 20.
    // A sum of exactly 20 leaves no spare.
    int sum = GetStarChestProgress() + amount;
    // Spare stars add up across overflows and are kept in the store until the chest is opened.
    if (sum >= 21) SetInt("StarAmountSpare", StarAmountSpare() + (sum - 20));
    SetStarChestProgress(std::min(sum, 20));
}

void GameData::ResetStarChestProgress() {
    // The spare count must be copied before the next line zeroes it. With 3 spare, the new chest
    // starts at 3.
    SetStarChestProgress(StarAmountSpare());
    SetInt("StarAmountSpare", 0);
}

void GameData::IncreaseShoppingBasketProgress() {
    int cur = GetShoppingBasketProgress();
    // The old level is kept so that a reader can compare before and after. Once the level is 3,
    // both values are 3.
    SetInt("prevCrownLevel", cur);
    SetInt("crownLevel", std::min(cur + 1, 3));
}

void GameData::SetCrownRushProgress(int crownLevel) { SetInt("crownLevel", std::clamp(crownLevel, 0, 3)); }

void GameData::ClearCrownRushProgress() {
    // Must run before the level is zeroed: from level 2 it leaves previous 2 and current 0.
    SetInt("prevCrownLevel", GetShoppingBasketProgress());
    SetInt("crownLevel", 0);
}

void GameData::ClearPlayAnimationLock() {
    SetInt("PlayAnimationLock_Piggy", 0);
    SetInt("PlayAnimationLock_WeeklyOffer", 0);
    SetInt("PlayAnimationLock_STARTER_PACK", 0);
    SetInt("PlayAnimationLock_Tournament", 0);
}

void GameData::IncreaseCloudQuestProgressTemp(int amount) {
    // While the port reports no running win streak, the amount is dropped and the stored progress
    // stays untouched.
    if (!GameDataPort::Get().WinStreakRuns()) return;
    SetInt(CloudQuestProgressKey(), Int(CloudQuestProgressKey(), 0) + amount);
}

int GameData::GetCloudQuestProgressTemp() {
    if (!GameDataPort::Get().WinStreakRuns()) return 0;
    return Int(CloudQuestProgressKey(), 0);
}

void GameData::SetPacked(const std::string& key, const engine::DateTime& d) {
    // The packed form keeps the date's kind, which the plain tick text of SetTicks does not.
    SetString(key, std::to_string(d.ToBinary()));
}

bool GameData::GetPacked(const std::string& key, engine::DateTime& out) {
    int64_t bin = 0;
    // A missing key reads as "0", which parses, so it succeeds with the date packed as 0. On
    // failure `out` is left as it was.
    if (!engine::TryParseInt64(Str(key, "0"), bin)) return false;
    out = engine::DateTime::FromBinary(bin);
    return true;
}

void GameData::SetTicks(const std::string& key, const engine::DateTime& d) {
    SetString(key, std::to_string(d.Ticks()));
}

bool GameData::GetTicks(const std::string& key, engine::DateTime& out) {
    int64_t ticks = 0;
    // The range is tested before the date is built, because a parsed number may still lie outside
    // what a date can hold.
    if (!engine::TryParseInt64(Str(key, "0"), ticks) || ticks < 0 || ticks > engine::DateTime::MaxTicks) return false;
    out = engine::DateTime(ticks);
    return true;
}

namespace {
// The value form of a date read: an unreadable stored text is logged and reads as the minimum date.
engine::DateTime OrMin(bool ok, const engine::DateTime& d, const char* key) {
    if (ok) return d;
    Log::Error(std::string("GameData: ") + key + " does not hold a date");
    return engine::DateTime::MinValue();
}
}  // namespace

engine::DateTime GameData::GetNextWeeklySeasonStartDate() {
    engine::DateTime d;
    // OrMin takes `d` by reference, so it sees the value filled in by the bool overload, whichever
    // argument is evaluated first.
    return OrMin(GetNextWeeklySeasonStartDate(d), d, "NextSeasonStartDateTicks");
}

engine::DateTime GameData::GetNextMissionPassSeasonStartDate() {
    engine::DateTime d;
    return OrMin(GetNextMissionPassSeasonStartDate(d), d, "NextMissionPassSeasonStartDateTicks");
}

engine::DateTime GameData::GetFirstDayGetTimeServer() {
    engine::DateTime d;
    return OrMin(GetFirstDayGetTimeServer(d), d, "FirstTimeGetDayServer");
}

void GameData::ResetStarterPackBuyStatus() { Prefs::DeleteKey("beginner"); }

void GameData::SetProfileStats(const std::map<std::string, nlohmann::json>& stats) {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : stats) j[k] = v;
    SetString("ProfileStats", j.dump());
}

bool GameData::GetProfileStats(std::map<std::string, nlohmann::json>& out) {
    // Cleared first, so old entries never remain, even when the read fails.
    out.clear();
    std::string text = Str("ProfileStats", "");
    if (text.empty()) return true;
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("GameData: ProfileStats is not a JSON object");
        return false;
    }
    for (auto& [k, v] : j.items()) out[k] = v;
    return true;
}

void GameData::DeleteEventData() { GameDataPort::Get().DeleteOfferPluginData(); }

}  // namespace game
