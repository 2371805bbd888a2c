/*
 * Keeps the player's profile statistics in a map tied to one user id, and sends them to the social
 * profile in batches. Win, login and profile events come in through the subscriptions made by
 * `Start`; their handlers load the right user's map before changing it. A separate count of
 * updates, kept in the prefs, and the levels gained since the last push decide when the map goes
 * out. All of this shares the single state behind `S()`.
 */
#include "game/social/profile/gpx_profile_manager.h"

#include <cstdlib>
#include <map>

#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/game_data.h"
#include "game/social/client/login_manager.h"
#include "game/social/profile/profile_account.h"
#include "game/social/profile/profile_popups.h"
#include "game/social/profile/seasonal_utils.h"
#include "game/social/profile/social_profile_manager.h"
#include "game/ui/screens/view_manager.h"

namespace {

using Json = nlohmann::json;
constexpr const char* kUserId = "UserId";
constexpr const char* kLatestLogin = "LatestTimeLoggedIn";
constexpr const char* kCount = "StatsUpdateCount";
// The fields that start at zero for a new map and for which the larger of the local and remote
// values wins.
const char* const kKeys[] = {"FTW", "HM", "HR", "LWS", "TSW", "LD"};

struct ProfileManagerState {
    engine::Event<> firstTryWin, threeStarsWin, winLevel;
    std::map<std::string, Json> stats;
    bool gotStats = false;
    int latestLevel = 0;
    // Below zero means not read from the prefs yet; `Count` loads it on first use.
    int count = -1;
    std::vector<std::pair<engine::Event<>*, engine::EventToken>> wins;
    std::vector<std::pair<engine::Event<bool>*, engine::EventToken>> social;
};
ProfileManagerState& S() {
    static ProfileManagerState s;
    return s;
}
engine::StaticReset g_reset([] {
    // Has to come before the state is replaced: the tokens live in it, and without them the
    // handlers on the social events could no longer be removed.
    GPX_ProfileManager::Stop();
    S() = ProfileManagerState{};
    GPX_ProfileManager::OpenPopupUserProfileUIOnExit = false;
});

int Count() {
    if (S().count < 0) S().count = engine::Prefs::GetInt(kCount, 0);
    return S().count;
}

void SetCount(int n) {
    S().count = n;
    engine::Prefs::SetInt(kCount, n);
}

int StatOf(const std::map<std::string, Json>& m, const char* key) {
    // A missing key or a value that is not an integer reads as 0, so callers can add to a field
    // that doesn't exist yet.
    auto it = m.find(key);
    return it != m.end() && it->second.is_number_integer() ? static_cast<int>(it->second.get<int64_t>()) : 0;
}

void Store() { game::GameData::SetProfileStats(S().stats); }

// Loads the map of the current user: the profile's copy merged with the local one of the same user.
void GetStatsIfNeeded(bool value) {
    // A map already loaded for this user is kept; a changed user id forces a new load. `value`
    // says whether the profile's copy may be used, and is false after a failed profile update.
    std::string uid = Plexa::ProfileAccount::Uid();
    auto own = S().stats.find(kUserId);
    if (S().gotStats && own != S().stats.end() && own->second == uid) return;
    S().gotStats = true;
    S().latestLevel = game::GameData::GetCurrentDisplayLevel();
    std::map<std::string, Json> local;
    bool haveLocal = game::GameData::GetProfileStats(local) && !local.empty();
    engine::Value::Map remote = Plexa::SocialProfileManager::Stats();
    std::map<std::string, Json> stats;
    if (value && !remote.empty()) {
        for (const auto& [k, v] : remote)
            if (int64_t n = 0; v.TryGetInt64(n)) stats[k] = n;
        auto lu = local.find(kUserId);
        // Local progress counts only if it is stamped with the same user. With FTW at 12 remotely
        // and 15 locally the result is 15; with 9 locally it stays 12.
        if (haveLocal && lu != local.end() && lu->second == uid)
            for (const char* key : kKeys)
                if (stats.count(key) && local.count(key) && StatOf(local, key) > StatOf(stats, key))
                    stats[key] = StatOf(local, key);
    } else {
        auto lu = local.find(kUserId);
        // Without a usable remote copy, a local map that has no user id yet is accepted too, and
        // gets the current id below.
        if (haveLocal && (lu == local.end() || lu->second == uid)) stats = local;
    }
    if (stats.empty())
        for (const char* key : kKeys) stats[key] = 0;
    if (!stats.count(kUserId)) stats[kUserId] = uid;
    S().stats = stats;
    Store();
}

void IncreaseData(const char* field, int amount) {
    S().stats[field] = StatOf(S().stats, field) + amount;
    Store();
}

void Counted(const char* field, int times) {
    GetStatsIfNeeded(true);
    for (int i = 0; i < times; ++i) IncreaseData(field, 1);
    // One call is one update, whatever its amount: three helps received raise HR by 3 but the
    // count by 1.
    SetCount(Count() + 1);
}

void Push() {
    engine::Value::Map stats;
    // The user id only marks whose map this is locally, so it is not sent.
    for (const auto& [k, v] : S().stats)
        if (k != kUserId && v.is_number_integer()) stats[k] = v.get<int64_t>();
    Plexa::SocialProfileManager::UpdateStats(stats);
    Plexa::SocialProfileManager::UpdateLevel(game::GameData::GetCurrentDisplayLevel());
    // From here `LevelDifference` starts again at 0. Resetting the update count is left to the
    // callers.
    S().latestLevel = game::GameData::GetCurrentDisplayLevel();
}

// Until a map is loaded `latestLevel` is no real starting point, and the whole current level would
// look like a gain.
int LevelDifference() { return S().gotStats ? game::GameData::GetCurrentDisplayLevel() - S().latestLevel : 0; }

}  // namespace

