/*
 * Turns the ladder's JSON into check points with missions and reward cells, and keeps that model
 * in step with the player's saved progress. The Verify functions test a text before use, while the
 * constructors parse it and flag what they cannot use through IsInitialized. InitDataCheckPoint
 * loads, drops or creates the progress for the season. After that GetTargetIndex spends the
 * collected counts on the model's missions and CheckAndSaveCheckPointsList copies the result into
 * the record. Model and record are matched by index, so the order of check points and missions
 * must stay the same within a season.
 */
#include "game/features/missionpass/mission_pass_model.h"

#include <cctype>
#include <charconv>

#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "game/data/reward_ledger.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_ledger.h"

namespace MissionPass {

namespace {

// Keeps empty parts and returns at least one, so callers may read parts[0] unchecked: "C,10,red"
// gives three parts, "a,,b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        // For the last part `comma` is npos; the count is then far larger than the rest, and
        // substr cuts it at the end of the text.
        out.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

bool IsToken(const std::string& t, bool digitsOnly) {
    if (t.empty() || t.size() > 20) return false;
    // The character is taken as unsigned because the cctype functions are undefined for negative
    // values, which bytes outside ASCII may have as plain char.
    for (unsigned char c : t)
        if (digitsOnly ? !std::isdigit(c) : !std::isalnum(c)) return false;
    return true;
}

// "^[a-zA-Z0-9]{1,20}[,][0-9]{1,20}$" and, with a third token, the collect form.
bool MatchTokens(const std::string& text, size_t count) {
    const auto parts = Split(text);
    if (parts.size() != count) return false;
    // The number of parts was checked first, so the indexes exist. "L,5" matches a count of 2 and
    // "C,10,red" a count of 3, but neither matches the other's count.
    return IsToken(parts[0], false) && IsToken(parts[1], true) && (count < 3 || IsToken(parts[2], false));
}

// A whole number that fits 32 bits, else 0.
int ParseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requires the whole text to be used up, so "12x" gives 0 and not 12. Twenty digits pass
    // MatchTokens, yet a number too large for an int ends here as 0.
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Replaces the first "{0}" only; a text without the mark comes back unchanged.
std::string Format1(std::string text, const std::string& a) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, a);
    return text;
}

std::string Format2(std::string text, const std::string& a, const std::string& b) {
    text = Format1(std::move(text), a);
    if (auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, b);
    return text;
}

std::string TextOf(const nlohmann::json& element) { return element.is_string() ? element.get<std::string>() : ""; }

}  // namespace

const char* ToString(MissionType type) {
    switch (type) {
        case MissionType::Level:
            return "Level";
        case MissionType::Collect:
            return "Collect";
        default:
            return "None";
    }
}

// ---- texts ----

std::string MissionPassConfigData::GetTextActivePass() const { return Format1(TextActivePass, RewardPassName); }
std::string MissionPassConfigData::GetTextCompleteAllCheckPoint() const {
    return Format1(TextCompleteAllCheckPoint, BonusBankName);
}
std::string MissionPassConfigData::GetTextBonusBankCondition() const {
    return Format1(TextBonusBankCondition, RewardPassName);
}
std::string MissionPassConfigData::GetTextBonusBankBenefit() const {
    return Format2(TextBonusBankBenefit, RewardPassName, BonusBankName);
}
std::string MissionPassConfigData::GetTextActiveToUnlockBonusBank() const {
    return Format2(TextActiveToGetBonusBank, RewardPassName, BonusBankName);
}

// A missing key or one of the wrong type leaves the member as the struct initialises it, so a
// partial object still gives a usable result. The templates behind the five text getters above are
// not among the keys read here.
MissionPassConfigData MissionPassConfigData::FromJson(const nlohmann::json& json) {
    MissionPassConfigData d;
    if (!json.is_object()) return d;
    auto text = [&](const char* key, std::string& out) {
        if (auto it = json.find(key); it != json.end() && it->is_string()) out = it->get<std::string>();
    };
    text("MissionPassName", d.MissionPassName);
    text("PlayerPrefsKeyUserProgress", d.PlayerPrefsKeyUserProgress);
    text("RewardPassName", d.RewardPassName);
    text("BonusBankName", d.BonusBankName);
    text("TextCollectUnclaimedRewardsDescription", d.TextCollectUnclaimedRewardsDescription);
    text("TextEndSeason", d.TextEndSeason);
    if (auto it = json.find("BonusBankValueNeededPerClaim"); it != json.end() && it->is_number_integer())
        d.BonusBankValueNeededPerClaim = it->get<int>();
    if (auto it = json.find("ItemIndexesInShop"); it != json.end() && it->is_array())
        for (const auto& e : *it) d.ItemIndexesInShop.push_back(TextOf(e));
    if (auto it = json.find("BonusBankRewards"); it != json.end() && it->is_array())
        for (const auto& e : *it) {
            // "coin,50" gives a quantity of 50; an entry without a comma, or with a number that
            // does not parse, gives 0. The entry is added either way, so the list keeps its
            // length.
            const auto parts = Split(TextOf(e));
            const int quantity = parts.size() > 1 ? ParseInt(parts[1]) : 0;
            d.BonusBankRewards.emplace_back(MissionPassRewardTypeManager::GetRewardType(parts[0]), quantity);
        }
    return d;
}

