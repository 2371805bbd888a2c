/*
 * Turns the mission pass's short reward codes into reward names and signs, and formats reward
 * durations. The RewardTypeManager constructor reads a JSON catalogue, which BuiltInList can
 * supply, into two maps keyed by abbreviation. The lookups then only search those maps, so a
 * catalogue that failed to load shows up as unknown codes and not as an exception.
 */
#include "game/data/mission_pass_reward.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"

namespace MissionPass {

// Two codes may share a reward name, as "ETime" and "E" do, but a code may appear only once.
// Entries without a "Sign", such as the chests, get an empty sign.
const char* RewardTypeManager::BuiltInList() {
    return R"({"RewardTypes":[
{"RewardName":"SRTX_MPass_BoosterExtraTime","AbbreviationName":"ETime","Sign":"+"},
{"RewardName":"SRTX_MPass_BoosterExtraTime","AbbreviationName":"E","Sign":"+"},
{"RewardName":"SRTX_MPass_BoosterFreeze","AbbreviationName":"F","Sign":"+"},
{"RewardName":"SRTX_MPass_BoosterHint","AbbreviationName":"H","Sign":"+"},
{"RewardName":"SRTX_MPass_BoosterMagnet","AbbreviationName":"M","Sign":"+"},
{"RewardName":"SRTX_MPass_BoosterMagnet","AbbreviationName":"MTime","Sign":"+"},
{"RewardName":"SRTX_MPass_Coin","AbbreviationName":"C","Sign":"+"},
{"RewardName":"SRTX_MPass_Chest1_Open","AbbreviationName":"Chest1_Open"},
{"RewardName":"SRTX_MPass_Chest1","AbbreviationName":"Chest1"},
{"RewardName":"SRTX_MPass_Chest2_Open","AbbreviationName":"Chest2_Open"},
{"RewardName":"SRTX_MPass_Chest2","AbbreviationName":"Chest2"},
{"RewardName":"SRTX_MPass_Chest3_Open","AbbreviationName":"Chest3_Open"},
{"RewardName":"SRTX_MPass_Chest3","AbbreviationName":"Chest3"},
{"RewardName":"SRTX_MPass_Chest4_Open","AbbreviationName":"Chest4_Open"},
{"RewardName":"SRTX_MPass_Chest4","AbbreviationName":"Chest4"},
{"RewardName":"SRTX_MPass_Chest5_Open","AbbreviationName":"Chest5_Open"},
{"RewardName":"SRTX_MPass_Chest5","AbbreviationName":"Chest5"},
{"RewardName":"SRTX_MPass_Chest6_Open","AbbreviationName":"Chest6_Open"},
{"RewardName":"SRTX_MPass_Chest6","AbbreviationName":"Chest6"},
{"RewardName":"SRTX_MPass_ChestFree_Open","AbbreviationName":"ChestFree_Open"},
{"RewardName":"SRTX_MPass_ChestFree","AbbreviationName":"ChestFree"}]})";
}

RewardTypeManager::RewardTypeManager(const std::string& json) {
    try {
        const nlohmann::json root = nlohmann::json::parse(json);
        // A missing key makes `at` throw; the handler below logs it and the object is still
        // constructed, with whatever was read so far.
        const nlohmann::json& list = root.at("RewardTypes");
        if (!list.is_array()) throw std::runtime_error("RewardTypes is not a list");
        for (const auto& entry : list) {
            const std::string abbreviation = entry.at("AbbreviationName").get<std::string>();
            // emplace does not overwrite, so on a repeat the first entry's name stays and the
            // throw ends the loading.
            if (!RewardTypes.emplace(abbreviation, entry.at("RewardName").get<std::string>()).second)
                throw std::runtime_error("the abbreviation " + abbreviation + " repeats");
        }
        // Signs are read in a second pass, once all the names have been accepted, so a code with a
        // sign entry also has a name. A sign that is not a string is stored as empty.
        for (const auto& entry : list) {
            const auto sign = entry.find("Sign");
            RewardSigns[entry.at("AbbreviationName").get<std::string>()] =
                sign != entry.end() && sign->is_string() ? sign->get<std::string>() : "";
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("RewardTypeManager: ") + e.what());
    }
}

std::string RewardTypeManager::GetRewardTypeString(const std::string& abbreviationName) const {
    auto it = RewardTypes.find(abbreviationName);
    return it == RewardTypes.end() ? "" : it->second;
}

// An empty result lets RewardData's optional constructor record HasType as false for an unknown
// code.
std::optional<MissionPass::RewardType> RewardTypeManager::GetRewardType(const std::string& abbreviationName) const {
    auto it = RewardTypes.find(abbreviationName);
    if (it == RewardTypes.end()) return std::nullopt;
    return MissionPass::RewardType(it->second, abbreviationName);
}

// An empty answer has two meanings: the code is unknown, or it has no sign. GetRewardType tells
// them apart.
std::string RewardTypeManager::GetSign(const std::string& abbreviationName) const {
    auto it = RewardSigns.find(abbreviationName);
    return it == RewardSigns.end() ? "" : it->second;
}

}  // namespace MissionPass

namespace game {

// 2890 minutes is 2 days, 48 % 24 = 0 hours and 10 minutes, which gives "2d10m". Zero or negative
// input gives an empty text.
std::string MissionPassRewardView::GetFormatTimeReward(int minutes) {
    if (minutes <= 0) return "";
    const int days = minutes / 1440, hours = minutes / 60 % 24, mins = minutes % 60;
    std::string out;
    if (days) out += std::to_string(days) + "d";
    if (hours) out += std::to_string(hours) + "h";
    if (mins) out += std::to_string(mins) + "m";
    return out;
}

}  // namespace game
