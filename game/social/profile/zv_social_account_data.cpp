#include "game/social/profile/zv_social_account_data.h"

#include <charconv>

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
engine::StaticReset s_flagsReset{[] {
    ZvSocialAccountData::IsFinishSync = false;
    ZvSocialAccountData::EnableForcedSync = false;
}};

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
    if (auto v = ParseNumber<int>(m, key)) {
        if (*v >= 0)
            set(*v);
        else
            engine::Log::Warning(std::string("CloudSave: \"") + key + "\" is negative; the local value is kept");
    }
}

}  // namespace

engine::Event<>& ZvSocialAccountData::CallDeleteAccountDataOnDependencies() {
    static engine::Event<> e;
    static engine::StaticReset reset{[] { e.Clear(); }};
    return e;
}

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
    // The pass is not in this game yet: its progress is empty.
    r["bearPassData"] = "";
    for (const std::string& name : MinuteBoosterData::GetMinuteBoosterNames()) {
        if (name == "doubleCollectMinute" || name == "unlimitedHeart") continue;
        r[name] = std::to_string(MinuteBoosterData::GetBoosterMinuteBinaryFormat(name));
    }
    return r;
}

std::optional<engine::Value::Map> ZvSocialAccountData::PlayerDataToPushToServer() {
    if (!CheckForForceSync()) return std::nullopt;
    return BuildRecord();
}

void ZvSocialAccountData::PullPlayerDataFromServer(const engine::Value::Map& s) {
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
    if (auto v = ParseBool(s, "notShownInterBefore"); v && !*v) GameData::SetHasShownInterBefore();
    if (auto v = ParseBool(s, "lostFirstHeart"); v && *v) GameData::SetLostFirstHeart();
    if (auto v = ParseBool(s, "boughtAnyBundle"); v && *v) GameData::SetBoughtAnyBundle();
    if (auto v = ParseNumber<int64_t>(s, "unlimitedHeart")) Heart::SetUnlimitedBinaryFormat(*v);
    if (auto v = ParseNumber<int>(s, "live")) {
        if (*v >= 0)
            Heart::SetLive(std::min(*v, Heart::GetMaxHeartBaseOnMissionPassActivated()));
        else
            engine::Log::Warning("CloudSave: \"live\" is negative; the local value is kept");
    }
    Count(s, "shield", GameData::SetShield);
    engine::GameTrace::Emit("cloud_pull", {{"level", GameData::GetCurrentDisplayLevel()},
                                           {"coin", GameData::GetCoin()},
                                           {"growth", GameData::GetGrowth()},
                                           {"freeze", GameData::GetFreeze()},
                                           {"magnet", GameData::GetMagnet()},
                                           {"lives", Heart::GetHeart()}});
}

void ZvSocialAccountData::SyncDataWithServerData(const engine::Value::Map& serverData) {
    if (GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Play) return;
    if (!CheckForForceSync()) return;
    auto level = ParseNumber<int>(serverData, "level");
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
    CallDeleteAccountDataOnDependencies().Raise();
    engine::GameTrace::Emit("cloud_wipe", {{"level", GameData::GetCurrentDisplayLevel()}});
}

}  // namespace game