// ---- missions ----

MissionType Mission::GetMissionType(const std::string& token) {
    if (token == "L") return MissionType::Level;
    if (token == "C") return MissionType::Collect;
    return MissionType::None;
}

// Looks at the first token alone and matches it exactly: "L,5" is Level, while "l,5" and "Level,5"
// are None. The rest of the text is left to the Verify functions.
MissionType Mission::GetMissionType2(const std::string& text) {
    if (text.empty()) return MissionType::None;
    return GetMissionType(Split(text)[0]);
}

std::string Mission::ToString() const {
    return std::string("Mission: ") + MissionPass::ToString(_missionType) + ", Target: " + std::to_string(_targetValue);
}

// Caps the count at the target, so surplus is lost here: 4 of 5 plus 3 stays at 5. There is no
// lower bound.
void Mission::IncreaseValue(int value) { _currentValue = std::min(_targetValue, _currentValue + value); }

LevelMission::LevelMission(const std::string& text) {
    // The check has to come before parts[1] is read, as a text without a comma has a single part.
    // A refused text leaves the members at their initial values, which the caller detects by
    // checking again.
    if (!IsValidData(text)) return;
    const auto parts = Split(text);
    _missionType = GetMissionType(parts[0]);
    _targetValue = ParseInt(parts[1]);
}

bool LevelMission::Verify(const std::string& text) { return MatchTokens(text, 2); }

CollectMission::CollectMission(const std::string& text) {
    if (!IsValidData(text)) return;
    const auto parts = Split(text);
    _missionType = GetMissionType(parts[0]);
    _targetValue = ParseInt(parts[1]);
    _itemType = parts[2];
}

bool CollectMission::Verify(const std::string& text) { return MatchTokens(text, 3); }

std::string CollectMission::ToString() const { return Mission::ToString() + ", Item type: " + _itemType; }

void CollectMission::IncreaseValue(int value, const std::string& itemType) {
    // Progress on another item is ignored without notice, so a caller may offer the same gain to
    // several missions.
    if (itemType == _itemType) Mission::IncreaseValue(value);
}

MissionPassMission::MissionPassMission(const nlohmann::json& array) {
    if (!array.is_array() || array.empty()) {
        IsInitialized = false;
        return;
    }
    // The loop goes on after a bad mission so that all of them are logged in one pass. A single
    // one still clears IsInitialized, and the check point built on this list is then refused, so a
    // list with gaps is not used with saved counts.
    for (const auto& element : array) {
        const std::string text = TextOf(element);
        const MissionType kind = Mission::GetMissionType2(text);
        std::unique_ptr<Mission> mission;
        if (kind == MissionType::Collect)
            mission = std::make_unique<CollectMission>(text);
        else if (kind == MissionType::Level)
            mission = std::make_unique<LevelMission>(text);
        if (mission && mission->IsValidData(text) && mission->IsValid()) {
            _missions.push_back(std::move(mission));
            continue;
        }
        engine::Log::Error("MissionPassMission: the mission \"" + text + "\" is not a level or collect mission");
        IsInitialized = false;
    }
}

int MissionPassMission::GetProgress() const {
    int sum = 0;
    for (const auto& m : _missions) sum += m->GetCurrentValue();
    return sum;
}

// Together with GetProgress this adds up levels and collected items alike: targets of 5 levels and
// 10 items give 15. A target of 0 makes AppendFreshRecord open the free cell from the start.
int MissionPassMission::GetTarget() const {
    int sum = 0;
    for (const auto& m : _missions) sum += m->GetTargetValue();
    return sum;
}

void MissionPassMission::SetMissionProgress(const std::vector<int>& listData) {
    // Pairs counts with missions by position and stops at the shorter list; missions beyond the
    // saved data keep their current value.
    for (size_t i = 0; i < _missions.size() && i < listData.size(); ++i) _missions[i]->SetCurrentValue(listData[i]);
}

std::string MissionPassMission::ToString() const {
    return "(P:" + std::to_string(GetProgress()) + ", T:" + std::to_string(GetTarget()) + ")";
}

// ---- reward cells ----

