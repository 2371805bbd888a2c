/*
 * Keeps the player's win streak record and moves it through a season. The working copy is
 * UserProgress, measured against the ladder in CheckPointList; SaveProgress writes it to the
 * event's preference store, which several queries read instead of the working copy. InitLocalData
 * must build both before wins and losses are counted. Wins climb through IncreaseProgress, losses
 * cost lives through DecreaseLive, and chests are tracked both in the record and in the reward
 * ledger. A season closes with ShowClaimAllReward, then EndOfEvent, which after a short delay may
 * run HandleNewSeason.
 */
#include "game/features/winstreak/personal_win_streak_data_manager.h"

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "game/core/config/cheat_keys.h"
#include "game/core/services/local_resource_manager.h"
#include "game/data/game_data.h"
#include "game/data/reward_ledger.h"
#include "game/features/winstreak/personal_win_streak_button.h"
#include "game/features/winstreak/popup/personal_win_streak_popup.h"
#include "game/features/winstreak/popup/personal_win_streak_popup_controller.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/liveevents/time_server_manager.h"

using namespace game::GameEventPlayerPrefsExtensions;
using PersonalWinStreak::UserProgressData;

namespace PersonalWinStreak {
// Holds the progress from before the wins not yet shown. It is a function-local static, so it
// exists from the first call on, and the StaticReset empties it along with the other registered
// statics. Callers get a reference and may change or clear it.
std::optional<UserProgressData>& PopupStartSnapshot() {
    static std::optional<UserProgressData> snapshot;
    static engine::StaticReset reset{[] { snapshot.reset(); }};
    return snapshot;
}
}  // namespace PersonalWinStreak

void PersonalWinStreakDataManager::Awake() {
    SingletonMono::Awake();
    // A second instance stops here, so only the registered singleton loads the configuration.
    if (I() != this) return;
    configFile = PersonalWinStreak::PersonalWinStreakConfigSO::Load();
}

game::GameEventPlayerPrefs* PersonalWinStreakDataManager::Store() const {
    return game::GameEventPlayerPrefsManager::Get(game::GameEventConstant::PERSONAL_WINSTREAK_CHALLENGE);
}

// ---- clocks ----

// The debug clock (developer runs only) shifts both clocks.
engine::DateTime PersonalWinStreakDataManager::CurrentDateTime() {
    // A shifted debug clock replaces the server's time with the shifted device time, so the season
    // can be moved by hand. Without a shift the server's time decides.
    if (game::CheatKeys::IsLocalTimeShifted()) return game::CheatKeys::Shift(engine::Clock::Now());
    return TimeServer::TimeServerManager::CurrentDateTime();
}

engine::DateTime PersonalWinStreakDataManager::DateTimeNow() { return game::CheatKeys::Shift(engine::Clock::Now()); }

// ---- queries ----

int PersonalWinStreakDataManager::GetCurrentSeason() const {
    // -1 stands for no configuration, here and in GetSeasonHaveProgress.
    return ConfigValueFromRemote ? ConfigValueFromRemote->GetSeason(CurrentDateTime()) : -1;
}

// The season the player joined, which can lie behind GetCurrentSeason once the next one has begun.
// Without a join time, the device clock stands in for it.
int PersonalWinStreakDataManager::GetSeasonHaveProgress() const {
    if (!ConfigValueFromRemote) return -1;
    return ConfigValueFromRemote->GetSeason(GetJoinTimeStamp().value_or(engine::Clock::Now()));
}

std::optional<UserProgressData> PersonalWinStreakDataManager::GetCurrentCheckPointProgress() const {
    return UserProgressData::FromJson(GetString(Store(), kCurrentUserProgress, ""));
}

// Answers from the stored record and reports no progress while offline. A player back at the first
// check point still counts as having progress if a higher one was reached or a chest claimed.
// Lives alone do not count.
bool PersonalWinStreakDataManager::IsHaveProgress() const {
    if (!TimeServer::TimeServerManager::CheckInternetConnection()) return false;
    auto p = GetCurrentCheckPointProgress();
    return p && (p->CheckPointIndex != 0 || p->ProgressInCheckPoint != 0 || p->HighestCheckPointReach != 0 ||
                 !p->CheckPointHasClaimed.empty());
}

