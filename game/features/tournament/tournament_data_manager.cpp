/*
 * Keeps the tournament's state and decides where each part of it lives: join time, score, streak,
 * display marks and configurations in the player prefs, the participants in a file, the running
 * configuration and its reward table in memory. Popup data reaches the manager through its single
 * instance and falls back to plain defaults without one. Seasons are not counted up but worked out
 * from the configuration's schedule and a time. The resets widen step by step, from the display
 * marks to the race and then to the configuration in memory.
 */
#include "game/features/tournament/tournament_data_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/resources.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "game/core/config/cheat_keys.h"
#include "game/features/tournament/tournament_game_event.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_info.h"
#include "game/liveevents/time_server_manager.h"

namespace Tournament {

using namespace game::GameEventPlayerPrefsExtensions;

namespace {

// The framework's list is asked on every call, so it takes over as soon as it has dynamic rewards.
// The asset is loaded at most once, when it is first needed, and then kept.
const game::GameEventRewardTypeList& RewardTypes() {
    const game::GameEventRewardTypeList& framework = game::GameEventExtensions::GetGameEventRewardTypeList(nullptr);
    if (!framework.DynamicRewards.empty()) return framework;
    // No claim-all screen in this scene: the framework's table asset itself.
    static const game::GameEventRewardTypeList asset = game::GameEventRewardTypeList::Load(
        std::string(game::GameEventElement::kDefaultConfigFolder) + "/GameEventRewardTypeList");
    return asset;
}

}  // namespace

// ---- popup data ----

const char* ToString(RaceStatus status) {
    switch (status) {
        case RaceStatus::Open:
            return "Open";
        case RaceStatus::Active:
            return "Active";
        case RaceStatus::Concluded:
            return "Concluded";
    }
    // Serves a value outside the enum, for example one cast from a number.
    return "Open";
}

// SaveLeaderboard writes rows through this table, so the names are also the keys in the
// leaderboard file.
const engine::RecordFields<ParticipantData>& ParticipantData::Fields() {
    static const engine::RecordFields<ParticipantData> f{
        engine::Field("Name", &ParticipantData::Name), engine::Field("Country", &ParticipantData::Country),
        engine::Field("Score", &ParticipantData::Score), engine::Field("IsUser", &ParticipantData::IsUser)};
    return f;
}

// The placement is simply the row's position, so it is right just after OrderDataThroughScore. A
// player at index 4 is in place 5; no list or no player row gives -1.
int TournamentPopupData::GetUserPlacement() const {
    if (!ParticipantDataList) return -1;
    for (size_t i = 0; i < ParticipantDataList->size(); ++i)
        if ((*ParticipantDataList)[i].IsUser) return static_cast<int>(i) + 1;
    return -1;
}

int TournamentPopupData::GetUserCurrentScore() const {
    const int placement = GetUserPlacement();
    // A placement of 1 or more proves that the list exists, so it is used without a second test.
    return placement < 1 ? -1 : (*ParticipantDataList)[placement - 1].Score;
}

const RewardPack* TournamentPopupData::GetUserReward() const {
    TournamentDataManager* m = TournamentDataManager::I();
    if (!ParticipantDataList || !m || !m->GetRewardTable()) return nullptr;
    for (size_t i = 0; i < ParticipantDataList->size(); ++i) {
        if (!(*ParticipantDataList)[i].IsUser) continue;
        // A player row without a pack for its place does not end the search, though with a single
        // player row the result is null. The pointer belongs to the manager's table and ends when
        // SetRewardTable rebuilds it.
        if (const RewardPack* pack = m->GetRewardTable()->FindRewardPack(static_cast<int>(i) + 1)) return pack;
    }
    return nullptr;
}

// Changes the stored score alone. The rows follow later: UpdateCurrentUserData takes the new score
// over, ApplyCurrentUserDataToList copies it into the list and OrderDataThroughScore moves the
// row. Outside an active race, or for a negative value, nothing is counted and the result is 0.
int TournamentPopupData::IncreaseScore(int increaseValue) {
    if (increaseValue < 0 || TournamentStatus != RaceStatus::Active) return 0;
    if (TournamentDataManager* m = TournamentDataManager::I()) m->IncreaseCurrentScorePrefs(increaseValue);
    return increaseValue;
}

// Leaves the order of the rows as it is, so a changed score needs OrderDataThroughScore
// afterwards.
void TournamentPopupData::ApplyCurrentUserDataToList() {
    if (!ParticipantDataList || !CurrentUserData) return;
    for (ParticipantData& row : *ParticipantDataList)
        if (row.IsUser) row.UpdateInfo(CurrentUserData->Name, CurrentUserData->Country, CurrentUserData->Score);
}

// The sort is stable: rows with equal scores keep their order, so repeated sorting does not make
// them swap places. A list that went through SortByName first has its ties in name order.
void TournamentPopupData::OrderDataThroughScore() {
    if (!ParticipantDataList) return;
    std::stable_sort(ParticipantDataList->begin(), ParticipantDataList->end(),
                     [](const ParticipantData& a, const ParticipantData& b) { return a.Score > b.Score; });
}

// Compares characters by their codes, so capitals come before small letters: "Zoe" stands ahead of
// "adam".
void TournamentPopupData::SortByName(ParticipantList& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const ParticipantData& a, const ParticipantData& b) { return a.Name < b.Name; });
}

