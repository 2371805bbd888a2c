/*
 * Holds the rules that change the player's pass record and the code that turns it into stored text
 * and back. Mutators edit the public fields and end in SaveData, which writes ToText under
 * `playerPrefsKey`, or only marks a save as pending while a SaveBatch is open. LoadData goes the
 * other way through Parse and returns a new object, leaving the current one untouched. The key
 * therefore has to be set before anything is saved or loaded. Fields assigned directly are not
 * stored until some later save.
 */
#include "game/features/missionpass/mission_pass_user_progress.h"

#include "engine/core/log.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/liveevents/game_event_player_prefs.h"

namespace MissionPass {

namespace {

using namespace game::GameEventPlayerPrefsExtensions;

nlohmann::ordered_json CellJson(const std::optional<Data::RewardData>& cell) {
    // An absent cell is written as null, which ReadCell turns back into an empty optional, so "no
    // reward here" survives a round trip.
    if (!cell) return nullptr;
    return {{"isUnlocked", cell->isUnlocked}, {"isClaimed", cell->isClaimed}};
}

// Reads a member of the expected kind; anything else keeps the starting value.
template <typename T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        if (it->is_number_integer()) {
            // Read as 64 bits first, so a value such as 3000000000 fails the range test and `out`
            // keeps its starting value instead of being wrapped by the cast.
            const auto v = it->get<long long>();
            if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
        }
    } else {
        if (it->is_string()) out = it->get<std::string>();
    }
}

std::optional<Data::RewardData> ReadCell(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    // Null and any other non-object mean no cell. An object that lacks a flag still gives a cell,
    // with that flag false.
    if (it == j.end() || !it->is_object()) return std::nullopt;
    Data::RewardData cell;
    Read(*it, "isUnlocked", cell.isUnlocked);
    Read(*it, "isClaimed", cell.isClaimed);
    return cell;
}

}  // namespace

// The pointer goes straight into `checkPoints`, so it must not be kept across a change to the
// vector's size. Edits made through it are not saved by themselves.
Data::CheckPoint* MissionPassUserProgress::GetCheckPoint(int index) {
    if (index < 0 || index >= static_cast<int>(checkPoints.size())) return nullptr;
    return &checkPoints[static_cast<size_t>(index)];
}

// An entry is identified by mission type and item name together. The pointer is into `tempData`
// and can dangle once an entry is added.
CountableMissionData* MissionPassUserProgress::FindTemp(MissionType missionType, const std::string& item) {
    for (auto& t : tempData)
        if (t.missionType == missionType && t.customItemName == item) return &t;
    return nullptr;
}

void MissionPassUserProgress::CountTempData(MissionType missionType, int quantity, const std::string& item) {
    if (CountableMissionData* t = FindTemp(missionType, item)) {
        // Entries of type None are stored when first counted but do not grow afterwards;
        // GetTempMissionData reports 0 for them.
        if (missionType != MissionType::None) t->Add(quantity);
    } else {
        tempData.push_back({missionType, quantity, item});
    }
    SaveData();
}

// Returns the unclamped difference while the stored quantity stops at 0: with 3 pending,
// subtracting 5 returns -2 and stores 0, so the caller can see the shortfall. A missing entry
// returns kNotFound, the smallest int, without saving.
int MissionPassUserProgress::SubtractMissionData(MissionType missionType, int quantity, const std::string& item) {
    CountableMissionData* t = FindTemp(missionType, item);
    if (!t) return kNotFound;
    const int result = missionType == MissionType::None ? kNotFound : t->Subtract(quantity);
    SaveData();
    return result;
}

int MissionPassUserProgress::GetTempMissionData(MissionType missionType, const std::string& item) const {
    if (missionType == MissionType::None) return 0;
    // Repeats the search of FindTemp, which is not const and so cannot be called here.
    for (const auto& t : tempData)
        if (t.missionType == missionType && t.customItemName == item) return t.quantity;
    return 0;
}

// Looks at every entry, whatever its type, None included, unlike the overload that takes a type
// and an item.
bool MissionPassUserProgress::AnyTempMissionData() const {
    for (const auto& t : tempData)
        if (t.quantity >= 1) return true;
    return false;
}

void MissionPassUserProgress::IncreaseBonusBankLevel(int levelToAdd) {
    if (!isActivePass) return;
    // The level is capped at the configured need: with a need of 10, level 8 plus 5 becomes 10.
    // While the need is 0 the level cannot rise above 0.
    bonusBankLevel = std::min(levelNeedPassToClaimBonusBank, bonusBankLevel + levelToAdd);
    SaveData();
}

void MissionPassUserProgress::ResetBonusBankLevel() {
    // Without an active pass the level is neither cleared nor saved.
    if (!isActivePass) return;
    bonusBankLevel = 0;
    SaveData();
}

void MissionPassUserProgress::SetBonusBankTempData(int value) {
    bonusBankTempData = value;
    SaveData();
}