// A finished ladder or a concluded countdown closes the event before seasons are compared. After
// that it is open while the joined season is the current one. A player from an older season keeps
// it open for as long as the record shows progress.
bool PersonalWinStreakDataManager::IsEventOpening() const {
    auto stored = GetCurrentCheckPointProgress();
    if ((stored && IsReachedFinalCheckPoint(stored)) ||
        PersonalWinStreak::PersonalWinStreakTimeController::IsTickConclude)
        return false;
    if (GetSeasonHaveProgress() == GetCurrentSeason()) return true;
    return IsHaveProgress();
}

// The last check point's index alone is not enough, its wins must be complete too. With five check
// points and a last count of 10, index 4 with 9 wins is not final and index 4 with 10 is.
// IncreaseProgress holds a finished record at exactly this state.
bool PersonalWinStreakDataManager::IsReachedFinalCheckPoint(const std::optional<UserProgressData>& p) const {
    if (!p || CheckPointList.empty()) return false;
    const int last = static_cast<int>(CheckPointList.size()) - 1;
    return p->CheckPointIndex == last && p->ProgressInCheckPoint >= CheckPointList[last].WinStreakCount;
}

// No stored record counts as the base as well. Unlike IsHaveProgress, this ignores claimed chests
// and the highest check point.
bool PersonalWinStreakDataManager::IsAtBase() const {
    auto p = GetCurrentCheckPointProgress();
    return !p || (p->CheckPointIndex == 0 && p->ProgressInCheckPoint == 0);
}

float PersonalWinStreakDataManager::PercentCompleteCurrentCheckPoint() const {
    const int i = UserProgress.CheckPointIndex;
    // An index outside the ladder shows an empty ring instead of reading past the list, which also
    // covers a ladder not built yet.
    if (UserProgress.ProgressInCheckPoint == 0 || i < 0 || i >= static_cast<int>(CheckPointList.size())) return 0;
    // A count cut to 0 or less by the adjustment is passed at once: it shows full.
    if (CheckPointList[i].WinStreakCount <= 0) return 1;
    // Both sides are cast because integer division would drop the fraction: 3 wins of 4 give 0.75,
    // not 0.
    return static_cast<float>(UserProgress.ProgressInCheckPoint) / static_cast<float>(CheckPointList[i].WinStreakCount);
}

// Example: with the highest check point at 3 and chests 0 and 2 claimed, two claims lie below 3
// and one chest, number 1, is waiting. A claim at index 3 or above is not subtracted.
int PersonalWinStreakDataManager::AmountOfUnclaimedReward() const {
    // The chests below the highest check point reached; the top one is claimed in the popup.
    const int reached = UserProgress.HighestCheckPointReach;
    int claimedBelow = 0;
    for (int c : UserProgress.CheckPointHasClaimed)
        if (c < reached) ++claimedBelow;
    return std::max(0, reached - claimedBelow);
}

// Compares sizes only, so it relies on the claimed list holding no index twice. AddClaimReward and
// InitLocalData keep to that by checking before they append.
bool PersonalWinStreakDataManager::IsUserClaimAllChest() const {
    return ConfigValueFromRemote &&
           UserProgress.CheckPointHasClaimed.size() == ConfigValueFromRemote->checkpoints.size();
}

bool PersonalWinStreakDataManager::IsHasClaimedCheckPoint(int index) const {
    const auto& c = UserProgress.CheckPointHasClaimed;
    return std::find(c.begin(), c.end(), index) != c.end();
}

bool PersonalWinStreakDataManager::IsPopupShowing() const {
    return gameEvent && gameEvent->CurrentPopupController && gameEvent->CurrentPopupController->IsShowing;
}

// ---- stored values ----