// The score is always taken from the prefs, never from the previous record, so this is the step
// that brings points from IncreaseScore into view. Without a manager it is 0.
void TournamentPopupData::UpdateCurrentUserData(const std::string& name, const std::string& countryCode) {
    TournamentDataManager* m = TournamentDataManager::I();
    const int score = m ? m->GetCurrentScorePrefs() : 0;
    if (!CurrentUserData) CurrentUserData = ParticipantData{};
    CurrentUserData->UpdateInfo(name, countryCode, score);
    CurrentUserData->IsUser = true;
}

// Both optionals end up without a value, which differs from an empty list: GetUserPlacement then
// answers -1 at its first test. TournamentStatus is not touched here.
void TournamentPopupData::ResetAllParameter() {
    IsOpeningUI = false;
    TimeValue.clear();
    ParticipantDataList.reset();
    CurrentUserData.reset();
}

// ---- manager ----

void TournamentDataManager::Awake() {
    // A second manager removes its own game object and returns before loading anything, so the
    // first one stays in charge.
    if (s_instance && s_instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    const std::string path = std::string(game::GameEventElement::kDefaultConfigFolder) + "/Tournament/ConfigFile";
    if (auto asset = engine::Resources::Load<TournamentConfigFile>(path))
        configFile = *asset;
    else
        engine::Log::Warning("TournamentDataManager: no designer asset " + path + ", defaults serve");
}

void TournamentDataManager::OnDestroy() {
    // The comparison matters for such a second manager: its destruction must not clear the pointer
    // to the one still in use.
    if (s_instance == this) s_instance = nullptr;
}

// The prefs methods below share this one group, so a key written by one is found by the others.
game::GameEventPlayerPrefs* TournamentDataManager::Prefs() {
    return game::GameEventPlayerPrefsManager::Get(game::GameEventConstant::TOURNAMENT);
}

void TournamentDataManager::SetRewardTable() {
    // Cleared before the test, so a configuration without rewards does not go on with the previous
    // one's table. Call this after _config has changed; pointers to packs obtained earlier are
    // invalid afterwards.
    _rewardTable.reset();
    if (!_config || !_config->RewardsContent) return;
    _rewardTable = RewardTable::Build(*_config->RewardsContent,
                                      [this](const std::string& type) { return GetAccordingIcon(type); });
}

// KnownType asks this when a season record is validated, so a type missing from the list makes the
// whole record invalid.
bool TournamentDataManager::IsValidRewardType(const std::string& name) const {
    return RewardTypes().GetRewardByName(name) != nullptr;
}

engine::SpritePtr TournamentDataManager::GetAccordingIcon(const std::string& type) const {
    return RewardTypes().GetSpriteByName(type);
}

// ---- clock ----

namespace {
// The source sits inside a function so that it is built on first use, whatever the order in which
// other statics are initialised.
std::function<engine::DateTime()>& ClockSource() {
    static std::function<engine::DateTime()> source;
    return source;
}
}  // namespace

// Passing an empty function puts the normal clocks back, because CurrentDateTime tests the source
// before calling it.
void TournamentDataManager::SetClockSource(std::function<engine::DateTime()> source) {
    ClockSource() = std::move(source);
}

// An injected source wins over everything, then a shifted local clock, and the server's time
// serves otherwise. Season arithmetic should use this method, so that all of it follows the same
// clock.
engine::DateTime TournamentDataManager::CurrentDateTime() {
    if (ClockSource()) return ClockSource()();
    if (game::CheatKeys::IsLocalTimeShifted()) return game::CheatKeys::Shift(engine::Clock::Now());
    return TimeServer::TimeServerManager::CurrentDateTime();
}

// MinValue stands for a time that is not known. A season worked out in that state rests on
// MinValue, so ask this first.
bool TournamentDataManager::IsTimeKnown() { return CurrentDateTime() != engine::DateTime::MinValue(); }

int TournamentDataManager::GetCurrentSeason() const { return _config ? _config->GetSeason(CurrentDateTime()) : -1; }

// Worked out from the join time and the current configuration, not read from the JoinSeason key,
// so a different schedule can change the answer.
int TournamentDataManager::GetSeasonJoin() const { return _config ? _config->GetSeason(GetJoinTimeMarkPref()) : -1; }

std::optional<engine::DateTime> TournamentDataManager::GetStartDaySeason() const {
    return _config ? _config->GetSeasonStartDate(GetCurrentSeason()) : std::nullopt;
}

std::optional<engine::DateTime> TournamentDataManager::GetStartDaySeasonJoined() const {
    return _config ? _config->GetSeasonStartDate(GetSeasonJoin()) : std::nullopt;
}

// Measures the joined season for a participant and the current one for others. A season from
// Monday 00:00 to Wednesday 00:00 gives 2880. An end at or before the start gives no value, so a
// caller who gets a number may divide by it.
std::optional<double> TournamentDataManager::JoinedSeasonMinutes() const {
    if (!_config) return std::nullopt;
    const int season = IsHasJoinRace() ? GetSeasonJoin() : GetCurrentSeason();
    auto start = _config->GetSeasonStartDate(season);
    auto end = _config->GetSeasonEndDate(season);
    if (!start || !end) return std::nullopt;
    const double minutes = (*end - *start).TotalMinutes();
    if (minutes <= 0) return std::nullopt;
    return minutes;
}

// The season comes from the join time, so this has to run before a reset deletes that mark.
void TournamentDataManager::SetSeasonRaceFinish() { SetInt(Prefs(), FinishedRaceSeason, GetSeasonJoin()); }
int TournamentDataManager::GetSeasonRaceFinish() const { return GetInt(Prefs(), FinishedRaceSeason, 0); }

// ---- joining and score ----

void TournamentDataManager::SetJoinTimeMarkPref(engine::DateTime time) { SetDateTime(Prefs(), JoinTimeMark, time); }
std::optional<engine::DateTime> TournamentDataManager::GetJoinTimeMarkPref() const {
    return GetDateTime(Prefs(), JoinTimeMark);
}
// The join time is the sole sign of taking part: storing it enters the race, and deleting the key
// leaves it.
bool TournamentDataManager::IsHasJoinRace() const { return GetJoinTimeMarkPref().has_value(); }
void TournamentDataManager::SetJoinSeason(int season) { SetInt(Prefs(), JoinSeason, season); }
int TournamentDataManager::GetJoinSeason() const { return GetInt(Prefs(), JoinSeason, -1); }

void TournamentDataManager::SetLastTimeOpenLeaderboard(engine::DateTime time) {
    engine::Log::Info("Set Last Time open leaderboard:" + time.ToString("yyyy-MM-dd HH:mm:ss"));
    SetDateTime(Prefs(), LastTimeOpenLeaderboard, time);
}
std::optional<engine::DateTime> TournamentDataManager::GetLastTimeOpenLeaderboard() const {
    return GetDateTime(Prefs(), LastTimeOpenLeaderboard);
}
void TournamentDataManager::SetCurrentScorePrefs(int score) { SetInt(Prefs(), UserScore, score); }
int TournamentDataManager::GetCurrentScorePrefs() const { return GetInt(Prefs(), UserScore, 0); }
// Reads the stored score and writes the sum back; with no score stored yet, the count starts from
// 0.
void TournamentDataManager::IncreaseCurrentScorePrefs(int increaseValue) {
    SetCurrentScorePrefs(GetCurrentScorePrefs() + increaseValue);
}
void TournamentDataManager::SetHaveUpdateScoreInLastHour(bool value) {
    SetInt(Prefs(), UpdateScoreLastHour, value ? 1 : 0);
}
// Flags are kept as integers, and 1 is the one value read as set.
bool TournamentDataManager::IsHaveUpdatedScoreInLastHour() const { return GetInt(Prefs(), UpdateScoreLastHour) == 1; }

// ---- win streak ----

int TournamentDataManager::GetWinStreakIndex() const { return GetInt(Prefs(), CurrentWinStreak, 0); }

void TournamentDataManager::IncreaseWinStreak() {
    const int before = GetWinStreakIndex();
    // An empty list has no step to go to: the index stays 0, never -1.
    const int last = _config ? std::max(0, static_cast<int>(_config->WinStreak.size()) - 1) : 0;
    // The index stops at the last step. With three multipliers, last is 2 and further wins lead
    // from 0 to 1, 2 and 2 again.
    const int after = std::min(before + 1, last);
    engine::Log::Info("IncreaseWinStreak1:" + std::to_string(before));
    engine::Log::Info("IncreaseWinStreak2:" + std::to_string(after));
    SetInt(Prefs(), CurrentWinStreak, after);
}

void TournamentDataManager::ResetWinStreak() { SetInt(Prefs(), CurrentWinStreak, 0); }

int TournamentDataManager::GetCurrentWinStreakValue() const {
    // A factor of 1 leaves points unchanged when there is no configuration or no list of
    // multipliers.
    if (!_config || _config->WinStreak.empty()) return 1;
    // The stored index can come from a configuration with more steps. An index of 4 with the
    // multipliers {1, 2, 3} is brought down to 2 and gives 3.
    const int index = std::clamp(GetWinStreakIndex(), 0, static_cast<int>(_config->WinStreak.size()) - 1);
    return _config->WinStreak[index];
}

// ---- auto-show marks ----

void TournamentDataManager::SetLastDayShowPopup(engine::DateTime time) { SetDateTime(Prefs(), LastDayShowPopup, time); }
std::optional<engine::DateTime> TournamentDataManager::GetLastDayShowPopup() const {
    return GetDateTime(Prefs(), LastDayShowPopup);
}
void TournamentDataManager::SetHasShowAutoShowJoinScene(bool value) {
    SetInt(Prefs(), HasShowBeforeJoin, value ? 1 : 0);
}
bool TournamentDataManager::IsHasShowAutoShowJoinScene() const { return GetInt(Prefs(), HasShowBeforeJoin) == 1; }
void TournamentDataManager::SetAmountHasShowedAutoPopup(int value) { SetInt(Prefs(), TimeHasShowAutoPopup, value); }
int TournamentDataManager::GetAmountHasShowAutoPopup() const { return GetInt(Prefs(), TimeHasShowAutoPopup, 0); }
// Counts up the number that ResetAutoShowDataPrefs deletes; a missing key reads as 0.
void TournamentDataManager::IncreaseTimeShowPopup() { SetAmountHasShowedAutoPopup(GetAmountHasShowAutoPopup() + 1); }
void TournamentDataManager::SetHasShowBeforePressContinue(bool value) {
    SetInt(Prefs(), HasShowBeforePressContinue, value ? 1 : 0);
}
bool TournamentDataManager::IsHasShowBeforePressedContinue() const {
    return GetInt(Prefs(), HasShowBeforePressContinue) == 1;
}
void TournamentDataManager::SetHasAutoShowTutorial(bool value) { SetInt(Prefs(), HasAutoShowTutorial, value ? 1 : 0); }
bool TournamentDataManager::IsHasAutoShowTutorial() const { return GetInt(Prefs(), HasAutoShowTutorial) == 1; }

// ---- stored configurations ----

void TournamentDataManager::SaveCache(const std::vector<TournamentEventConfig>& configs) {
    // Replaces the whole earlier cache. An empty list is stored as "[]", which LoadCache reads
    // back as an empty list and not as a missing cache.
    nlohmann::json array = nlohmann::json::array();
    for (const auto& c : configs) array.push_back(c.ToJson());
    SetString(Prefs(), CacheConfigValues, array.dump(2));
}

std::optional<std::vector<TournamentEventConfig>> TournamentDataManager::LoadCache() const {
    const std::string text = GetString(Prefs(), CacheConfigValues);
    if (text.empty()) return std::nullopt;
    // Parses without exceptions: broken text gives a discarded value, which is not an array and so
    // ends in the warning below.
    const nlohmann::json array = nlohmann::json::parse(text, nullptr, false);
    if (!array.is_array()) {
        engine::Log::Warning("TournamentDataManager: the cached configurations do not read back");
        return std::nullopt;
    }
    std::vector<TournamentEventConfig> out;
    for (const auto& item : array) {
        TournamentEventConfig c;
        // An entry that does not read is skipped and the others still count, so the result can be
        // shorter than what was saved. Entries are not validated here.
        if (c.FromJson(item)) {
            // Gives the base class its key back from the stored ConfigKey. It has to follow
            // FromJson, which fills ConfigKey, and come before the record is moved away.
            c.SetKey(c.ConfigKey);
            out.push_back(std::move(c));
        }
    }
    return out;
}

// Stored apart from the cache of all configurations, so saving a new cache does not touch the
// running one.
void TournamentDataManager::SetLatestConfigValuePref(const TournamentEventConfig& config) {
    SetString(Prefs(), LatestConfigValue, config.ToJson().dump(2));
}

std::optional<TournamentEventConfig> TournamentDataManager::GetLatestConfigValuePref() const {
    const std::string text = GetString(Prefs(), LatestConfigValue);
    if (text.empty()) return std::nullopt;
    TournamentEventConfig c;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !c.FromJson(json)) {
        // The caller then fetches anew, as for a player who never joined.
        engine::Log::Warning("TournamentDataManager: the stored running configuration does not read back");
        return std::nullopt;
    }
    // As in LoadCache, the base class gets its key from the record.
    c.SetKey(c.ConfigKey);
    return c;
}