MissionPassReward::MissionPassReward(const nlohmann::json& array) {
    if (!array.is_array() || array.empty()) {
        IsInitialized = false;
        return;
    }
    for (const auto& element : array) {
        // Dumping and removing the quotes also turns elements that are not strings into text, so a
        // bare number becomes a reward name without a quantity, where TextOf would have given an
        // empty text.
        std::string text = element.dump();
        std::erase(text, '"');
        const auto parts = Split(text);
        const int quantity = parts.size() > 1 ? ParseInt(parts[1]) : 0;
        auto type = MissionPassRewardTypeManager::GetRewardType(parts[0]);
        if (!type) engine::Log::Warning("MissionPassReward: the reward \"" + parts[0] + "\" is not in the catalogue");
        _rewards.emplace_back(type, quantity);
        // An unknown kind keeps its abbreviation, so lists still name and sum it.
        if (!type) _rewards.back().RewardType.AbbreviationName = parts[0];
    }
}

// True only for a cell that holds the pass and nothing else. A cell that pairs it with a second
// reward, or whose kind is not in the catalogue, is treated as ordinary rewards.
bool MissionPassReward::IsVip() const {
    return _rewards.size() == 1 && _rewards[0].HasType &&
           _rewards[0].RewardType.RewardName.find("MPVip") != std::string::npos;
}

// ---- check points ----

MissionPassCheckPoint::MissionPassCheckPoint(const nlohmann::json& node) {
    // A check point without a usable mission list is marked uninitialised. The ladder keeps
    // initialised ones only, which is why the code further down reads GetMission() of a stored
    // check point without a null test.
    const auto missions = node.find(MissionPassConstant::KeyMissions);
    if (missions == node.end() || !missions->is_array()) {
        engine::Log::Error("MissionPassCheckPoint: \"missions\" is missing or not a list");
        IsInitialized = false;
    } else {
        _mission = std::make_unique<MissionPassMission>(*missions);
        if (!_mission->IsInitialized) IsInitialized = false;
    }
    auto readCell = [&](const char* key, std::unique_ptr<MissionPassReward>& cell) {
        const auto it = node.find(key);
        // A reward list that is absent is allowed and leaves the cell null, so later code asks for
        // the cell before its rewards. A list that is present but empty or of another type refuses
        // the check point.
        if (it == node.end()) return;
        if (!it->is_array()) {
            engine::Log::Error(std::string("MissionPassCheckPoint: \"") + key + "\" is not a list");
            IsInitialized = false;
            return;
        }
        cell = std::make_unique<MissionPassReward>(*it);
        if (!cell->IsInitialized) {
            engine::Log::Error(std::string("MissionPassCheckPoint: \"") + key + "\" is empty");
            IsInitialized = false;
        }
    };
    // A list outside the current RewardListType is not even read: its cell stays null and an error
    // inside it does not matter. The Verify functions follow the same rule.
    if (MissionPassConfig::ReadsFree()) readCell(MissionPassConstant::KeyRewardFree, _rewardFree);
    if (MissionPassConfig::ReadsVip()) readCell(MissionPassConstant::KeyRewardVip, _rewardVip);
}

// ---- acceptance ----

bool MissionPassConfig::ReadsFree() { return RewardListType != MissionPassEnums::RewardListType::VipOnly; }
bool MissionPassConfig::ReadsVip() { return RewardListType != MissionPassEnums::RewardListType::FreeOnly; }
bool MissionPassConfig::MatchReward(const std::string& text) { return MatchTokens(text, 2); }
bool MissionPassConfig::MatchCollect(const std::string& text) { return MatchTokens(text, 3); }

// The first token chooses the form to check: "L,5" needs two tokens and "C,10,red" three. "C,10"
// is therefore refused although it begins as a collect mission.
bool MissionPassConfig::VerifyMission(const std::string& text) {
    switch (Mission::GetMissionType2(text)) {
        case MissionType::Level:
            return LevelMission::Verify(text);
        case MissionType::Collect:
            return CollectMission::Verify(text);
        default:
            return false;
    }
}

bool MissionPassConfig::VerifyMissions(const nlohmann::json& missions) {
    if (!missions.is_array() || missions.empty()) return false;
    for (const auto& m : missions)
        if (!m.is_string() || !VerifyMission(m.get<std::string>())) {
            engine::Log::Error("MissionPassConfig: the mission " + m.dump() + " is not valid");
            return false;
        }
    return true;
}

// Checks the form only: a well-formed reward missing from the catalogue passes here, and
// MissionPassReward then warns about it and keeps it.
bool MissionPassConfig::VerifyRewards(const nlohmann::json& rewards) {
    if (!rewards.is_array() || rewards.empty()) return false;
    for (const auto& r : rewards)
        if (!r.is_string() || !MatchReward(r.get<std::string>())) {
            engine::Log::Error("MissionPassConfig: the reward " + r.dump() + " is not valid");
            return false;
        }
    return true;
}

