/*
 * Keeps the list of pass configurations, picks the one to join, and holds the running event's data
 * for the rest of the game. Fetched configurations are validated and merged over the stored ones,
 * so the list survives a restart. The choice weighs that list against the saved progress text,
 * which lives in the same preference store. UpdateCurrentEvent has to run before GetEventConfig,
 * which looks up the key the former remembered. The locator at the end creates its data on first
 * use and drops it on Reset.
 */
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"

#include "engine/core/log.h"
#include "game/liveevents/game_event.h"
#include "game/liveevents/game_event_info.h"
#include "game/liveevents/game_event_player_prefs.h"

namespace MissionPass {

using namespace game::GameEventPlayerPrefsExtensions;

game::GameEventPlayerPrefs* PassStore() {
    return game::GameEventPlayerPrefsManager::Get(game::GameEventConstant::MISSION_PASS);
}

// ---- one configuration ----

bool MissionPassEventConfig::FromJson(const nlohmann::json& json) {
    if (!DefaultEventConfig::FromJson(json)) return false;
    // Absent or null fields keep the value the object already has. A wrong type in levelRequired
    // or themes rejects the whole entry, possibly after some fields were filled in.
    if (auto it = json.find("levelRequired"); it != json.end() && !it->is_null()) {
        if (!it->is_number_integer()) return false;
        levelRequired = it->get<int>();
    }
    if (auto it = json.find("themes"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) return false;
        for (const auto& t : *it) {
            if (!t.is_number_integer()) return false;
            // Appends without clearing, so parse into a fresh object, as FromSaved does; a second
            // parse into the same one would lengthen the list.
            themes.push_back(t.get<int>());
        }
    }
    // Unlike the fields above, a wrong type here is ignored and does not reject the entry.
    if (auto it = json.find("remoteConfigKey"); it != json.end() && it->is_string())
        remoteConfigKey = it->get<std::string>();
    if (auto it = json.find("configData"); it != json.end() && it->is_string()) configData = it->get<std::string>();
    return true;
}

nlohmann::ordered_json MissionPassEventConfig::ToJson() const {
    nlohmann::ordered_json j;
    j["enable"] = enable;
    j["startDate"] = startDate;
    j["endDate"] = endDate;
    if (loop)
        j["loop"] = {{"type", loop->type}, {"value", loop->value}, {"delay", loop->delay}};
    else
        j["loop"] = nullptr;
    j["remoteConfigKey"] = remoteConfigKey;
    j["levelRequired"] = levelRequired;
    j["configData"] = configData;
    j["themes"] = themes;
    return j;
}

std::optional<MissionPassEventConfig> MissionPassEventConfig::FromSaved(const nlohmann::json& json) {
    MissionPassEventConfig c;
    if (!c.FromJson(json)) return std::nullopt;
    // The saved form carries the key only as remoteConfigKey, so it is put back here for code that
    // asks Key().
    c.SetKey(c.remoteConfigKey);
    return c;
}

bool MissionPassEventConfig::IsValid() const {
    // An empty theme list passes; GetThemeIndex then answers 0.
    for (size_t i = 0; i < themes.size(); ++i)
        if (themes[i] < 0 || themes[i] > kMaxTheme) {
            engine::Log::Error("MissionPassEventConfig: " + remoteConfigKey + " theme row " + std::to_string(i) + " (" +
                               std::to_string(themes[i]) + ") is out of range");
            return false;
        }
    return DefaultEventConfig::IsValid() && levelRequired > 0 && MissionPassConfig::VerifyConfig(configData);
}

// Seasons count from 1 and the themes repeat in order. With themes {2, 0, 1}, season 5 gives (5 -
// 1) % 3 = 1, so theme 0. The guard also prevents a modulo by zero and a negative index.
int MissionPassEventConfig::GetThemeIndex() const {
    const int season = GetSeason();
    if (themes.empty() || season <= 0) return 0;
    return themes[static_cast<size_t>(season - 1) % themes.size()];
}

// ---- the list and the choice ----

MissionPassEventConfigList::MissionPassEventConfigList(std::string name,
                                                       const std::vector<MissionPassEventConfig>& configs)
    : missionPassName(std::move(name)) {
    // The stored list must be loaded first, because the fetch saves the whole list: in the other
    // order, configurations known only to the store would be overwritten.
    LoadData();
    FetchAndCacheConfigs(configs);
}

void MissionPassEventConfigList::LoadData() {
    if (!HasKey(PassStore(), GetPlayerPrefsKey())) return;
    // With exceptions turned off, malformed text yields a discarded value, which the check below
    // catches.
    const nlohmann::json j = nlohmann::json::parse(GetString(PassStore(), GetPlayerPrefsKey()), nullptr, false);
    const auto list = j.is_object() ? j.find("missionPassEventConfigs") : j.end();
    if (j.is_discarded() || !j.is_object() || list == j.end() || !list->is_array()) {
        engine::Log::Error("MissionPassEventConfigList: the cached list " + GetPlayerPrefsKey() +
                           " is unreadable, starting empty");
        return;
    }
    // Cleared only once the stored text has proved usable; after that, an entry that does not
    // parse is dropped alone and the others still load.
    missionPassEventConfigs.clear();
    for (const auto& e : *list)
        if (auto c = MissionPassEventConfig::FromSaved(e)) missionPassEventConfigs.push_back(std::move(*c));
}

void MissionPassEventConfigList::FetchAndCacheConfigs(std::vector<MissionPassEventConfig> configs) {
    if (configs.empty()) return;
    std::vector<MissionPassEventConfig> valid;
    for (auto& c : configs) {
        // The ladder text comes from the remote value, not from the caller's copy, and must be in
        // place before IsValid, which verifies it.
        c.configData = game::GameEventRemoteValue(c.Key());
        c.remoteConfigKey = c.Key();
        if (c.IsValid()) {
            valid.push_back(std::move(c));
        } else {
            engine::Log::Error("MissionPassEventConfigList: the pass configuration " + c.Key() +
                               " is not valid, the cached one serves");
        }
    }
    // Merges by remoteConfigKey. A match is replaced in place and keeps its position, which
    // matters because Choose depends on list order; a new key goes to the end. If one key is
    // fetched twice, the later entry wins.
    for (auto& c : valid) {
        bool replaced = false;
        for (auto& cached : missionPassEventConfigs)
            if (cached.remoteConfigKey == c.remoteConfigKey) {
                cached = c;
                replaced = true;
            }
        if (!replaced) missionPassEventConfigs.push_back(std::move(c));
    }
    SaveData();
}

void MissionPassEventConfigList::SaveData() const {
    nlohmann::ordered_json j;
    auto& list = j["missionPassEventConfigs"] = nlohmann::ordered_json::array();
    for (const auto& c : missionPassEventConfigs) list.push_back(c.ToJson());
    j["missionPassName"] = missionPassName;
    SetString(PassStore(), GetPlayerPrefsKey(), j.dump());
}

// Returns the key to join, or an empty string for none. With forUpdate it may delete stored
// progress although the method is const; without it, the store is only read.
std::string MissionPassEventConfigList::Choose(const MissionPassConfigData& data, bool forUpdate) const {
    const std::string& key = data.PlayerPrefsKeyUserProgress;
    std::string join;
    // Progress text holding this marker is deleted, so the choice below runs as if no progress had
    // been saved.
    if (forUpdate && GetString(PassStore(), key).find(MissionPassConstant::KeyConditionUnlock) != std::string::npos)
        DeleteKey(PassStore(), key);
    if (HasKey(PassStore(), key)) {
        std::string text = GetString(PassStore(), key);
        if (!forUpdate && text.find(MissionPassConstant::KeyConditionUnlock) != std::string::npos) text.clear();
        auto progress = MissionPassUserProgress::Parse(text);
        // Progress that is present but unreadable ends the choice with no key; it does not fall
        // through to the choice for new players.
        if (!progress) return join;
        bool found = false;
        for (auto it = missionPassEventConfigs.rbegin(); it != missionPassEventConfigs.rend(); ++it) {
            // The ladder text must equal the one the progress was made with, so a configuration
            // whose text has changed is skipped here even under the same key.
            if (!it->enable || it->configData != progress->rawData || !it->IsInEvent() || it->IsInDelayTime()) continue;
            join = it->remoteConfigKey;
            if (it->GetSeason() == progress->currentSeason && it->remoteConfigKey == progress->eventKey) found = true;
        }
        if (found) return join;
        // No running entry has both the progress's key and season, so its key alone decides.
        // Progress from season 3 of A, with A now in season 4, still gives A.
        for (const auto& c : missionPassEventConfigs) {
            if (!c.enable || c.remoteConfigKey != progress->eventKey) continue;
            // An update keeps the progress's own key even when its event is over or in its delay;
            // the read-only question requires it to be running.
            if (!forUpdate && (!c.IsInEvent() || c.IsInDelayTime())) continue;
            join = progress->eventKey;
        }
        return join;
    }
    // Without saved progress, later entries in the list win, and one that is in season beats one
    // that is merely in its event.
    for (auto it = missionPassEventConfigs.rbegin(); it != missionPassEventConfigs.rend(); ++it)
        if (it->enable && it->IsInEvent() && it->IsInSeason()) return it->remoteConfigKey;
    for (auto it = missionPassEventConfigs.rbegin(); it != missionPassEventConfigs.rend(); ++it)
        if (it->enable && it->IsInEvent()) return it->remoteConfigKey;
    return join;
}

void MissionPassEventConfigList::UpdateCurrentEvent(const MissionPassConfigData& data) {
    _eventToJoin = Choose(data, true);
}

// True when the read-only choice finds no key; asking does not change the remembered event or the
// store.
bool MissionPassEventConfigList::AbleToUpdateConfig(const MissionPassConfigData& data) const {
    return Choose(data, false).empty();
}

// The pointer refers into the list, so do not hold it across a fetch, which may add entries and
// move them. An empty remembered key never matches.
const MissionPassEventConfig* MissionPassEventConfigList::GetEventConfig() const {
    for (const auto& c : missionPassEventConfigs)
        if (c.remoteConfigKey == _eventToJoin && !_eventToJoin.empty()) return &c;
    return nullptr;
}

// ---- the locator ----

GameEventData& MissionPassGameEventDataManager::Data() {
    // Any accessor below can trigger this, so after a Reset even a plain read creates empty data
    // and sets the initialized flag again.
    if (!_gameEventData) Init(std::make_unique<GameEventData>());
    return *_gameEventData;
}

// Replaces the previous data, which ends the life of the objects that earlier EventConfig,
// UserProgress and CheckPointManager pointers refer to.
void MissionPassGameEventDataManager::Init(std::unique_ptr<GameEventData> data) {
    _gameEventData = std::move(data);
    _initialized = true;
}

MissionPassEventConfig* MissionPassGameEventDataManager::EventConfig() {
    auto& c = Data().EventConfig;
    return c ? &*c : nullptr;
}

void MissionPassGameEventDataManager::SetEventConfig(std::optional<MissionPassEventConfig> config) {
    Data().EventConfig = std::move(config);
}

// Null until progress is set. The pointer is borrowed from the shared data, so changes made
// through it are seen by every other caller.
MissionPassUserProgress* MissionPassGameEventDataManager::UserProgress() {
    auto& p = Data().UserProgress;
    return p ? &*p : nullptr;
}

void MissionPassGameEventDataManager::SetUserProgress(std::optional<MissionPassUserProgress> progress) {
    Data().UserProgress = std::move(progress);
}

MissionPassCheckPointManager* MissionPassGameEventDataManager::CheckPointManager() {
    return Data().CheckPointManager.get();
}

// Takes ownership and destroys the previous manager, so fetch the pointer again afterwards.
void MissionPassGameEventDataManager::SetCheckPointManager(std::unique_ptr<MissionPassCheckPointManager> manager) {
    Data().CheckPointManager = std::move(manager);
}

bool MissionPassGameEventDataManager::IsCompleteAllCheckPoint() {
    // Without progress the answer is false, the same as for an unfinished ladder.
    const MissionPassUserProgress* p = UserProgress();
    return p && p->IsCompleteAllCheckPoint();
}

void MissionPassGameEventDataManager::Reset() {
    _gameEventData.reset();
    _initialized = false;
}

}  // namespace MissionPass