void MissionPassUserProgress::SetActivePass(bool isActive) {
    isActivePass = isActive;
    SaveData();
}

void MissionPassUserProgress::SetCurrentCheckPoint(int value) {
    currentCheckPoint = value;
    SaveData();
}

// Worked out from the records on each call. The field `isCompleteAllCheckPoint` is a separate
// stored flag that this neither reads nor updates. Check points without a free cell do not hold
// completion back.
bool MissionPassUserProgress::IsCompleteAllCheckPoint() const {
    for (const auto& cp : checkPoints)
        if (cp.rewardDataFree && !cp.rewardDataFree->isUnlocked) return false;
    return true;
}

// ToText writes the same record by hand, so a field added, renamed or moved here needs the same
// change there, and a matching Read in Parse.
nlohmann::ordered_json MissionPassUserProgress::ToJson() const {
    nlohmann::ordered_json j;
    j["rawData"] = rawData;
    j["currentSeason"] = currentSeason;
    j["openCount"] = openCount;
    auto& cps = j["checkPoints"] = nlohmann::ordered_json::array();
    for (const auto& cp : checkPoints) {
        nlohmann::ordered_json c;
        c["rewardDataFree"] = CellJson(cp.rewardDataFree);
        c["rewardDataVip"] = CellJson(cp.rewardDataVip);
        c["progresses"] = cp.progresses;
        c["isTracked"] = cp.isTracked;
        cps.push_back(std::move(c));
    }
    // ordered_json keeps its members in a vector, so adding this key may move the earlier ones;
    // `cps` must not be used from here on.
    auto& temps = j["tempData"] = nlohmann::ordered_json::array();
    for (const auto& t : tempData) {
        nlohmann::ordered_json e;
        e["missionType"] = static_cast<int>(t.missionType);
        e["quantity"] = t.quantity;
        e["customItemName"] = t.customItemName;
        temps.push_back(std::move(e));
    }
    j["bonusBankLevel"] = bonusBankLevel;
    j["bonusBankTempData"] = bonusBankTempData;
    j["isActivePass"] = isActivePass;
    j["currentCheckPoint"] = currentCheckPoint;
    j["isCompleteAllCheckPoint"] = isCompleteAllCheckPoint;
    j["levelNeedPassToClaimBonusBank"] = levelNeedPassToClaimBonusBank;
    j["playerPrefsKey"] = playerPrefsKey;
    j["eventKey"] = eventKey;
    j["didTrackBonusBankUnlock"] = didTrackBonusBankUnlock;
    j["didTrackBonusBankFull"] = didTrackBonusBankFull;
    return j;
}

namespace {

// Lets the library add the quotes and escapes, so quotes or line breaks in the text cannot break
// the record. The default dump throws on text that is not valid UTF-8.
void Text(std::string& out, const std::string& value) { out += nlohmann::json(value).dump(); }
void Flag(std::string& out, bool value) { out += value ? "true" : "false"; }
void Cell(std::string& out, const std::optional<Data::RewardData>& cell) {
    if (!cell) {
        out += "null";
        return;
    }
    out += "{\"isUnlocked\":";
    Flag(out, cell->isUnlocked);
    out += ",\"isClaimed\":";
    Flag(out, cell->isClaimed);
    out += '}';
}

}  // namespace

std::string MissionPassUserProgress::ToText() const {
    std::string out;
    // A size estimate that saves repeated growth while appending; a longer record still fits,
    // since the string grows as needed.
    out.reserve(rawData.size() + 96 * checkPoints.size() + 512);
    out += "{\"rawData\":";
    Text(out, rawData);
    out += ",\"currentSeason\":" + std::to_string(currentSeason);
    out += ",\"openCount\":" + std::to_string(openCount);
    out += ",\"checkPoints\":[";
    for (size_t i = 0; i < checkPoints.size(); ++i) {
        const auto& cp = checkPoints[i];
        // The comma goes before every element but the first, which leaves an empty list as "[]".
        if (i) out += ',';
        out += "{\"rewardDataFree\":";
        Cell(out, cp.rewardDataFree);
        out += ",\"rewardDataVip\":";
        Cell(out, cp.rewardDataVip);
        out += ",\"progresses\":[";
        for (size_t j = 0; j < cp.progresses.size(); ++j) {
            if (j) out += ',';
            out += std::to_string(cp.progresses[j]);
        }
        out += "],\"isTracked\":";
        Flag(out, cp.isTracked);
        out += '}';
    }
    out += "],\"tempData\":[";
    for (size_t i = 0; i < tempData.size(); ++i) {
        if (i) out += ',';
        out += "{\"missionType\":" + std::to_string(static_cast<int>(tempData[i].missionType));
        out += ",\"quantity\":" + std::to_string(tempData[i].quantity);
        out += ",\"customItemName\":";
        Text(out, tempData[i].customItemName);
        out += '}';
    }
    out += "],\"bonusBankLevel\":" + std::to_string(bonusBankLevel);
    out += ",\"bonusBankTempData\":" + std::to_string(bonusBankTempData);
    out += ",\"isActivePass\":";
    Flag(out, isActivePass);
    out += ",\"currentCheckPoint\":" + std::to_string(currentCheckPoint);
    out += ",\"isCompleteAllCheckPoint\":";
    Flag(out, isCompleteAllCheckPoint);
    out += ",\"levelNeedPassToClaimBonusBank\":" + std::to_string(levelNeedPassToClaimBonusBank);
    out += ",\"playerPrefsKey\":";
    Text(out, playerPrefsKey);
    out += ",\"eventKey\":";
    Text(out, eventKey);
    out += ",\"didTrackBonusBankUnlock\":";
    Flag(out, didTrackBonusBankUnlock);
    out += ",\"didTrackBonusBankFull\":";
    Flag(out, didTrackBonusBankFull);
    out += '}';
    return out;
}