void TournamentDataManager::SetPreviousChosenConfigKey(const std::string& key) {
    SetString(Prefs(), PreviousRaceConfig, key);
}
std::string TournamentDataManager::GetPreviousChosenConfigKey() const { return GetString(Prefs(), PreviousRaceConfig); }
void TournamentDataManager::SetPreviousChosenStartDate(const std::string& date) {
    SetString(Prefs(), PreviousRaceStartDate, date);
}
std::string TournamentDataManager::GetPreviousChosenStartDate() const {
    return GetString(Prefs(), PreviousRaceStartDate);
}

// ---- leaderboard file ----

std::string TournamentDataManager::LeaderboardPath() { return engine::DataFolder::Root() + "/" + kFileName; }

bool TournamentDataManager::CheckIfExistLeaderboardData() const { return engine::DataFolder::Exists(kFileName); }

// The file is written first, and the prefs are forced to disk only if that worked. A false result
// means that this call did not flush the race keys either.
bool TournamentDataManager::SaveLeaderboard(const std::optional<ParticipantList>& list) {
    const std::string text = engine::Json::ToJson(list, true);
    engine::FileError error;
    if (!engine::DataFolder::WriteText(kFileName, text, &error)) {
        engine::Log::Error("Error occured when trying to save data to file:" + LeaderboardPath() + "\n" +
                           error.message);
        return false;
    }
    // The race keys go to disk with the file, so a kill cannot leave one without the other.
    ForceSaveToFileNow(Prefs());
    engine::Log::Info("Save successfully to path:" + LeaderboardPath());
    // The trace tells a save without a list, -1, from one with an empty list, 0.
    engine::GameTrace::Emit("tournament_file_saved", {{"rows", list ? static_cast<int>(list->size()) : -1}});
    return true;
}