// Missions are required, while a reward list may be absent; if it is there and its kind is read,
// it has to be valid.
bool MissionPassConfig::VerifyCheckPoint(const nlohmann::json& checkPoint) {
    const auto missions = checkPoint.find(MissionPassConstant::KeyMissions);
    if (missions == checkPoint.end() || !VerifyMissions(*missions)) return false;
    if (ReadsFree())
        if (auto it = checkPoint.find(MissionPassConstant::KeyRewardFree);
            it != checkPoint.end() && !VerifyRewards(*it))
            return false;
    if (ReadsVip())
        if (auto it = checkPoint.find(MissionPassConstant::KeyRewardVip); it != checkPoint.end() && !VerifyRewards(*it))
            return false;
    return true;
}

bool MissionPassConfig::VerifyCheckPoints(const nlohmann::json& root) {
    const auto list = root.find(MissionPassConstant::KeyCheckPoints);
    if (list == root.end() || !list->is_array() || list->empty()) {
        engine::Log::Error("MissionPassConfig: \"checkpoints\" is missing or empty");
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& element = (*list)[i];
        // Rows that are not objects or hold no check point are passed over, as the ladder's
        // constructor does, so they do not spoil the text. A row whose check point is present but
        // malformed refuses the whole text.
        if (!element.is_object()) continue;
        const auto cp = element.find(MissionPassConstant::KeyCheckPoint);
        if (cp == element.end()) continue;
        if (!cp->is_object() || !VerifyCheckPoint(*cp)) {
            engine::Log::Error("MissionPassConfig: check point row " + std::to_string(i) + " is not valid");
            return false;
        }
    }
    return true;
}

bool MissionPassConfig::VerifyConfig(const std::string& config) {
    if (config.empty()) return false;
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // line tests.
    const nlohmann::json root = nlohmann::json::parse(config, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("MissionPassConfig: the ladder text does not parse");
        return false;
    }
    return VerifyCheckPoints(root);
}

// ---- the ladder ----

MissionPassCheckPointManager::MissionPassCheckPointManager(const nlohmann::json& root,
                                                           const MissionPassConfigData& configData)
    : _missionPassConfigData(configData) {
    // The type is tested before `find`, and the line below repeats the test so that `list` is used
    // only when it belongs to an object.
    const auto list = root.is_object() ? root.find(MissionPassConstant::KeyCheckPoints) : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        engine::Log::Error("MissionPassCheckPointManager: no \"checkpoints\"");
        IsInitialized = false;
        return;
    }
    if (list->empty()) {
        engine::Log::Error("MissionPassCheckPointManager: \"checkpoints\" is empty");
        IsInitialized = false;
        return;
    }
    // Rows passed over get no index: if the second of three rows has no check point, the third
    // becomes index 1, and the saved records count in the same way. One check point that fails to
    // build clears IsInitialized for the ladder, after which GetCheckPointByIndex answers null for
    // any index.
    for (const auto& element : *list) {
        if (!element.is_object()) continue;
        const auto cp = element.find(MissionPassConstant::KeyCheckPoint);
        if (cp == element.end() || !cp->is_object()) continue;
        MissionPassCheckPoint checkPoint(*cp);
        if (checkPoint.IsInitialized)
            _matchPassCheckPoints.push_back(std::move(checkPoint));
        else
            IsInitialized = false;
    }
    if (_matchPassCheckPoints.empty()) {
        engine::Log::Error("MissionPassCheckPointManager: the ladder has no check point");
        IsInitialized = false;
    }
}

// The pointer leads into the manager's own list and is valid as long as that list lives unchanged.
// Callers rely on null for an index past the end, for instance after the last check point.
MissionPassCheckPoint* MissionPassCheckPointManager::GetCheckPointByIndex(int index) {
    if (!IsInitialized || index < 0 || index >= static_cast<int>(_matchPassCheckPoints.size())) return nullptr;
    return &_matchPassCheckPoints[static_cast<size_t>(index)];
}

bool MissionPassCheckPointManager::IsCompleteAllCheckPoint() const {
    if (!IsInitialized) return false;
    for (size_t i = 0; i < _matchPassCheckPoints.size(); ++i)
        if (!_matchPassCheckPoints[i].IsComplete()) {
            engine::Log::Info("MissionPassCheckPointManager: first incomplete check point " + std::to_string(i));
            return false;
        }
    return true;
}

void MissionPassCheckPointManager::AppendFreshRecord(MissionPassUserProgress& progress,
                                                     const MissionPassCheckPoint& checkPoint) {
    const MissionPassMission* mission = checkPoint.GetMission();
    const size_t count = mission ? mission->GetMissionList().size() : 0;
    // Missions that ask for 0 in total are complete from the start, so the free cell opens with
    // the record and needs no later progress to unlock it.
    const bool freeOpen = mission && mission->GetTarget() == 0;
    progress.checkPoints.emplace_back(Data::RewardData(freeOpen, false), Data::RewardData(progress.isActivePass, false),
                                      std::vector<int>(count, 0), false);
}