std::optional<engine::DateTime> PersonalWinStreakDataManager::GetJoinTimeStamp() const {
    return GetDateTime(Store(), kJoinTimeStamp);
}
void PersonalWinStreakDataManager::SetJoinTimeStampPref(engine::DateTime time) {
    // An unchanged time is not written again.
    if (auto stored = GetJoinTimeStamp(); stored && *stored == time) return;
    SetDateTime(Store(), kJoinTimeStamp, time);
}
int PersonalWinStreakDataManager::GetSelectCurrentSeasonIndex() const {
    return GetInt(Store(), kCurrentSeasonIndex, 0);
}
void PersonalWinStreakDataManager::SetSelectCurrentSeasonIndex(int value) {
    SetInt(Store(), kCurrentSeasonIndex, value);
}
int PersonalWinStreakDataManager::GetSeasonRaceFinish() const { return GetInt(Store(), kFinishChallengeSeason, 0); }
void PersonalWinStreakDataManager::SetSeasonRaceFinish() {
    if (!ConfigValueFromRemote) return;
    // Uses the season of the join time, not the current one: the next season may already be
    // running when the player finishes the old one.
    const int season = ConfigValueFromRemote->GetSeason(GetJoinTimeStamp().value_or(engine::Clock::Now()));
    SetInt(Store(), kFinishChallengeSeason, season);
    engine::Log::Info("---SetSeasonRaceFinish CloudQuest: " + std::to_string(season));
}
// -1 means that no percentage is stored. InitLocalData passes the value on to the ladder's
// builder, which adjusts the counts by it.
float PersonalWinStreakDataManager::GetLastSeasonCompletePercentage() const {
    return GetFloat(Store(), kLastSeasonScoreCompletePercentage, -1);
}
void PersonalWinStreakDataManager::SetLastSeasonCompletePercentage(float value) {
    SetFloat(Store(), kLastSeasonScoreCompletePercentage, value);
}
std::string PersonalWinStreakDataManager::GetPreviousChosenConfigKey() const {
    return GetString(Store(), kPreviousChallengeKey, "");
}
void PersonalWinStreakDataManager::SetPreviousChosenConfigKey(const std::string& key) {
    SetString(Store(), kPreviousChallengeKey, key);
}
std::string PersonalWinStreakDataManager::GetPreviousChosenStartDate() const {
    return GetString(Store(), kPreviousChallengeStartDate, "");
}
void PersonalWinStreakDataManager::SetPreviousChosenStartDate(const std::string& date) {
    SetString(Store(), kPreviousChallengeStartDate, date);
}

// Gives none when nothing is stored or the text does not read, so callers must have another source
// ready.
std::optional<PersonalWinStreakDataManager::EventConfig> PersonalWinStreakDataManager::GetLatestConfigValuePref()
    const {
    const std::string text = GetString(Store(), kLastConfigValue, "");
    if (text.empty()) return std::nullopt;
    EventConfig config;
    // With exceptions turned off, broken text comes back as a discarded value, which the next
    // check turns into none.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !config.FromJson(j)) {
        engine::Log::Warning("PersonalWinStreak: the stored configuration does not read; the remote list serves");
        return std::nullopt;
    }
    config.SetKey(config.ConfigKey);
    return config;
}
void PersonalWinStreakDataManager::SetLatestConfigValuePref(const EventConfig& value) {
    SetString(Store(), kLastConfigValue, value.ToJson().dump(4));
}
void PersonalWinStreakDataManager::SaveCache(const std::vector<EventConfig>& list) {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const auto& c : list) j.push_back(c.ToJson());
    SetString(Store(), kCacheConfig, j.dump(4));
}
std::vector<PersonalWinStreakDataManager::EventConfig> PersonalWinStreakDataManager::LoadCache() const {
    std::vector<EventConfig> out;
    const auto j = nlohmann::json::parse(GetString(Store(), kCacheConfig, ""), nullptr, false);
    // Text that does not parse is a discarded value and no array, so a damaged cache gives an
    // empty list. Inside a good array, an entry that does not read is left out and the others are
    // kept.
    if (!j.is_array()) return out;
    for (const auto& e : j) {
        EventConfig c;
        if (c.FromJson(e)) out.push_back(std::move(c));
    }
    return out;
}
bool PersonalWinStreakDataManager::HasAutoShowInFinishState() const {
    return GetInt(Store(), kAutoShowFinishState) == 1;
}
void PersonalWinStreakDataManager::SetAutoShowInFinishScene(bool v) {
    SetInt(Store(), kAutoShowFinishState, v ? 1 : 0);
}
bool PersonalWinStreakDataManager::HasAutoShowAtBase() const { return GetInt(Store(), kAutoShowAtBase) == 1; }
void PersonalWinStreakDataManager::SetAutoShowAtBase(bool v) { SetInt(Store(), kAutoShowAtBase, v ? 1 : 0); }
int PersonalWinStreakDataManager::CheckPointHasAutoShow() const { return GetInt(Store(), kAutoShowNewCheckPoint, 0); }
void PersonalWinStreakDataManager::SetCheckPointHasShowAutoShow(int v) { SetInt(Store(), kAutoShowNewCheckPoint, v); }
// The mark is the configuration's key joined with the season number, for example "key3" for season
// 3. A new season or another configuration no longer matches it, so the tutorial counts as not
// shown without a reset.
bool PersonalWinStreakDataManager::IsHasAutoShowTutorialThisSeason() const {
    return ConfigValueFromRemote && GetString(Store(), kAutoShowTutorialInSeason, "") ==
                                        ConfigValueFromRemote->ConfigKey + std::to_string(GetCurrentSeason());
}
void PersonalWinStreakDataManager::SetCurrentSeasonAutoShowTutorial() {
    if (ConfigValueFromRemote)
        SetString(Store(), kAutoShowTutorialInSeason,
                  ConfigValueFromRemote->ConfigKey + std::to_string(GetCurrentSeason()));
}
void PersonalWinStreakDataManager::ResetAutoShow() {
    SetAutoShowInFinishScene(false);
    SetAutoShowAtBase(false);
    // -1 is no check point's index, so after a reset not even check point 0 is marked as shown.
    SetCheckPointHasShowAutoShow(-1);
}
void PersonalWinStreakDataManager::ResetAutoShowTutorial() { DeleteKey(Store(), kAutoShowTutorialInSeason); }