engine::Event<>& GPX_ProfileManager::FirstTryWinTrigger() { return S().firstTryWin; }
engine::Event<>& GPX_ProfileManager::OnThreeStarsWinTrigger() { return S().threeStarsWin; }
engine::Event<>& GPX_ProfileManager::OnWinLevelTrigger() { return S().winLevel; }

void GPX_ProfileManager::Start() {
    // Makes a repeated start harmless: with the old subscriptions still in place, each win would
    // be counted twice.
    Stop();
    auto& s = S();
    s.wins.push_back({&s.firstTryWin, s.firstTryWin.Subscribe([] { Counted("FTW", 1); })});
    s.wins.push_back({&s.threeStarsWin, s.threeStarsWin.Subscribe([] { Counted("TSW", 1); })});
    s.wins.push_back({&s.winLevel, s.winLevel.Subscribe([] {
                          GetStatsIfNeeded(true);
                          int streak = game::GameData::GetCurrentWinStreak();
                          // Keeps the highest streak seen: at 5, a streak of 7 raises it to 7 and
                          // a streak of 3 changes nothing.
                          if (StatOf(S().stats, "LWS") < streak) S().stats["LWS"] = streak;
                      })});
    s.social.push_back({&Plexa::SocialListener::OnLoggedIn(),
                        Plexa::SocialListener::OnLoggedIn().Subscribe([](bool ok) { IncreaseLoginDays(ok); })});
    s.social.push_back(
        {&Plexa::SocialListener::OnUpdatedProfile(), Plexa::SocialListener::OnUpdatedProfile().Subscribe([](bool ok) {
             GetStatsIfNeeded(ok);
             OnCheckFirstTimeChangeName(ok);
         })});
}

void GPX_ProfileManager::Stop() {
    for (auto& [e, t] : S().wins) e->Unsubscribe(t);
    for (auto& [e, t] : S().social) e->Unsubscribe(t);
    S().wins.clear();
    S().social.clear();
}

engine::Value::Map GPX_ProfileManager::Stats() {
    GetStatsIfNeeded(true);
    engine::Value::Map out;
    for (const auto& [k, v] : S().stats)
        if (v.is_number_integer()) out[k] = v.get<int64_t>();
    return out;
}