// `progresses` belongs to the caller's record and is changed in place. That matters later:
// CheckAndSaveCheckPointsList writes only as many counts as the record has, so a mission without a
// slot would never be saved.
void MissionPassCheckPointManager::CopyProgressIntoModel(MissionPassCheckPoint& checkPoint,
                                                         std::vector<int>& progresses) {
    MissionPassMission* mission = checkPoint.GetMission();
    if (!mission) return;
    // A same-season edit may have added missions past the saved list: they start at 0 and the record grows.
    if (progresses.size() < mission->GetMissionList().size()) progresses.resize(mission->GetMissionList().size(), 0);
    mission->SetMissionProgress(progresses);
}

// Three outcomes are possible: the stored progress is kept, it is dropped because another season
// runs and nothing is left to collect, or a new one is created and saved. With stored season 4 and
// configured season 5, an unclaimed reward keeps season 4 in place; without one, season 4 is
// concluded and the data is refreshed.
void MissionPassCheckPointManager::InitDataCheckPoint(const std::string& rawData) {
    MissionPassEventConfig* config = MissionPassGameEventDataManager::EventConfig();
    const int season = config ? config->GetSeason() : -1;
    MissionPassUserProgress* progress = MissionPassGameEventDataManager::UserProgress();
    if (progress && progress->HasData()) {
        if (auto stored = progress->LoadData()) {
            // The loaded object replaces the current one, so it needs the prefs key it will be
            // saved under. The pointer is fetched again afterwards because the old one referred to
            // the replaced progress.
            stored->playerPrefsKey = progress->playerPrefsKey;
            MissionPassGameEventDataManager::SetUserProgress(std::move(stored));
            progress = MissionPassGameEventDataManager::UserProgress();
            // A season below 1, which includes the -1 used when there is no configuration, cannot
            // be compared, so the stored progress is accepted as it is.
            if (season < 1 || season == progress->currentSeason) {
                if (progress->rawData == rawData) return;
                progress->rawData = rawData;
                // A ladder edited within its season keeps the existing records and gains new ones
                // at the end: with 20 records and 25 check points, indexes 20 to 24 are added. A
                // shorter ladder leaves the surplus records where they are.
                for (size_t i = progress->checkPoints.size(); i < _matchPassCheckPoints.size(); ++i)
                    AppendFreshRecord(*progress, _matchPassCheckPoints[i]);
                return;
            }
            if (HasRewardToClaim()) return;  // kept so that the player can still collect it
            // Concludes only when moving forward. A configured season lower than the stored one
            // drops the progress without marking its season as over. This and the trace read the
            // progress, so both must come before it is cleared.
            if (season > progress->currentSeason) PassLedger::Conclude(*progress);
            engine::GameTrace::Emit("mission_pass_season_reset",
                                    {{"season", season}, {"previous", progress->currentSeason}});
            MissionPassGameEventDataManager::SetUserProgress(std::nullopt);
            MissionPassGameEventManager::RefreshData();
            return;
        }
    }
    // A season that was concluded (its clock has run past it before) never opens again: a device clock set back
    // would otherwise start its progress afresh and pay its check points a second time.
    if (config && season >= 0 && PassLedger::IsConcluded(config->remoteConfigKey, season)) {
        engine::Log::Warning("MissionPass: season " + std::to_string(season) + " of " + config->remoteConfigKey +
                             " was concluded; it does not open again");
        engine::GameTrace::Emit("mission_pass_season_refused", {{"season", season}});
        MissionPassGameEventDataManager::SetUserProgress(std::nullopt);
        return;
    }
    MissionPassUserProgress fresh(rawData, _missionPassConfigData.BonusBankValueNeededPerClaim);
    fresh.playerPrefsKey = _missionPassConfigData.PlayerPrefsKeyUserProgress;
    // Conclude writes under the progress's event key while IsConcluded is asked with the
    // configuration's key, so the two must be equal for a finished season to be recognised.
    if (config) fresh.eventKey = config->remoteConfigKey;
    if (season >= 0) fresh.currentSeason = season;
    for (const auto& cp : _matchPassCheckPoints) AppendFreshRecord(fresh, cp);
    MissionPassGameEventDataManager::SetUserProgress(std::move(fresh));
    MissionPassGameEventDataManager::UserProgress()->SaveData();
    engine::GameTrace::Emit("mission_pass_progress_created", {{"season", season}});
}