LeaderboardLoad TournamentDataManager::LoadLeaderboard() const {
    LeaderboardLoad result;
    const engine::KeptFile file =
        engine::DataFolder::ReadKept(kFileName, kMaxFileBytes, "TournamentDataManager", "the race keeps its rows");
    // A missing file is a normal case, not an error: the result goes back as it was constructed.
    if (file.state == engine::KeptFile::State::Missing) {
        engine::Log::Info("File not found");
        return result;
    }
    // Sets the state on the shared result and returns a copy, so both kinds of damage report alike
    // and carry no list.
    auto damaged = [&](const std::string& reason) {
        engine::Log::Error("Error occured when trying to load data to file:" + LeaderboardPath() + "\n" + reason);
        result.state = LeaderboardLoad::State::Damaged;
        return result;
    };
    if (file.Damaged()) return damaged("unreadable");
    // There are two optionals here: the outer one is empty when the text is not a participant
    // list, the inner one when the race was saved without a list. Only the first counts as damage.
    auto list = engine::Json::FromJson<std::optional<ParticipantList>>(file.text);
    if (!list) {
        engine::DataFolder::SetAside(kFileName, "TournamentDataManager", "not a list of participants",
                                     "the race keeps its rows");
        return damaged("not a list of participants");
    }
    result.state = LeaderboardLoad::State::Read;
    result.list = std::move(*list);
    // Without a configuration the field size is unknown, and the rows are kept uncut.
    const int field = _config ? _config->MaxUsersAllow : 0;
    if (result.list && field > 0 && static_cast<int>(result.list->size()) > field) {
        engine::Log::Warning("TournamentDataManager: the leaderboard file holds " +
                             std::to_string(result.list->size()) + " rows, cut to the field of " +
                             std::to_string(field));
        // The player's row stays in the field whatever its place.
        auto user = std::find_if(result.list->begin(), result.list->end(), [](auto& p) { return p.IsUser; });
        // With a field of 30, 35 rows and the player at index 32, the player swaps with index 29
        // and the resize then drops indexes 30 to 34. The swap has to come before the resize, or
        // the row would already be gone.
        if (user != result.list->end() && user - result.list->begin() >= field)
            std::iter_swap(user, result.list->begin() + field - 1);
        result.list->resize(field);
    }
    return result;
}