// ---- changes ----

void PersonalWinStreakDataManager::InitLocalData() {
    if (!ConfigValueFromRemote) return;
    // The ladder comes first, because the clamping and the search for paid chests below depend on
    // its length. It also needs last season's percentage, which EndOfEvent has to store before a
    // new season is set up.
    CheckPointList = PersonalWinStreak::BuildCheckPointList(*ConfigValueFromRemote, GetLastSeasonCompletePercentage());
    if (auto stored = GetCurrentCheckPointProgress()) {
        UserProgress = *stored;
        // A record beyond this ladder (the configuration changed under it) is kept inside it.
        const int last = static_cast<int>(CheckPointList.size()) - 1;
        // Example: index 7 on a ladder of five becomes 4. The inner max matters for an empty
        // ladder: last is then -1, and std::clamp is undefined when its upper bound lies below the
        // lower one.
        UserProgress.CheckPointIndex = std::clamp(UserProgress.CheckPointIndex, 0, std::max(0, last));
        UserProgress.HighestCheckPointReach = std::clamp(UserProgress.HighestCheckPointReach, 0, std::max(0, last));
    } else {
        // A new player starts at the first check point with the configuration's lives. This branch
        // does not save, so the stored record stays absent until a later SaveProgress.
        UserProgress = UserProgressData(ConfigValueFromRemote->lives);
    }
    // Chests the ledger paid that the record does not show (a kill before the per-event store's save) are claimed.
    bool caughtUp = false;
    for (int i = 0; i < static_cast<int>(CheckPointList.size()); ++i)
        if (!IsHasClaimedCheckPoint(i) && game::RewardLedger::Has(ChestClaimKey(i))) {
            UserProgress.CheckPointHasClaimed.push_back(i);
            caughtUp = true;
        }
    if (caughtUp) {
        SaveProgress();
        engine::GameTrace::Emit("win_streak_caught_up", {{"claimed", UserProgress.CheckPointHasClaimed.size()}});
    }
    // Another text leaves ResetType as it was. The setting decides in ResetProgress how far a
    // player falls.
    if (ConfigValueFromRemote->resetType == "checkpoint")
        ResetType = PersonalWinStreak::ResetType::CheckPoint;
    else if (ConfigValueFromRemote->resetType == "event")
        ResetType = PersonalWinStreak::ResetType::Event;
}

void PersonalWinStreakDataManager::TrackPass() {
    // Traced check points count from 1 while the index counts from 0, so this must run before
    // IncreaseProgress raises the index.
    engine::GameTrace::Emit("win_streak_checkpoint", {{"checkpoint", UserProgress.CheckPointIndex + 1}});
    if (gameEvent) gameEvent->TrackingCompleteCheckpoint();
}