// Carries the model's state over to the record and saves it. Cells are only ever unlocked here,
// not locked again, and claims are not touched, so repeated calls are harmless to what was already
// earned.
void MissionPassCheckPointManager::CheckAndSaveCheckPointsList() {
    MissionPassUserProgress* progress = MissionPassGameEventDataManager::UserProgress();
    if (!progress) return;
    if (IsInitialized) {
        for (size_t i = 0; i < _matchPassCheckPoints.size(); ++i) {
            Data::CheckPoint* record = progress->GetCheckPoint(static_cast<int>(i));
            if (!record) continue;
            MissionPassCheckPoint& cp = _matchPassCheckPoints[i];
            const auto& missions = cp.GetMission()->GetMissionList();
            // Stops at the shorter list, so a record with more counts than the ladder has missions
            // keeps its extra ones.
            for (size_t j = 0; j < record->progresses.size() && j < missions.size(); ++j)
                record->progresses[j] = missions[j]->GetCurrentValue();
            if (!cp.IsComplete()) continue;
            if (!record->rewardDataFree) record->rewardDataFree.emplace();
            record->rewardDataFree->isUnlocked = true;
            // The flag is stored with the record, so completion is reported once per check point
            // and not on each save or after a restart.
            if (!record->isTracked) {
                AnalyticServiceManager::TrackEventCompleteCheckPoint(static_cast<int>(i));
                engine::GameTrace::Emit("mission_pass_checkpoint_reached", {{"index", i}});
                record->isTracked = true;
            }
            // The premium cell of a completed check point opens only with an active pass. After a
            // purchase, the next call opens the cells of the check points completed before it.
            if (progress->isActivePass) {
                if (!record->rewardDataVip) record->rewardDataVip.emplace();
                record->rewardDataVip->isUnlocked = true;
            }
        }
    }
    progress->SaveData();
}

MissionPassCheckPoint* MissionPassCheckPointManager::GetCurrentCheckPoint() {
    MissionPassUserProgress* progress = MissionPassGameEventDataManager::UserProgress();
    if (!progress || !IsInitialized) return nullptr;
    const int index = progress->currentCheckPoint;
    const bool firstUntouched =
        !_matchPassCheckPoints.empty() && _matchPassCheckPoints[0].GetMission()->GetProgress() == 0;
    // Index 0 with no progress on the first check point moves the saved index to 1, so asking for
    // the current check point can change the record. In a ladder of one check point, index 1 does
    // not exist and the answer is null.
    if (index != 0 || !firstUntouched) return GetCheckPointByIndex(index);
    progress->SetCurrentCheckPoint(1);
    return GetCheckPointByIndex(1);
}

namespace {

bool Claimable(const std::optional<Data::RewardData>& cell) { return cell && cell->isUnlocked && !cell->isClaimed; }

}  // namespace

// A cell counts only if the ladder has rewards for it and the record has it open and unclaimed;
// the record alone is not enough, as records carry cells for reward lists the ladder lacks.
// Premium cells and the bank also need an active pass.
bool MissionPassCheckPointManager::HasRewardToClaim() {
    MissionPassUserProgress* progress = MissionPassGameEventDataManager::UserProgress();
    if (!progress) return false;
    for (size_t i = 0; i < _matchPassCheckPoints.size(); ++i) {
        const Data::CheckPoint* record = progress->GetCheckPoint(static_cast<int>(i));
        if (!record) continue;
        if (_matchPassCheckPoints[i].GetRewardFree() && Claimable(record->rewardDataFree)) return true;
        if (_matchPassCheckPoints[i].GetRewardVip() && progress->isActivePass && Claimable(record->rewardDataVip))
            return true;
    }
    return progress->isActivePass && progress->bonusBankLevel >= _missionPassConfigData.BonusBankValueNeededPerClaim;
}

// Collects and marks in one step, so a second call finds nothing more in the cells. An empty list
// means nothing was left, while nullopt means there is no progress. It works on the ladder in
// memory and does not call SaveData itself.
std::optional<std::vector<RewardData>> MissionPassCheckPointManager::GetRewardAfterEnd() {
    MissionPassUserProgress* progress = MissionPassGameEventDataManager::UserProgress();
    if (!progress) return std::nullopt;
    std::vector<RewardData> out;
    for (size_t i = 0; i < _matchPassCheckPoints.size(); ++i) {
        Data::CheckPoint* record = progress->GetCheckPoint(static_cast<int>(i));
        if (!record) continue;
        const auto& cp = _matchPassCheckPoints[i];
        if (cp.GetRewardFree() && Claimable(record->rewardDataFree)) {
            out.insert(out.end(), cp.GetRewardFree()->GetRewards().begin(), cp.GetRewardFree()->GetRewards().end());
            record->rewardDataFree->isClaimed = true;
        }
        if (cp.GetRewardVip() && progress->isActivePass && Claimable(record->rewardDataVip)) {
            out.insert(out.end(), cp.GetRewardVip()->GetRewards().begin(), cp.GetRewardVip()->GetRewards().end());
            record->rewardDataVip->isClaimed = true;
        }
    }
    if (progress->isActivePass && progress->bonusBankLevel >= _missionPassConfigData.BonusBankValueNeededPerClaim) {
        out.insert(out.end(), _missionPassConfigData.BonusBankRewards.begin(),
                   _missionPassConfigData.BonusBankRewards.end());
        progress->ResetBonusBankLevel();
    }
    return out;
}