void TournamentDataManager::DeleteLeaderboardData() {
    if (CheckIfExistLeaderboardData()) engine::DataFolder::Delete(kFileName);
}

// ---- resets ----

void TournamentDataManager::ResetAutoShowDataPrefs() {
    // The mark for the tutorial is not in this list, so a new race does not show the tutorial
    // again on its account.
    for (const char* key : {TimeHasShowAutoPopup, HasShowBeforeJoin, HasShowBeforePressContinue, LastDayShowPopup})
        DeleteKey(Prefs(), key);
}

// Takes the player out of the race by deleting the join time along with the score and streak. The
// leaderboard file and the configuration in memory are left alone.
void TournamentDataManager::ResetWhenLeaderboardDataInvalid() {
    for (const char* key : {JoinTimeMark, LastTimeOpenLeaderboard, UserScore, UpdateScoreLastHour, CurrentWinStreak})
        DeleteKey(Prefs(), key);
    ResetAutoShowDataPrefs();
}

// Ends the race in the prefs and deletes its file. The finished season, the join season, the
// stored configurations and the previous race's key and date are not among the deleted keys and
// outlive the reset.
void TournamentDataManager::ResetAllPrefsTournament() {
    DeleteKey(Prefs(), JoinTimeMark);
    DeleteLeaderboardData();
    for (const char* key : {LastTimeOpenLeaderboard, UserScore, UpdateScoreLastHour, CurrentWinStreak})
        DeleteKey(Prefs(), key);
    ResetAutoShowDataPrefs();
    // The leaderboard file is already gone, so the deleted keys go to disk at once. Otherwise a
    // sudden exit could bring back a join time with no rows to go with it.
    ForceSaveToFileNow(Prefs());
}

void TournamentDataManager::ResetAllTournamentData() {
    ResetAllPrefsTournament();
    // Configuration and reward table go together, as the table is built from the configuration.
    // From here on GetCurrentSeason answers -1 until a new one is set.
    _config.reset();
    _rewardTable.reset();
}

// ---- look-ups ----

TournamentPopupController* TournamentDataManager::GetTournamentPopup() const {
    // Null both without an event and while the event has no popup controller, so callers test the
    // result.
    return gameEvent ? gameEvent->CurrentPopupController.get() : nullptr;
}

// The banner invites players to join: it needs a race that is open, a player who has not joined
// and a popup controller to lead to.
bool TournamentDataManager::CheckConditionToShowBanner() const {
    if (IsHasJoinRace() || !gameEvent || _popupData.TournamentStatus != RaceStatus::Open) return false;
    return GetTournamentPopup() != nullptr;
}

}  // namespace Tournament
