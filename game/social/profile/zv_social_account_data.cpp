/*
 * Turns the player's local progress into one flat record for the cloud, applies such a record to
 * the local stores, and wipes those stores. The sync compares levels only and leaves the transfer
 * to Plexa::SocialAccountData. Values are read back through one text form, so a count stored as an
 * integer, a whole double or a string parses alike. Three fields belong to outside features and go
 * through a process-wide table of getters and setters. A key written by BuildRecord has to match
 * the key read in the pull, because a missing key is skipped without a warning.
 */
#include "game/social/profile/zv_social_account_data.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/tools/game_trace.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/data/level_difficulty_reward_ctrl.h"
#include "game/data/minute_booster_data.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/liveevents/game_event_manager.h"
#include "game/shop/piggy_bank_controller.h"
#include "game/shop/shop_content_controller.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/fb_group_invite.h"

namespace game {

namespace {
// Both flags are process-wide, so a reset has to lower them by hand; a leftover EnableForcedSync
// would open the sync gate without any provider.
engine::StaticReset s_flagsReset{[] {
    ZvSocialAccountData::IsFinishSync = false;
    ZvSocialAccountData::EnableForcedSync = false;
}};

// Tries the exact types first and the general number last. A double counts only when it is whole:
// 5.0 gives "5", while 5.5 gives nothing.
std::optional<std::string> TextOf(const engine::Value& v) {
    std::string s;
    if (v.TryGet(s)) return s;
    int32_t i = 0;
    if (v.TryGet(i)) return std::to_string(i);
    int64_t l = 0;
    if (v.TryGet(l)) return std::to_string(l);
    bool b = false;
    if (v.TryGet(b)) return b ? "true" : "false";
    double d = 0;
    if (v.TryGetNumber(d) && d == static_cast<double>(static_cast<int64_t>(d)))
        return std::to_string(static_cast<int64_t>(d));
    return std::nullopt;
}

// A missing key returns nothing silently; a bad value returns nothing with a warning. The whole
// text has to be consumed, so "12" passes while "12abc" and an empty text fail. Range counts too:
// "3000000000" is refused for int but read for int64_t.
template <typename T>
std::optional<T> ParseNumber(const engine::Value::Map& m, const char* key) {
    auto it = m.find(key);
    if (it == m.end()) return std::nullopt;
    auto text = TextOf(it->second);
    T v{};
    if (text) {
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
        if (ec == std::errc() && end == text->data() + text->size()) return v;
    }
    engine::Log::Warning(std::string("CloudSave: \"") + key + "\" is not a number; the local value is kept");
    return std::nullopt;
}

// The fallback differs from ParseNumber: a key that is present but unreadable gives false, not
// nothing, so the caller acts on it. "TRUE", for example, is logged and read as false.
std::optional<bool> ParseBool(const engine::Value::Map& m, const char* key) {
    auto it = m.find(key);
    if (it == m.end()) return std::nullopt;
    auto text = TextOf(it->second);
    if (text == "true" || text == "True" || text == "1") return true;
    if (text == "false" || text == "False" || text == "0") return false;
    engine::Log::Warning(std::string("CloudSave: \"") + key + "\" is not a flag; read as false");
    return false;
}

// A count field: applied when it parses and is not negative.
template <typename Set>
void Count(const engine::Value::Map& m, const char* key, Set set) {
    // Zero passes, so a server count of 0 does overwrite a local 7.
    if (auto v = ParseNumber<int>(m, key)) {
        if (*v >= 0)
            set(*v);
        else
            engine::Log::Warning(std::string("CloudSave: \"") + key + "\" is negative; the local value is kept");
    }
}

// One feature's text in the record. Either function may be empty; FieldText and ApplyField test
// for that before calling.
struct FeatureField {
    std::string name;
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
};

// FindField returns pointers into this vector, so use them at once: a later push_back or erase can
// leave them dangling.
std::vector<FeatureField>& Fields() {
    static std::vector<FeatureField> fields;
    static engine::StaticReset reset{[] { fields.clear(); }};
    return fields;
}

FeatureField* FindField(const std::string& name) {
    for (auto& f : Fields())
        if (f.name == name) return &f;
    return nullptr;
}

// An unregistered feature and one without progress both give an empty string, which ApplyField
// ignores on the way back.
std::string FieldText(const char* name) {
    FeatureField* f = FindField(name);
    return f && f->get ? f->get() : std::string();
}

// A short fingerprint of a feature's text for the traces (the text itself may be long): 0 for none.
uint32_t Fingerprint(const std::string& text) {
    if (text.empty()) return 0;
    // FNV-1a over the bytes; the uint32_t wrap-around is part of the hash. A result of 0 is
    // returned as 1, because 0 is reserved for an empty text.
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h == 0 ? 1 : h;
}

// Missing, non-text and empty fields all give 0, so the trace does not tell them apart.
uint32_t FieldFingerprint(const engine::Value::Map& m, const char* name) {
    auto it = m.find(name);
    std::string text;
    return it != m.end() && it->second.TryGet(text) ? Fingerprint(text) : 0;
}

// Without a registered setter the text is passed over and not kept for later, so a feature has to
// register before the pull that should reach it.
void ApplyField(const engine::Value::Map& m, const char* name) {
    auto it = m.find(name);
    if (it == m.end()) return;
    std::string text;
    if (!it->second.TryGet(text)) {
        engine::Log::Warning(std::string("CloudSave: \"") + name + "\" is not text; the local progress is kept");
        return;
    }
    // Empty text is what a push carries when there is no progress; stopping here keeps it from
    // erasing local progress.
    if (text.empty()) return;
    FeatureField* f = FindField(name);
    if (f && f->set) f->set(text);
}

}  // namespace

// Replacing in place keeps one entry per name, as FindField stops at the first match. The
// functions stay callable until they are replaced or cleared, so whatever they capture must live
// that long.
void ZvSocialAccountData::SetFeatureField(const std::string& field, std::function<std::string()> get,
                                          std::function<void(const std::string&)> set) {
    if (FeatureField* f = FindField(field)) {
        f->get = std::move(get);
        f->set = std::move(set);
        return;
    }
    Fields().push_back({field, std::move(get), std::move(set)});
}

void ZvSocialAccountData::ClearFeatureField(const std::string& field) {
    auto& fields = Fields();
    fields.erase(std::remove_if(fields.begin(), fields.end(), [&](const FeatureField& f) { return f.name == field; }),
                 fields.end());
}

engine::Event<>& ZvSocialAccountData::CallDeleteAccountDataOnDependencies() {
    static engine::Event<> e;
    static engine::StaticReset reset{[] { e.Clear(); }};
    return e;
}

// One qualifying sign-in kind is enough: with two linked ids and one marked logged out, the other
// still counts.
bool ZvSocialAccountData::HaveAnyProvider() {
    const auto& doc = Plexa::UserManager::CurrentUser();
    if (!Plexa::LoginManager::IsLoggedIn() || !doc) return false;
    for (const auto& [type, key] : Plexa::SignInConst::SignInUserKeys()) {
        auto it = doc->find(key);
        std::string id;
        if (it != doc->end() && it->second.TryGet(id) && !id.empty() &&
            !Plexa::SocialAccountData::GetDidLogoutProvider(type))
            return true;
    }
    return false;
}

bool ZvSocialAccountData::CheckForForceSync() { return HaveAnyProvider() || EnableForcedSync; }

engine::Value::Map ZvSocialAccountData::BuildRecord() {
    engine::Value::Map r;
    r["level"] = GameData::GetCurrentLevel();
    r["live"] = Heart::GetHeart();
    r["coin"] = GameData::GetCoin();
    r["compass"] = GameData::GetCompass();
    r["freeze"] = GameData::GetFreeze();
    r["lightning"] = GameData::GetLightning();
    r["growth"] = GameData::GetGrowth();
    r["magnet"] = GameData::GetMagnet();
    r["shield"] = GameData::GetShield();
    r["extraTime"] = GameData::GetExtraTime();
    r["StarChestProgress"] = GameData::GetStarChestProgress();
    r["LevelChestAvailability"] = GameData::GetLevelChestAvailability();
    r["crownCrushLevel"] = GameData::GetShoppingBasketProgress();
    r["notShownInterBefore"] = GameData::HasNotShownInterBefore();
    r["lostFirstHeart"] = GameData::LostFirstHeart();
    r["boughtAnyBundle"] = GameData::BoughtAnyBundle();
    r["unlimitedHeart"] = static_cast<long long>(Heart::GetUnlimitedHeartBinaryFormat());
    r[PassField] = FieldText(PassField);
    r[WeeklyField] = FieldText(WeeklyField);
    r[WinStreakField] = FieldText(WinStreakField);
    // Minute boosters are stored as decimal text, which the pull reads with ParseNumber<int64_t>.
    // unlimitedHeart is skipped because its value from Heart is already in the record and would be
    // overwritten.
    for (const std::string& name : MinuteBoosterData::GetMinuteBoosterNames()) {
        if (name == "doubleCollectMinute" || name == "unlimitedHeart") continue;
        r[name] = std::to_string(MinuteBoosterData::GetBoosterMinuteBinaryFormat(name));
    }
    return r;
}

// An empty optional means the gate is closed, which is different from a record whose fields are
// empty.
std::optional<engine::Value::Map> ZvSocialAccountData::PlayerDataToPushToServer() {
    if (!CheckForForceSync()) return std::nullopt;
    engine::Value::Map r = BuildRecord();
    engine::GameTrace::Emit("cloud_record", {{"level", GameData::GetCurrentDisplayLevel()},
                                             {"pass", FieldFingerprint(r, PassField)},
                                             {"weekly", FieldFingerprint(r, WeeklyField)},
                                             {"streak", FieldFingerprint(r, WinStreakField)}});
    return r;
}

void ZvSocialAccountData::PullPlayerDataFromServer(const engine::Value::Map& s) {
    // A level of 0 or less never replaces the local one; SyncDataWithServerData likewise treats it
    // as no usable level.
    if (auto level = ParseNumber<int>(s, "level"); level && *level > 0) {
        GameData::ForceUpdateLevel(*level);
        GameData::ClearSaveLevel();
    }
    Count(s, "compass", GameData::SetCompass);
    Count(s, "coin", GameData::SetCoin);
    Count(s, "freeze", GameData::SetFreeze);
    Count(s, "lightning", GameData::SetLightning);
    Count(s, "growth", GameData::SetGrowth);
    Count(s, "magnet", GameData::SetMagnet);
    Count(s, "extraTime", GameData::SetExtraTime);
    Count(s, "StarChestProgress", GameData::SetStarChestProgress);
    if (auto v = ParseBool(s, "LevelChestAvailability")) GameData::SetLevelChestAvailable(*v);
    Count(s, "crownCrushLevel", GameData::SetCrownRushProgress);
    for (const std::string& name : MinuteBoosterData::GetMinuteBoosterNames()) {
        if (name == "doubleCollectMinute") continue;
        if (auto v = ParseNumber<int64_t>(s, name.c_str())) MinuteBoosterData::SetBoosterMinuteBinaryFormat(name, *v);
    }
    // These three flags move one way only: the first acts on false, the other two on true, so a
    // pull does not take back what is already recorded here.
    if (auto v = ParseBool(s, "notShownInterBefore"); v && !*v) GameData::SetHasShownInterBefore();
    if (auto v = ParseBool(s, "lostFirstHeart"); v && *v) GameData::SetLostFirstHeart();
    if (auto v = ParseBool(s, "boughtAnyBundle"); v && *v) GameData::SetBoughtAnyBundle();
    if (auto v = ParseNumber<int64_t>(s, "unlimitedHeart")) Heart::SetUnlimitedBinaryFormat(*v);
    ApplyField(s, PassField);
    ApplyField(s, WeeklyField);
    ApplyField(s, WinStreakField);
    // Stays after the pass field, so a maximum that the pass setter changes is already in force
    // when the cap is read. With a cap of 5, a stored 8 gives 5 lives and a stored 3 gives 3.
    if (auto v = ParseNumber<int>(s, "live")) {
        if (*v >= 0)
            Heart::SetLive(std::min(*v, Heart::GetMaxHeartBaseOnMissionPassActivated()));
        else
            engine::Log::Warning("CloudSave: \"live\" is negative; the local value is kept");
    }
    Count(s, "shield", GameData::SetShield);
    // The counts are read back from the local stores, but the fingerprints come from the received
    // record: they show what arrived, not what the features accepted.
    engine::GameTrace::Emit("cloud_pull", {{"level", GameData::GetCurrentDisplayLevel()},
                                           {"coin", GameData::GetCoin()},
                                           {"growth", GameData::GetGrowth()},
                                           {"freeze", GameData::GetFreeze()},
                                           {"magnet", GameData::GetMagnet()},
                                           {"lives", Heart::GetHeart()},
                                           {"pass", FieldFingerprint(s, PassField)},
                                           {"weekly", FieldFingerprint(s, WeeklyField)},
                                           {"streak", FieldFingerprint(s, WinStreakField)}});
}

void ZvSocialAccountData::SyncDataWithServerData(const engine::Value::Map& serverData) {
    // Both early returns leave IsFinishSync as it was, so a later call can still set it.
    if (GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Play) return;
    if (!CheckForForceSync()) return;
    auto level = ParseNumber<int>(serverData, "level");
    // With a server level of 40, a local 35 pulls, a local 42 pushes and a local 40 moves nothing,
    // even if coins differ. A missing, unreadable or non-positive level pushes.
    if (level && *level > 0) {
        const int local = GameData::GetCurrentLevel();
        if (*level > local)
            Plexa::SocialAccountData::PullPlayerDataFromServer();
        else if (*level < local)
            Plexa::SocialAccountData::PushPlayerDataToServer();
    } else {
        Plexa::SocialAccountData::PushPlayerDataToServer();
    }
    IsFinishSync = true;
}

void ZvSocialAccountData::DeleteDeviceData(bool forAccountDeletion) {
    Heart::ResetToDefaultHeart();
    GameData::ForceUpdateLevel(forAccountDeletion ? 0 : 1);
    GameData::ClearSaveLevel();
    GameData::ClearGameData();
    // The starting values are written after ClearGameData, so they hold whatever that call clears.
    GameData::SetGrowth(DefaultBoosterValue);
    GameData::SetFreeze(DefaultBoosterValue);
    GameData::SetCoin(0);
    GameData::SetLightning(DefaultBoosterValue);
    GameData::SetMagnet(DefaultBoosterValue);
    GameData::SetCompass(DefaultBoosterValue);
    GameData::SetShield(DefaultBoosterValue);
    GameData::SetExtraTime(DefaultBoosterValue);
    GameData::ResetLevelChestProgress();
    GameData::ResetStarChestProgress();
    GameData::SetStarChestAvailable(false);
    GameData::SetLevelChestAvailable(false);
    GameData::ClearCrownRushProgress();
    GameData::DeleteEventData();
    GameData::ResetStarterPackBuyStatus();
    GameData::SetHaveOpenLeaderboard(false);
    GameData::SetRecheckedGoldenNamePreviousVersion(false);
    Plexa::StateFbGroupInvite::OnResetData();
    GameData::ClearAllStreakData();
    if (GameEventManager* events = GameEventManager::I()) events->DeteteAllGameEventData();
    PiggyBankController::Reset();
    MinuteBoosterData::ResetAll();
    ShopContentController::DeleteFreeAndAdCoinData();
    GameData::ResetFirstTry();
    LevelDifficultyRewardCtrl::WinHardLevelReward = 0;
    // Raised after the resets above, so a listener that reads level, coins or boosters meets the
    // new values and not the old account's.
    CallDeleteAccountDataOnDependencies().Raise();
    engine::GameTrace::Emit("cloud_wipe", {{"level", GameData::GetCurrentDisplayLevel()}});
}

}  // namespace game