// Adds the wins one at a time, so that one call can cross several check points with each tracked
// and its lives refilled. Example with counts 3 and 5, standing at check point 0 with 2 wins:
// adding 2 completes the first check point, moves to index 1 with 0 wins and ends there with 1.
// Zero or negative values change nothing.
void PersonalWinStreakDataManager::IncreaseProgress(int value) {
    if (!ConfigValueFromRemote || CheckPointList.empty() || value <= 0) return;
    // Taken before the counters change and only while no snapshot is held, so several wins in a
    // row keep the start of the first one.
    if (!PersonalWinStreak::PopupStartSnapshot())
        PersonalWinStreak::PersonalWinStreakPopup::CheckSetBaseUserData(UserProgress);
    const int last = static_cast<int>(CheckPointList.size()) - 1;
    for (int i = 0; i < value; ++i) {
        UserProgress.ProgressInCheckPoint += 1;
        // Indexing is in range because InitLocalData clamps the index to the ladder and the last
        // check point never advances.
        if (UserProgress.ProgressInCheckPoint < CheckPointList[UserProgress.CheckPointIndex].WinStreakCount) continue;
        // On the last check point the index stays and the wins are held at its count, which is the
        // state IsReachedFinalCheckPoint looks for. The break drops the wins left over, as there
        // is nothing more to climb.
        if (UserProgress.CheckPointIndex >= last) {
            UserProgress.CheckPointIndex = last;
            UserProgress.ProgressInCheckPoint = CheckPointList[last].WinStreakCount;
            TrackPass();
            if (gameEvent && gameEvent->CurrentButton) gameEvent->CurrentButton->ChangeTextToFinishState();
            break;
        }
        TrackPass();
        FillLivesToMax();
        UserProgress.CheckPointIndex += 1;
        UserProgress.ProgressInCheckPoint = 0;
    }
    // Only ever raised here. After a fall the current index can be lower, yet the chests below the
    // highest check point stay claimable.
    UserProgress.HighestCheckPointReach = std::max(UserProgress.HighestCheckPointReach, UserProgress.CheckPointIndex);
    SaveProgress();
    engine::Log::Info("CloudQuest Progress: " + std::to_string(UserProgress.CheckPointIndex) + "/" +
                      std::to_string(UserProgress.ProgressInCheckPoint) + " ");
    engine::GameTrace::Emit("win_streak_win", {{"wins", value},
                                               {"checkpoint", UserProgress.CheckPointIndex},
                                               {"step", UserProgress.ProgressInCheckPoint},
                                               {"lives", UserProgress.Lives},
                                               {"highest", UserProgress.HighestCheckPointReach}});
}

void PersonalWinStreakDataManager::FillLivesToMax() {
    if (!ConfigValueFromRemote) return;
    // The snapshot receives the lives held just before the refill, for example 1 of 3. It must be
    // written before the next line overwrites them.
    if (auto& snapshot = PersonalWinStreak::PopupStartSnapshot()) snapshot->Lives = UserProgress.Lives;
    UserProgress.Lives = ConfigValueFromRemote->lives;
    IsReFillLive = true;
    SaveProgress();
}

// A loss costs nothing without a configuration, without progress (which includes being offline) or
// once the ladder is finished.
void PersonalWinStreakDataManager::DecreaseLive() {
    if (!ConfigValueFromRemote || !IsHaveProgress() || IsReachedFinalCheckPoint()) return;
    // IsHaveProgress can be true here because of an earlier climb or a claimed chest. With no
    // current streak to lose, the life is kept.
    if (UserProgress.CheckPointIndex == 0 && UserProgress.ProgressInCheckPoint == 0) return;
    UserProgress.Lives -= 1;
    // Remembered now because ResetProgress refills the lives. With 3 lives in the configuration
    // and 1 left, the loss gives 0, the streak falls, and the log and trace below report 3 lives
    // with "fell" true.
    const bool fell = UserProgress.Lives <= 0;
    if (fell) {
        // Popup and button have a flag each, so one can handle the fall without hiding it from the
        // other.
        IsOutOfLiveForPopup = IsOutOfLiveForButton = true;
        ResetProgress();
    } else {
        SaveProgress();
    }
    engine::Log::Info("CloudQuest Decrease Lives: " + std::to_string(UserProgress.Lives));
    engine::GameTrace::Emit("win_streak_loss", {{"lives", UserProgress.Lives},
                                                {"fell", fell},
                                                {"checkpoint", UserProgress.CheckPointIndex},
                                                {"step", UserProgress.ProgressInCheckPoint}});
}

