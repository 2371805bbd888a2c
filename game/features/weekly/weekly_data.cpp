/*
 * Decides which season configuration is in force, answers time questions about it, and keeps the
 * player's progress in preferences. A processor checks an offered configuration against the stored
 * copy, flags changes that matter and works out each season answer afresh from `WeeklyNow`.
 * Progress sits in one heap record that `LoadData` or `ResetData` must create first; until then
 * the setters do nothing. `UpdateData`, `SetChallengeConfigIndex` and `UpdateCurrentSeason` change
 * memory only and need a `SaveData` after them, while the temp-object setters save by themselves.
 */
#include "game/features/weekly/weekly_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "game/analytics/game_event_log.h"
#include "game/core/services/real_time_manager.h"
#include "game/features/weekly/weekly_challenge_action_implement.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/features/weekly/weekly_check_points.h"
#include "game/features/weekly/weekly_events.h"

namespace WeeklyChallenge {

engine::DateTime WeeklyNow() { return RealTimeManager::GetRealCurrentTime(); }

const engine::RecordFields<CheckPointData>& CheckPointData::Fields() {
    using R = CheckPointData;
    // Built once, on the first call. `ToJson` below writes the same four names by hand, so a field
    // added here must be added there as well or the saved copy will not carry it.
    static const engine::RecordFields<R> f{engine::Field("name", &R::name), engine::Field("mission", &R::mission),
                                           engine::Field("reward", &R::reward), engine::Field("type", &R::type)};
    return f;
}

bool WeeklyChallengeEventConfig::FromJson(const nlohmann::json& json) {
    if (!json.is_object() || !DefaultEventConfig::FromJson(json)) return false;
    // The lists are read into a copy, taken after the base class has read the schedule. It
    // replaces this object only at the end, so a bad list leaves the earlier lists whole.
    WeeklyChallengeEventConfig read = *this;
    // A missing or null list is no error here: its flag stays as it was, and `ValidateConfig`
    // refuses the configuration later. An empty array does set the flag, so "missing" and "empty"
    // are logged apart.
    if (auto it = json.find("Objects"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) return false;
        read.Objects.clear();
        for (const auto& n : *it) {
            // One number written as 3.0 is a float to the parser and fails the whole
            // configuration.
            if (!n.is_number_integer()) return false;
            read.Objects.push_back(n.get<int>());
        }
        read.hasObjects = true;
    }
    if (auto it = json.find("Checkpoints"); it != json.end() && !it->is_null()) {
        // Read from the node itself: a dump and reparse per configuration weighed on every start's set-up.
        std::vector<CheckPointData> rows;
        if (!engine::Json::FromValue(engine::OrderedJson(*it), rows)) return false;
        read.Checkpoints = std::move(rows);
        read.hasCheckpoints = true;
    }
    *this = std::move(read);
    return true;
}

nlohmann::json WeeklyChallengeEventConfig::ToJson() const {
    // `nlohmann::json` keeps object keys sorted, so equal configurations dump to equal text. The
    // processor's constructor relies on this when it compares the dump with the stored string.
    nlohmann::json out{{"Key", Key()}, {"enable", enable}, {"startDate", startDate}, {"endDate", endDate}};
    if (loop) out["loop"] = {{"type", loop->type}, {"value", loop->value}, {"delay", loop->delay}};
    if (hasObjects) out["Objects"] = Objects;
    if (hasCheckpoints) {
        nlohmann::json rows = nlohmann::json::array();
        for (const CheckPointData& r : Checkpoints)
            rows.push_back({{"name", r.name}, {"mission", r.mission}, {"reward", r.reward}, {"type", r.type}});
        out["Checkpoints"] = rows;
    }
    return out;
}

// ---- progress of one check point ----

void CheckPointProgress::IncreaseProgress(int amount) {
    if (amount < 0) return;
    // Anything above the target is dropped: at 8 of 10, adding 5 gives min(10, 13) = 10, and the
    // caller is not told of the other 3.
    current_ = std::min(target_, current_ + amount);
}

void CheckPointProgress::SetCurrent(int value) {
    // A negative current value is locked. A check point built with mission -1 holds -1 of -1 and
    // stays there.
    if (current_ >= 0) current_ = std::min(target_, value);
}

void CheckPointProgress::SetTarget(int value) {
    // A target below 1 is locked as well. Otherwise a lower target pulls the progress down with
    // it: 8 of 10 becomes 5 of 5 after `SetTarget(5)`. That is full, but only
    // `CheckPoint::IncreaseProgress` marks it ready to claim.
    if (target_ < 1) return;
    target_ = value;
    if (current_ > value) current_ = value;
}

CheckPoint::CheckPoint(int index, std::optional<int> currentChainIndex, int mission, int quantity,
                       const std::string& type)
    : Index(index), IsInitialized(true), CurrentChainIndex(currentChainIndex) {
    Progress = CheckPointProgress(0, mission);
    if (mission < 0) Progress = CheckPointProgress(mission, mission);
    // Without the booster table the reward keeps its default value, and the type test below
    // decides validity from that.
    if (BoosterDataHandler* table = BoosterDataHandler::instance())
        Reward = table->GetRewardFromAbbreviatedFormat(type, quantity);
    IsValid = Reward.RewardType() != BoosterName::RewardTypeNone;
    if (!IsValid) engine::Log::Error("check point index: " + std::to_string(index) + " reward is none type");
}

// Takes a finished reward and progress, so no table lookup is needed. Unlike the constructor
// above, it leaves `IsInitialized` false and does not log a reward of type none.
CheckPoint::CheckPoint(int index, std::optional<int> currentChainIndex, WeeklyReward reward,
                       CheckPointProgress progress)
    : Index(index), CurrentChainIndex(currentChainIndex), Progress(progress), Reward(std::move(reward)), _ui(nullptr) {
    IsValid = Reward.RewardType() != BoosterName::RewardTypeNone;
}

void CheckPoint::IncreaseProgress(int amount) {
    if (amount >= 0) Progress.IncreaseProgress(amount);
    // Equality is enough because progress is capped at its target. The two flags make the report
    // go out once: the call that moves 8 of 10 to 10 passes, and later calls stop here, before the
    // claim and after it. An amount of 0 also reaches this test, so a check point that is already
    // full can still be marked.
    if (Progress.Current() != Progress.Target() || RewardClaimed || ReadyToBeClaimed) return;
    ReadyToBeClaimed = true;
    engine::GameTrace::Emit("weekly_checkpoint_full", {{"checkpoint", Index + 1}, {"mission", Progress.Target()}});
    WeeklyChallengeManager* manager = WeeklyChallengeManager::instance();
    // `MinValue` stands for "no known season start". The trace above has gone out by then; only
    // the analytics event is held back, since it needs the date.
    const engine::DateTime start = manager ? manager->GetSeasonStartDate() : engine::DateTime::MinValue();
    if (start != engine::DateTime::MinValue())
        game::GameEventLog::TrackLiveOpsWeeklyChallenge(Index + 1, start.ToString("yyyyMMdd"), Progress.Target());
}

void CheckPoint::GenerateUI(CheckPointUI* ui, engine::SpritePtr themeNormalBtn, engine::SpritePtr themeCurrentBtn,
                            engine::SpritePtr poleSkin, engine::SpritePtr themeNormalNumberBox,
                            engine::SpritePtr themeCurrentNumberBox, CheckPointPosition position,
                            bool specialDecorate) {
    // A check point without a widget is marked invalid, not just skipped. Otherwise the pointer is
    // kept without ownership.
    if (!ui) {
        IsValid = false;
        return;
    }
    _ui = ui;
    // With chain index 3, check point 3 is current and check point 2 is the last one passed.
    // Without a chain index neither flag is set.
    const bool current = CurrentChainIndex && Index == *CurrentChainIndex;
    const bool last = CurrentChainIndex && Index == *CurrentChainIndex - 1;
    ui->InitSkin(std::move(poleSkin), std::move(themeNormalNumberBox), std::move(themeCurrentNumberBox));
    ui->Init(Index, current, last, Progress.Target() == Progress.Current(), Reward, std::move(themeNormalBtn),
             std::move(themeCurrentBtn), position, specialDecorate);
}

// ---- saved progress ----

const engine::RecordFields<WeeklyProgressRecord>& WeeklyProgressRecord::Fields() {
    using R = WeeklyProgressRecord;
    // These strings are the names in players' stored texts. Renaming one would cut the field off
    // from progress already saved.
    static const engine::RecordFields<R> f{engine::Field("_previousRewardClaimed", &R::_previousRewardClaimed),
                                           engine::Field("_currentCheckPointIndex", &R::_currentCheckPointIndex),
                                           engine::Field("_currentProgress", &R::_currentProgress),
                                           engine::Field("_tempObject", &R::_tempObject),
                                           engine::Field("_tempLevel", &R::_tempLevel),
                                           engine::Field("_challengeConfigIndex", &R::_challengeConfigIndex),
                                           engine::Field("_currentSeason", &R::_currentSeason),
                                           engine::Field("_checkPointsStatus", &R::_checkPointsStatus)};
    return f;
}

namespace {
// A function-local static is built on first use, whatever the start order of other globals. It
// holds null until a record is loaded or reset.
std::unique_ptr<WeeklyProgressRecord>& Record() {
    static std::unique_ptr<WeeklyProgressRecord> r;
    return r;
}
}  // namespace

// Do not hold on to this pointer: `LoadData`, `ResetData` and `Drop` destroy the record it points
// to.
WeeklyProgressRecord* WeeklyProgressManager::Instance() { return Record().get(); }
void WeeklyProgressManager::Drop() { Record().reset(); }

void WeeklyProgressManager::UpdateData(const CheckPointManager* checkPoints, int currentSeason) {
    if (!checkPoints) {
        engine::Log::Error("Check Point Manager is null");
        return;
    }
    WeeklyProgressRecord* r = Instance();
    if (!r) return;
    const CheckPoint* current = checkPoints->CurrentCheckPoint();
    auto status = checkPoints->CheckPointsStatus();
    if (current) {
        r->_currentCheckPointIndex = current->Index;
        r->_currentProgress = current->CurrentValue();
        // Only entries up to the current check point are stored, sorted by index. With check point
        // 3 current, entries 0 to 3 stay and 4 is removed.
        const int limit = current->Index;
        status.erase(
            std::remove_if(status.begin(), status.end(), [limit](const auto& s) { return std::get<0>(s) > limit; }),
            status.end());
        std::sort(status.begin(), status.end(),
                  [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    } else {
        // With no current check point the index is stored as empty, which keeps this state apart
        // from index 0. The whole status list is kept and the progress comes from the last check
        // point.
        r->_currentCheckPointIndex = std::nullopt;
        const CheckPoint* last = checkPoints->GetLastCheckPoint();
        r->_currentProgress = last ? last->CurrentValue() : 0;
    }
    r->_checkPointsStatus = std::move(status);
    r->_currentSeason = std::max(currentSeason, 0);
}

void WeeklyProgressManager::SaveData() {
    WeeklyProgressRecord* r = Instance();
    if (!r) return;
    engine::Prefs::SetString(WeeklyChallengePlayerPrefs::GetUserProgressDataPref(), engine::Json::ToJson(*r));
    engine::Prefs::Save();
}

// A failed read leaves both the record in memory and the stored text alone. If no record existed,
// there is still none, and the caller has to call `ResetData` to get one.
bool WeeklyProgressManager::LoadData() {
    const std::string text = GetSavedData();
    auto read = engine::Json::FromJson<WeeklyProgressRecord>(text);
    if (!read) {
        engine::Log::Error("WeeklyProgressManager: " + WeeklyChallengePlayerPrefs::GetUserProgressDataPref() +
                           " does not read as a progress record; a new record starts, the stored text is kept");
        return false;
    }
    Record() = std::make_unique<WeeklyProgressRecord>(std::move(*read));
    return true;
}

// Replaces the record in memory only; the stored text stays until the next `SaveData`.
// `ClearSavedData` is the reverse: it empties the text and leaves the record.
void WeeklyProgressManager::ResetData() { Record() = std::make_unique<WeeklyProgressRecord>(); }

bool WeeklyProgressManager::HasSavedData() { return !GetSavedData().empty(); }

std::string WeeklyProgressManager::GetSavedData() {
    return engine::Prefs::GetString(WeeklyChallengePlayerPrefs::GetUserProgressDataPref(), "");
}

void WeeklyProgressManager::ClearSavedData() {
    engine::Prefs::SetString(WeeklyChallengePlayerPrefs::GetUserProgressDataPref(), "");
}

void WeeklyProgressManager::SetChallengeConfigIndex(int index) {
    if (WeeklyProgressRecord* r = Instance()) r->_challengeConfigIndex = index;
}

void WeeklyProgressManager::UpdateCurrentSeason(int season) {
    if (WeeklyProgressRecord* r = Instance()) r->_currentSeason = season;
}

void WeeklyProgressManager::SetTempObject(int amount, int level) {
    WeeklyProgressRecord* r = Instance();
    if (!r) return;
    r->_tempObject = std::max(amount, 0);
    r->_tempLevel = std::max(level, 0);
    SaveData();
}

// Without a record the answer is {0, 0}, the same as for a fresh one, so callers cannot tell the
// two apart.
std::pair<int, int> WeeklyProgressManager::GetTempObject() {
    WeeklyProgressRecord* r = Instance();
    return r ? std::pair{r->_tempObject, r->_tempLevel} : std::pair{0, 0};
}

void WeeklyProgressManager::ClearTempObject() {
    WeeklyProgressRecord* r = Instance();
    if (!r) return;
    r->_tempObject = 0;
    // The level is set to the current one, not to 0, so the record still says at which level the
    // amount was cleared.
    r->_tempLevel = WeeklyChallengeActionImplement::CurrentLevel();
    SaveData();
}

// ---- validation ----

bool WeeklyDataValidator::ValidateConfig(const WeeklyChallengeEventConfig* config) {
    // Null is refused without a log line, as there is no key to name.
    if (!config) return false;
    const std::string key = "WeeklyDataValidator: " + (config->Key().empty() ? "?" : config->Key()) + ": ";
    auto fail = [&](const std::string& why) {
        engine::Log::Error(key + why);
        return false;
    };
    if (!config->IsValid()) return fail("schedule is not valid");
    // Presence is tested before content, so the log names the real cause. The first failure ends
    // the check.
    if (!config->hasCheckpoints) return fail("Checkpoints is missing");
    if (!config->hasObjects) return fail("Objects is missing");
    if (config->Objects.empty()) return fail("Objects is empty");
    for (int n : config->Objects)
        if (n <= 0) return fail("Objects holds " + std::to_string(n) + " (below 1)");
    if (config->Checkpoints.empty()) return fail("Checkpoints is empty");
    // The reward table must exist before a configuration is validated. Without it the first row to
    // pass its number checks is reported as "not a reward kind", even when its type is right.
    BoosterDataHandler* table = BoosterDataHandler::instance();
    for (size_t i = 0; i < config->Checkpoints.size(); ++i) {
        const CheckPointData& row = config->Checkpoints[i];
        // Rows are numbered from 0: a mission of 0 in the second row logs "Checkpoints[1].mission
        // is below 1".
        const std::string at = "Checkpoints[" + std::to_string(i) + "].";
        if (row.mission < 1) return fail(at + "mission is below 1");
        if (row.reward < 1) return fail(at + "reward is below 1");
        if (!table || !table->Exist(row.type)) return fail(at + "type '" + row.type + "' is not a reward kind");
    }
    return true;
}

// Tells whether an offered configuration differs from the saved one in schedule start, loop or
// objects. Check point rows are not compared, nor is the end date by itself, so an edit to the
// rows alone is saved without raising the flag.
bool WeeklyDataValidator::CheckIfHasCriticalChanges(const WeeklyChallengeEventConfig* saved,
                                                    const WeeklyChallengeEventConfig* offered) {
    // Nothing saved counts as a change, so a first configuration raises the flag.
    if (!saved || !offered) return true;
    if (saved->enable != offered->enable || saved->IsValid() != offered->IsValid()) return true;
    if (saved->StartDate() != offered->StartDate()) return true;
    if (saved->Objects.size() != offered->Objects.size()) return true;
    // Has to come before the loop comparison: once both sides agree, testing `saved` alone covers
    // the access to `offered->loop` too.
    if (saved->IsLoop() != offered->IsLoop()) return true;
    if (saved->IsLoop() && (saved->loop->delay != offered->loop->delay || saved->loop->value != offered->loop->value ||
                            saved->loop->type != offered->loop->type))
        return true;
    // Order matters here: {1, 2} against {2, 1} is a change.
    return saved->Objects != offered->Objects;
}

// ---- saved copy ----

std::string WeeklyDataSaveLoader::Key(int configIndex) {
    // Each configuration index has its own copy; index 2 is stored under "wc_saved_config_data_2".
    return WeeklyChallengePlayerPrefs::GetSavedConfigPref() + "_" + std::to_string(configIndex);
}

bool WeeklyDataSaveLoader::LoadData(int configIndex) {
    const std::string text = engine::Prefs::GetString(Key(configIndex), "");
    if (text.empty()) return false;
    // With the last argument false the parser does not throw on bad text but returns a discarded
    // value, tested below. On failure `Config` keeps what it held.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    WeeklyChallengeEventConfig config;
    if (json.is_discarded() || !config.FromJson(json)) {
        engine::Log::Error("WeeklyDataSaveLoader: " + Key(configIndex) + " does not read; ignored");
        return false;
    }
    if (json.contains("Key") && json["Key"].is_string()) config.SetKey(json["Key"].get<std::string>());
    Config = std::move(config);
    return true;
}

void WeeklyDataSaveLoader::SaveData(int configIndex) const {
    if (Config) engine::Prefs::SetString(Key(configIndex), Config->ToJson().dump());
}

void WeeklyDataSaveLoader::SetData(const WeeklyChallengeEventConfig& config, int configIndex) {
    Config = config;
    SaveData(configIndex);
}

// ---- processor ----

WeeklyDataProcessor::WeeklyDataProcessor(const WeeklyChallengeEventConfig& config, int configIndex,
                                         const std::string* text) {
    // Set whatever the outcome; `IsValid` tells whether the offered configuration was accepted.
    _isInitialized = true;
    // Most starts offer what was saved: the same text means no change, nothing to read back or write.
    if (WeeklyDataValidator::ValidateConfig(&config) &&
        engine::Prefs::GetString(WeeklyDataSaveLoader::Key(configIndex), "") ==
            (text ? *text : config.ToJson().dump())) {
        _saveLoader.Config = config;
        _config = config;
        _dataConfigChanged = false;
        _isValid = true;
        return;
    }
    // The old copy has to be loaded first, because `ProcessData` compares against it and then
    // overwrites it. If it does not load, `Config()` is null and a valid offer counts as changed.
    if (_saveLoader.LoadData(configIndex)) _config = _saveLoader.Config;
    ProcessData(config, configIndex);
}

// A refused offer leaves the earlier configuration in place and only turns `IsValid` false. The
// season questions then still answer from the saved copy, while `SetEvents` declines.
void WeeklyDataProcessor::ProcessData(const WeeklyChallengeEventConfig& config, int configIndex) {
    const bool valid = WeeklyDataValidator::ValidateConfig(&config);
    if (valid) {
        // The comparison must precede the two writes, or the offer would be compared with itself.
        _dataConfigChanged = WeeklyDataValidator::CheckIfHasCriticalChanges(Config(), &config);
        _saveLoader.SetData(config, configIndex);
        _config = config;
    }
    _isValid = valid;
}

// Clears the processor's own state only; the copy in preferences stays and can be loaded by a
// later processor.
void WeeklyDataProcessor::ClearData() {
    _config.reset();
    _isValid = false;
    _dataConfigChanged = false;
}

bool WeeklyDataProcessor::DuringChallenge() const {
    if (!_config) return false;
    const engine::DateTime now = WeeklyNow();
    return _config->IsLoop() ? _config->IsInSeason(now) : _config->IsInEvent(now);
}

bool WeeklyDataProcessor::DuringDelay() const {
    return _config && _config->IsLoop() && _config->IsInDelayTime(WeeklyNow());
}

// Returns 0 both without a configuration and for one that does not loop.
int WeeklyDataProcessor::GetCurrentSeason() const {
    if (!_config || !_config->IsLoop()) return 0;
    return _config->GetSeason(WeeklyNow());
}

std::optional<engine::DateTime> WeeklyDataProcessor::GetSeasonStartDate() const {
    return _config ? _config->GetSeasonStartDate(_config->GetSeason(WeeklyNow())) : std::nullopt;
}

std::optional<engine::DateTime> WeeklyDataProcessor::GetSeasonEndDate() const {
    return _config ? _config->GetSeasonEndDate(_config->GetSeason(WeeklyNow())) : std::nullopt;
}

std::optional<engine::DateTime> WeeklyDataProcessor::GetNextSeasonStartDate() const {
    if (!_config || !_config->IsLoop()) return std::nullopt;
    // During season 4 this asks for the start of season 5.
    return _config->GetSeasonStartDate(_config->GetSeason(WeeklyNow()) + 1);
}

std::optional<engine::TimeSpan> WeeklyDataProcessor::GetTimeTillEndSeason() const {
    if (!_config) return std::nullopt;
    const engine::DateTime now = WeeklyNow();
    std::optional<engine::DateTime> end =
        _config->IsLoop() ? _config->GetSeasonEndDate(_config->GetSeason(now)) : _config->EndDate();
    // An end already passed gives no value, so the span returned is never negative; exactly at the
    // end it is zero. One reading of the clock serves both the test and the subtraction.
    if (!end || *end < now) return std::nullopt;
    return *end - now;
}

void WeeklyDataProcessor::SetEvents(WeeklyDateTimeEventManager* queue) const {
    // Both tests are needed: after a refused offer `_config` may still hold the saved copy.
    if (!_isValid || !_config) {
        engine::Log::Warning("Weekly Challenge Set Events: Data invalid. Can't set new event");
        return;
    }
    const engine::DateTime now = WeeklyNow();
    if (!_config->IsInEvent(now)) {
        engine::Log::Warning("Weekly Challenge Set Events: Is Not In Event. Can't set new event");
        return;
    }
    if (!queue) return;
    if (_config->IsLoop()) {
        const int s = _config->GetSeason(now);
        std::optional<engine::DateTime> end = _config->GetSeasonEndDate(s);
        std::optional<engine::DateTime> next = _config->GetSeasonStartDate(s + 1);
        if (end) {
            // Say a season ends at 10:00:00 and the next starts at 12:00:00. Before the end,
            // `OnEndSeason` is queued for 10:00:00 and `OnEndDelay` for 11:59:59. At 11:00:00 only
            // the second is queued.
            if (now <= *end) queue->AddEvent(EventID::OnEndSeason, *end);
            // When the next season starts the moment this one ends there is no delay to close, so
            // `OnEndSeason` stands alone.
            if (!next || *next == *end) return;
        } else if (!next) {
            return;
        }
        if (now <= *next) queue->AddEvent(EventID::OnEndDelay, next->AddSeconds(-1));
        return;
    }
    if (std::optional<engine::DateTime> end = _config->EndDate(); end && now <= *end) {
        // A single event has no delay phase, so both events share one moment, a second before the
        // end: for 10:00:00 that is 09:59:59. The season's end is added first.
        queue->AddEvent(EventID::OnEndSeason, end->AddSeconds(-1));
        queue->AddEvent(EventID::OnEndDelay, end->AddSeconds(-1));
    }
}

}  // namespace WeeklyChallenge