std::optional<MissionPassUserProgress> MissionPassUserProgress::Parse(const std::string& text, std::string* error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into an empty result.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    MissionPassUserProgress p;
    Read(j, "rawData", p.rawData);
    Read(j, "currentSeason", p.currentSeason);
    Read(j, "openCount", p.openCount);
    if (auto it = j.find("checkPoints"); it != j.end() && it->is_array())
        for (const auto& c : *it) {
            if (!c.is_object()) continue;
            Data::CheckPoint cp;
            cp.rewardDataFree = ReadCell(c, "rewardDataFree");
            cp.rewardDataVip = ReadCell(c, "rewardDataVip");
            // A non-integer entry becomes 0 instead of being dropped, so the later progresses keep
            // their positions.
            if (auto pr = c.find("progresses"); pr != c.end() && pr->is_array())
                for (const auto& v : *pr) cp.progresses.push_back(v.is_number_integer() ? v.get<int>() : 0);
            Read(c, "isTracked", cp.isTracked);
            p.checkPoints.push_back(std::move(cp));
        }
    if (auto it = j.find("tempData"); it != j.end() && it->is_array())
        for (const auto& t : *it) {
            if (!t.is_object()) continue;
            CountableMissionData d;
            int type = 0;
            Read(t, "missionType", type);
            // Only 1 and 2 are mapped; any other number, or a missing type, becomes None instead
            // of an enum value outside the known set.
            d.missionType = type == 1 ? MissionType::Level : type == 2 ? MissionType::Collect : MissionType::None;
            Read(t, "quantity", d.quantity);
            Read(t, "customItemName", d.customItemName);
            p.tempData.push_back(std::move(d));
        }
    Read(j, "bonusBankLevel", p.bonusBankLevel);
    Read(j, "bonusBankTempData", p.bonusBankTempData);
    Read(j, "isActivePass", p.isActivePass);
    Read(j, "currentCheckPoint", p.currentCheckPoint);
    Read(j, "isCompleteAllCheckPoint", p.isCompleteAllCheckPoint);
    Read(j, "levelNeedPassToClaimBonusBank", p.levelNeedPassToClaimBonusBank);
    Read(j, "playerPrefsKey", p.playerPrefsKey);
    Read(j, "eventKey", p.eventKey);
    Read(j, "didTrackBonusBankUnlock", p.didTrackBonusBankUnlock);
    Read(j, "didTrackBonusBankFull", p.didTrackBonusBankFull);
    return p;
}

void MissionPassUserProgress::SaveData() const {
    // Inside a SaveBatch only the request is noted; the destructor of the outermost batch calls
    // back here once the count is 0. `_pendingSave` is mutable because this method is const.
    if (_batch > 0) {
        _pendingSave = true;
        return;
    }
    _pendingSave = false;
    SetString(PassStore(), playerPrefsKey, ToText());
}

std::optional<MissionPassUserProgress> MissionPassUserProgress::LoadData() const {
    if (!HasKey(PassStore(), playerPrefsKey)) return std::nullopt;
    // Parse fills this in on failure, so the log names the key and the reason. A missing key
    // returns early and logs nothing.
    std::string why;
    auto p = Parse(GetString(PassStore(), playerPrefsKey), &why);
    if (!p) engine::Log::Error("MissionPassUserProgress: the stored progress " + playerPrefsKey + " is " + why);
    return p;
}

std::string MissionPassUserProgress::GetData() const { return GetString(PassStore(), playerPrefsKey); }

// Writes at once, even inside a SaveBatch, and leaves the fields in memory as they were, so a
// later SaveData from this object replaces the text.
void MissionPassUserProgress::SetData(const std::string& data) const { SetString(PassStore(), playerPrefsKey, data); }

bool MissionPassUserProgress::HasData() const {
    // An empty stored string counts as no data, although its key exists.
    return HasKey(PassStore(), playerPrefsKey) && !GetString(PassStore(), playerPrefsKey).empty();
}

// Removes only the stored text. The fields stay, and the next SaveData creates the key again.
void MissionPassUserProgress::DeleteData() const { DeleteKey(PassStore(), playerPrefsKey); }

}  // namespace MissionPass