int GPX_ProfileManager::StatsUpdateCount() { return Count(); }

int64_t GPX_ProfileManager::LatestTimeLoggedIn() {
    // Written as text (64-bit); an older build wrote a 32-bit number under the same key.
    std::string text = engine::Prefs::GetString(kLatestLogin);
    if (!text.empty()) return std::atoll(text.c_str());
    // The unsigned cast restores times that no longer fit a signed 32-bit number: a stored
    // -2147483648 reads as 2147483648.
    return engine::Prefs::HasKey(kLatestLogin) ? static_cast<uint32_t>(engine::Prefs::GetInt(kLatestLogin)) : 0;
}

void GPX_ProfileManager::IncreaseLoginDays(bool success) {
    if (!success || !Plexa::LoginManager::IsLoggedIn()) return;
    GetStatsIfNeeded(true);
    int64_t now = WeeklyChallenge::RealTimeManager::GetRealCurrentTime().ToUnixSeconds();
    int64_t off = Plexa::SeasonalUtils::DeviceOffsetSeconds();
    int64_t last = LatestTimeLoggedIn();
    // Days are numbered in the device's local time, so the day changes at the player's midnight
    // and not at UTC midnight.
    int64_t today = (now + off) / Plexa::SeasonalUtils::kDay;
    // A second login on the same day adds nothing, nor does one with the clock behind the last
    // login. A `last` of 0 means no login is recorded, and this one counts.
    if (last != 0 && (last + off) / Plexa::SeasonalUtils::kDay >= today) return;
    IncreaseData("LD", 1);
    SetCount(Count() + 1);
    engine::Prefs::DeleteKey(kLatestLogin);
    engine::Prefs::SetString(kLatestLogin, std::to_string(now));
}

void GPX_ProfileManager::IncreaseHelpMadeStat(bool isSuccess) {
    if (isSuccess) Counted("HM", 1);
}

void GPX_ProfileManager::IncreaseHelpReceivedStat(int helpCount) { Counted("HR", helpCount); }

void GPX_ProfileManager::CheckIfPushToRemoteNeeded() {
    // With nothing loaded the map is empty, and a push would send that instead of the player's
    // statistics.
    if (!S().gotStats) return;
    if (Count() >= UpdateCountUntilPush || LevelDifference() > UpdateLevelCountUntilPush) {
        Push();
        S().count = 0;
    }
}

void GPX_ProfileManager::OnOpenOwnProfile() {
    GetStatsIfNeeded(true);
    if (Plexa::ProfileAccount::NeedToSetProfile()) return;
    // Far more eager than the batched check: a single counted update, or one level gained since
    // the last push, is enough.
    if (Count() + LevelDifference() > 0) {
        Push();
        S().count = 0;
        engine::Prefs::DeleteKey(kCount);
    }
}

void GPX_ProfileManager::OnCheckFirstTimeChangeName(bool success) {
    // Below display level 18 the open request is left standing; from 18 on, the first successful
    // update uses it up, even if the player isn't on the home screen.
    if (!success || game::GameData::GetCurrentDisplayLevel() < 18) return;
    const game::ViewManager* views = game::ViewManager::I();
    // Opening the own card pushes the statistics and the level as any opening does.
    if (OpenPopupUserProfileUIOnExit && views && views->IsHome()) Plexa::ProfilePopups::OpenUserProfile("");
    OpenPopupUserProfileUIOnExit = false;
}

void GPX_ProfileManager::OnDeleteAccount() {
    S().stats.clear();
    S().gotStats = false;
    S().latestLevel = game::GameData::GetCurrentDisplayLevel();
    S().count = 0;
    engine::Prefs::DeleteKey(kCount);
    engine::Prefs::DeleteKey(kLatestLogin);
    // Writes the emptied map over the local copy. `GetStatsIfNeeded` ignores an empty one, so the
    // deleted account's numbers can't come back from it.
    Store();
}