// Example: a fall at check point 2 with 3 wins goes back to check point 2 with 0 wins under the
// CheckPoint type, and to check point 0 with 0 wins otherwise. The highest check point and the
// claimed chests are untouched, so earned rewards survive.
void PersonalWinStreakDataManager::ResetProgress() {
    if (ResetType != PersonalWinStreak::ResetType::CheckPoint) UserProgress.CheckPointIndex = 0;
    UserProgress.ProgressInCheckPoint = 0;
    UserProgress.Lives = ConfigValueFromRemote ? ConfigValueFromRemote->lives : UserProgress.Lives;
    SaveProgress();
    engine::Log::Info("CloudQuest Reset Lives: " + std::to_string(UserProgress.Lives));
}

// Names one payment in the reward ledger by configuration, season and chest. With configuration
// "key" and season 4, index 2 gives season "key_4" with "chest.2", and a negative index gives the
// same season with "end". The season is the joined one, so chests claimed after the next season
// has begun keep their keys. Changing the format would make earlier payments unrecognisable.
std::string PersonalWinStreakDataManager::ChestClaimKey(int index) const {
    const std::string season = (ConfigValueFromRemote ? ConfigValueFromRemote->ConfigKey : std::string()) + "_" +
                               std::to_string(GetSeasonHaveProgress());
    return game::RewardLedger::ClaimKey("winstreak", season, index < 0 ? "end" : "chest." + std::to_string(index));
}

// Claiming an index twice does nothing. This only records the claim, it pays no reward.
void PersonalWinStreakDataManager::AddClaimReward(int index) {
    if (IsHasClaimedCheckPoint(index)) return;
    UserProgress.CheckPointHasClaimed.push_back(index);
    // Runs after the index is added, so a count taken from UserProgress already includes this
    // claim.
    if (gameEvent) gameEvent->UpdateUnclaimedAmountInButton();
    SaveProgress();
    engine::GameTrace::Emit("win_streak_chest_claimed", {{"checkpoint", index + 1}});
}

// Queries such as IsAtBase, IsHaveProgress and IsEventOpening read the stored text, so a change to
// UserProgress is invisible to them until this has run.
void PersonalWinStreakDataManager::SaveProgress() { SetString(Store(), kCurrentUserProgress, UserProgress.ToJson()); }

// Replaces the whole record, claimed chests included, instead of merging it. It is saved before
// the popup refreshes, so stored and working copy agree by then.
void PersonalWinStreakDataManager::SetUserProgressDataFromSocial(const UserProgressData& fromSocial) {
    UserProgress = fromSocial;
    SaveProgress();
    if (gameEvent && gameEvent->CurrentPopupController) gameEvent->CurrentPopupController->UpdateUIFromDataSocial();
}

// ---- season end ----

std::vector<DynamicReward::RewardData> PersonalWinStreakDataManager::UnclaimedRewards() const {
    std::vector<DynamicReward::RewardData> lines;
    // The highest check point itself is excluded. With the highest at 3 and chest 0 claimed,
    // chests 1 and 2 are listed; if the ledger already has chest 2, only chest 1 remains.
    const int end = UserProgress.HighestCheckPointReach;
    for (int i = 0; i < end && i < static_cast<int>(CheckPointList.size()); ++i) {
        if (IsHasClaimedCheckPoint(i) || game::RewardLedger::Has(ChestClaimKey(i))) continue;
        for (const auto& r : CheckPointList[i].RewardsList) lines.push_back(r.ToRewardData());
    }
    return lines;
}

// Pays the waiting chests in one claim at the season's end and moves on to EndOfEvent from the
// claim's callback.
void PersonalWinStreakDataManager::ShowClaimAllReward() {
    // Must be collected before the notes below: UnclaimedRewards skips chests the ledger knows, so
    // collecting afterwards would leave the list empty.
    auto lines = UnclaimedRewards();
    nlohmann::json rewards = nlohmann::json::array();
    for (const auto& l : lines) rewards.push_back({{"name", l.RewardName}, {"quantity", l.Quantity}});
    engine::GameTrace::Emit("win_streak_grant", {{"reason", "season_end"}, {"rewards", rewards}});
    // Paid once under the season's end key, each chest it pays noted in the same commit.
    const std::string endKey = ChestClaimKey(-1);
    if (!game::RewardLedger::Has(endKey)) {
        const int reached = UserProgress.HighestCheckPointReach;
        // Covers the same chests as UnclaimedRewards, so InitLocalData later finds them in the
        // ledger and marks them as claimed.
        for (int i = 0; i < reached && i < static_cast<int>(CheckPointList.size()); ++i)
            if (!IsHasClaimedCheckPoint(i)) game::RewardLedger::Note(ChestClaimKey(i));
    }
    // The callback may come after this object is gone, so it holds a Ref and tests it.
    engine::Ref<PersonalWinStreakDataManager> self(this);
    game::GameEventExtensions::ShowClaimAllReward(
        gameEvent.get(), lines, "",
        [self] {
            if (self) self->EndOfEvent();
        },
        endKey);
}