// Spends the waiting counts from `current` onward, passing as many check points as they fill, and
// returns the index reached. `current` is changed too and ends within the ladder; -1 means that
// there was nothing to work on and leaves it alone.
int MissionPassCheckPointManager::GetTargetIndex(int& current) {
    MissionPassUserProgress* progress = MissionPassGameEventDataManager::UserProgress();
    if (!progress || !IsInitialized || _matchPassCheckPoints.empty()) return -1;
    const int count = static_cast<int>(_matchPassCheckPoints.size());
    const int applied = progress->GetTempMissionData(MissionType::Level, "");
    // The batch spans the rest of the method, since the loop changes the progress many times.
    MissionPassUserProgress::SaveBatch batch(*progress);
    // Each round either stops or moves on by one check point, so the loop ends even if some counts
    // fit no mission. Those counts stay in the progress.
    while (progress->AnyTempMissionData() && !MissionPassGameEventDataManager::IsCompleteAllCheckPoint()) {
        MissionPassCheckPoint* cp = GetCheckPointByIndex(current);
        if (!cp) break;
        bool changed = false;
        for (const auto& m : cp->GetMission()->GetMissionList()) {
            const int remaining = m->GetRemainingValue();
            if (remaining < 1) continue;
            int answer = MissionPassUserProgress::kNotFound;
            if (m->GetMissionType() == MissionType::Level)
                answer = progress->SubtractMissionData(MissionType::Level, remaining, "");
            else if (auto* c = dynamic_cast<CollectMission*>(m.get()))
                answer = progress->SubtractMissionData(MissionType::Collect, remaining, c->GetItemType());
            if (answer == MissionPassUserProgress::kNotFound) continue;
            // A result of 0 or more means that the counts covered what was missing; a negative one
            // is the shortfall. With target 5 and current value 2, 3 are missing: 4 waiting counts
            // give 1 and the mission becomes 5, while 2 give -1 and it becomes 4.
            m->SetCurrentValue(answer >= 0 ? m->GetTargetValue() : m->GetTargetValue() + answer);
            changed = true;
        }
        if (!cp->IsComplete()) break;  // the others of this check point stay open: it is not passed
        // The record follows the model before the check point counts as passed.
        if (Data::CheckPoint* record = progress->GetCheckPoint(current)) {
            record->rewardDataFree = record->rewardDataFree.value_or(Data::RewardData{});
            record->rewardDataFree->isUnlocked = true;
        }
        ++current;
        // The saved index stops at the last check point, while `current` may reach `count` for a
        // moment so that the next line can tell that the ladder is done.
        progress->SetCurrentCheckPoint(std::min(current, count - 1));
        // A check point that was complete without taking any count is still passed, but ends the
        // loop.
        if (current >= count || !changed) break;
    }
    if (current >= count) current = count - 1;
    const int left = progress->GetTempMissionData(MissionType::Level, "");
    // Reports levels only: with 4 waiting before and 1 after, the trace says 3. Collected items do
    // not appear in it.
    if (applied != left)
        engine::GameTrace::Emit("mission_pass_progress_applied", {{"applied", applied - left}, {"current", current}});
    return current;
}