float PersonalWinStreakDataManager::CalculateCompletePercent() const {
    if (!ConfigValueFromRemote) return 0;
    return PersonalWinStreak::CalculateCompletePercent(*ConfigValueFromRemote, UserProgress.CheckPointIndex,
                                                       UserProgress.ProgressInCheckPoint);
}

// Closes the season in the stored values first, while the old configuration, join time and
// progress are still in place. The new season follows in a delayed call, and only if the event is
// in season by then.
void PersonalWinStreakDataManager::EndOfEvent() {
    // Cleared so that the delayed call can tell whether HandleNewSeason has run in the meantime,
    // in which case it must not run again.
    IsInitNewSeason = false;
    SetSeasonRaceFinish();
    SetLastSeasonCompletePercentage(CalculateCompletePercent());
    engine::GameTrace::Emit("win_streak_season_end", {{"percent", CalculateCompletePercent()}});
    InvokeOnDisable();
    engine::Ref<PersonalWinStreakDataManager> self(this);
    engine::Tweens::DelayedCall(
        0.2f,
        [self] {
            if (!self || !self->gameEvent || !self->gameEvent->IsInSeason() || IsInitNewSeason) return;
            engine::Prefs::SetInt("WinstreakEventEverOpen_" + std::to_string(self->GetCurrentSeason()), 1);
            self->HandleNewSeason();
        },
        true);
}

// Sets up the new season's data and then shows it. The order counts: popup and button are handed
// the event only after the ladder and the record are rebuilt.
void PersonalWinStreakDataManager::HandleNewSeason() {
    if (gameEvent) gameEvent->RefreshInHomeButton();
    // While this flag is set, IsEventOpening answers false whatever the season.
    PersonalWinStreak::PersonalWinStreakTimeController::IsTickConclude = false;
    if (gameEvent && gameEvent->CurrentButton) gameEvent->CurrentButton->IsLockedState = false;
    InitLocalData();
    // InitLocalData may have made a fresh record in memory only. Saving it lets the queries that
    // read the store see it before the popup and button update.
    SaveProgress();
    if (gameEvent && gameEvent->CurrentPopupController)
        gameEvent->CurrentPopupController->SetGameEvent(gameEvent.get());
    if (gameEvent && gameEvent->CurrentButton)
        gameEvent->CurrentButton->UpdateButton(game::GameEventExtensions::GetCurrentLevel(gameEvent.get()), true);
    game::GameData::ClearCloudQuestProgressTemp();
    game::GameData::ClearCloudQuestSubtractLiveTemp();
    // Set last, this makes a delayed call still pending from EndOfEvent return without starting
    // the season twice.
    IsInitNewSeason = true;
    engine::GameTrace::Emit("win_streak_new_season", {{"season", GetCurrentSeason()}});
}

// Without a configuration the season queries answer -1, and wins and losses are ignored until
// InitLocalData has run with a new one.
void PersonalWinStreakDataManager::ResetDataToStartNew() {
    UserProgress = UserProgressData();
    ConfigValueFromRemote.reset();
    CheckPointList.clear();
    ResetAllPrefs();
}

// Deletes the progress, the tutorial mark and the flags for opened seasons, and sets the auto-show
// marks back. The join time, the stored configurations and last season's percentage are not
// deleted here. An existing popup is destroyed as well.
void PersonalWinStreakDataManager::ResetAllPrefs() {
    DeleteKey(Store(), kCurrentUserProgress);
    ResetAutoShow();
    ResetAutoShowTutorial();
    if (gameEvent && gameEvent->CurrentPopupController) gameEvent->CurrentPopupController->DestroyPopup();
    // Seasons 0 to 9998, as the design lists them; the store writes them in one commit.
    for (int s = 0; s < kEverOpenSeasons; ++s) engine::Prefs::DeleteKey("WinstreakEventEverOpen_" + std::to_string(s));
    engine::Prefs::Save();
}