std::optional<std::vector<MissionPassCheckPoint>> MissionPassCheckPointManager::GetCheckPointListFromConfig(
    const MissionPassUserProgress* userProgress, const std::string& /*missionPassName*/) {
    if (!userProgress) return std::nullopt;
    // Reads the ladder text stored with the progress and not the running configuration, so the
    // leftovers of an old season are judged by the rewards that season offered.
    const nlohmann::json root = nlohmann::json::parse(userProgress->rawData, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    const auto list = root.find(MissionPassConstant::KeyCheckPoints);
    if (list == root.end() || !list->is_array()) return std::nullopt;
    std::vector<MissionPassCheckPoint> out;
    for (const auto& element : *list) {
        if (!element.is_object()) continue;
        const auto cp = element.find(MissionPassConstant::KeyCheckPoint);
        if (cp == element.end() || !cp->is_object()) continue;
        MissionPassCheckPoint checkPoint(*cp);
        if (checkPoint.IsInitialized) out.push_back(std::move(checkPoint));
    }
    if (out.empty()) return std::nullopt;
    return out;
}

namespace {
// Which cells (free, premium) each check point of a ladder text has. The claim question is asked on every home
// entry and popup exit; the text changes once a season, so the last one read is kept instead of parsed again.
struct LadderCells {
    std::string text;
    MissionPassEnums::RewardListType lists = MissionPassEnums::RewardListType::FreeOnly;
    bool read = false;
    std::vector<std::pair<bool, bool>> cells;
};
const std::vector<std::pair<bool, bool>>* CellsOf(const MissionPassUserProgress* userProgress) {
    static LadderCells last;
    // The reward list kind is part of the comparison because it decides which cells are read at
    // all; the same text gives other cells under another kind.
    if (!last.read || last.lists != MissionPassConfig::RewardListType || last.text != userProgress->rawData) {
        // Marked as read before parsing, so a text that yields no check points is remembered too
        // and is not parsed on each question.
        last = LadderCells{userProgress->rawData, MissionPassConfig::RewardListType, true, {}};
        if (auto list = MissionPassCheckPointManager::GetCheckPointListFromConfig(userProgress)) {
            last.cells.reserve(list->size());
            for (const MissionPassCheckPoint& cp : *list)
                last.cells.emplace_back(cp.GetRewardFree() != nullptr, cp.GetRewardVip() != nullptr);
        }
    }
    // The pointer leads into the static entry and holds until a call with another text or list
    // kind replaces it. `userProgress` must not be null; AnyClaimableReward tests that first.
    return last.cells.empty() ? nullptr : &last.cells;
}
}  // namespace

// Asks the same as HasRewardToClaim but needs no ladder in memory, so it also works for a progress
// whose season no longer runs. Nothing is changed or saved in the progress.
bool MissionPassCheckPointManager::AnyClaimableReward(const MissionPassUserProgress* userProgress,
                                                      const MissionPassConfigData& data) {
    if (!userProgress) return false;
    const std::vector<std::pair<bool, bool>>* cells = CellsOf(userProgress);
    if (!cells) return false;
    for (size_t i = 0; i < cells->size(); ++i) {
        if (i >= userProgress->checkPoints.size()) break;
        const Data::CheckPoint& record = userProgress->checkPoints[i];
        if ((*cells)[i].first && Claimable(record.rewardDataFree)) return true;
        if ((*cells)[i].second && userProgress->isActivePass && Claimable(record.rewardDataVip)) return true;
    }
    return userProgress->isActivePass && userProgress->bonusBankLevel >= data.BonusBankValueNeededPerClaim;
}

std::optional<std::vector<RewardData>> MissionPassCheckPointManager::GetRewardAfterEnd(
    MissionPassUserProgress* userProgress, const MissionPassConfigData& data, std::vector<std::string>* paidKeys) {
    // A progress whose pass was never opened gets nullopt and keeps its cells unmarked, as does
    // one whose ladder text cannot be read.
    if (!userProgress || userProgress->openCount < 1) return std::nullopt;
    auto list = GetCheckPointListFromConfig(userProgress);
    if (!list) return std::nullopt;
    std::vector<RewardData> out;
    for (size_t i = 0; i < list->size(); ++i) {
        Data::CheckPoint* record = userProgress->GetCheckPoint(static_cast<int>(i));
        if (!record) continue;
        const auto& cp = (*list)[i];
        for (bool vip : {false, true}) {
            const MissionPassReward* cell = vip ? cp.GetRewardVip() : cp.GetRewardFree();
            auto& state = vip ? record->rewardDataVip : record->rewardDataFree;
            if (!cell || (vip && !userProgress->isActivePass) || !Claimable(state)) continue;
            // Marked before the ledger is asked, so a cell already paid is put right in the record
            // as well while its rewards stay out of the list.
            state->isClaimed = true;
            const std::string key = PassLedger::CellKey(*userProgress, static_cast<int>(i), vip);
            if (game::RewardLedger::Has(key)) continue;  // paid by its own claim; the record had not caught up
            out.insert(out.end(), cell->GetRewards().begin(), cell->GetRewards().end());
            // The keys tell the caller which cells make up the returned rewards. The bonus bank
            // adds rewards below but no key, so the number of keys says nothing about the bank.
            if (paidKeys) paidKeys->push_back(key);
        }
    }
    // Pays the bank once however far it is over the need: with 10 needed and a level of 25, the
    // rewards are added a single time before the reset.
    if (userProgress->isActivePass && userProgress->bonusBankLevel >= data.BonusBankValueNeededPerClaim) {
        out.insert(out.end(), data.BonusBankRewards.begin(), data.BonusBankRewards.end());
        userProgress->ResetBonusBankLevel();
    }
    userProgress->SaveData();
    return out;
}

}  // namespace MissionPass