// ---- services ----

std::string PersonalWinStreakDataManager::VariantPrefabPath(const std::string& prefabName) const {
    const std::string folder = gameEvent ? gameEvent->PrefabFolderPath : "GameEvent";
    const std::string theme = gameEvent ? gameEvent->CurrentTheme : GEPersonalWinStreakGameEvent::DefaultTheme;
    // Example: folder "GameEvent", theme "Blue" and prefab "Popup" give
    // "GameEvent/Blue/Popup_Variant".
    const std::string themed = folder + "/" + theme + "/" + prefabName + "_Variant";
    if (engine::Prefabs::Has(themed)) return themed;
    engine::Log::Warning("PersonalWinStreak: theme '" + theme + "' has no " + prefabName + "; the default one serves");
    // The default theme's path is returned without a check that it exists; GetVariantPrefab
    // reports it if nothing can be built from it.
    return folder + "/" + GEPersonalWinStreakGameEvent::DefaultTheme + "/" + prefabName + "_Variant";
}

engine::GameObject* PersonalWinStreakDataManager::GetVariantPrefab(const std::string& prefabName,
                                                                   engine::Transform* parent) const {
    const std::string path = VariantPrefabPath(prefabName);
    engine::GameObject* go = engine::InstantiatePrefab(path, parent);
    // The null is logged and passed on, so callers must test the result.
    if (!go) engine::Log::Error("PersonalWinStreak: the template '" + path + "' builds nothing");
    return go;
}

void PersonalWinStreakDataManager::ShowToolTips(const std::vector<DynamicReward::RewardData>& rewards,
                                                engine::Vector3 worldPosition) {
    if (!gameEvent) return;
    const auto [background, arrow] = configFile.ToolTipBackgroundSprite();
    // The sprites live on this stack frame, so the pointer passed below is valid only during the
    // call. The sizes apply when a sprite is not found among the shared ones.
    const game::GameEventToolTipSprites sprites{Sprite(background, {400, 200}), Sprite(arrow, {40, 30})};
    game::GameEventExtensions::ShowToolTip(gameEvent.get(), game::GameEventToolTipPosition::None, worldPosition,
                                           rewards, 1, false, &sprites);
}

void PersonalWinStreakDataManager::ShowClaimFloatingReward(const std::vector<DynamicReward::RewardData>& rewards,
                                                           engine::Vector3 worldPosition, const std::string& claimKey) {
    // Without an event nothing plays and the claim key is not passed on.
    if (!gameEvent) return;
    game::GameEventExtensions::PlayAnimationClaim(gameEvent.get(), rewards, worldPosition, false, 1, false, true,
                                                  claimKey);
}

// An empty name gives null. The shared "uicommon" sprites are tried first and keep their own size;
// `size` is used only for a sprite created from the name.
engine::SpritePtr PersonalWinStreakDataManager::Sprite(const std::string& name, engine::Vector2 size) {
    if (name.empty()) return nullptr;
    if (auto s = game::LocalResourceManager::GetSprite("uicommon", name)) return s;
    return engine::Sprite::Create(name, size.x, size.y);
}

void PersonalWinStreakDataManager::PlaySound(const std::string& soundName, bool isLoop) {
    if (!gameEvent) return;
    // The event may have no audio system, in which case the sound is skipped silently.
    if (game::GameEventAudioManager* audio = gameEvent->AudioSystem()) audio->PlaySound(soundName, isLoop);
}

void PersonalWinStreakDataManager::StopSound(const std::string& soundName) {
    if (!gameEvent) return;
    if (game::GameEventAudioManager* audio = gameEvent->AudioSystem()) audio->StopSound(soundName);
}

void PersonalWinStreakDataManager::RefreshLoadEvent() {
    if (!gameEvent) return;
    // Entities are reset before the home button is refreshed, so the refresh works on the reset
    // state.
    gameEvent->ResetEntities();
    gameEvent->RefreshInHomeButton();
}

void PersonalWinStreakDataManager::CallHideGameEvent() {
    if (gameEvent) game::GameEventExtensions::HidePopup(gameEvent.get());
}

void PersonalWinStreakDataManager::TurnOffButtonHolder() {
    if (gameEvent) gameEvent->TurnOffInHomeButton();
}
