/*
 * Loads the reward table from JSON and answers lookups on it by linear scan, by reward name or by
 * sprite name. The sprite, prefix and validity getters go through the two pointer lookups, so
 * match rules are changed there. RewardIcon puts the event-owned icons ahead of the table, and
 * GetCases separately picks a hand-placed layout by reward count.
 */
#include "game/liveevents/dynamic_reward.h"

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/ui/graphic.h"
#include "game/core/services/local_resource_manager.h"
#include "game/liveevents/game_event_extensions.h"

namespace game {

engine::SpritePtr GameEventRewardTypeList::GetSpriteByName(const std::string& rewardName) const {
    const GameEventDynamicReward* r = GetRewardByName(rewardName);
    return r ? r->Sprite : nullptr;
}

engine::SpritePtr GameEventRewardTypeList::GetSpriteBySpriteName(const std::string& spriteName) const {
    const GameEventDynamicReward* r = GetRewardBySpriteName(spriteName);
    return r ? r->Sprite : nullptr;
}

std::map<std::string, engine::SpritePtr> GameEventRewardTypeList::GetRewardTypes() const {
    std::map<std::string, engine::SpritePtr> types;
    // emplace leaves an existing key alone, which keeps the first entry's icon in line with
    // GetRewardByName; assigning by key would let the last one win.
    for (const auto& r : DynamicRewards) types.emplace(r.RewardName, r.Sprite);
    return types;
}

std::string GameEventRewardTypeList::GetRewardPrefixByName(const std::string& rewardName) const {
    const GameEventDynamicReward* r = GetRewardByName(rewardName);
    // An unknown name gives an empty prefix, not the "+" that a listed entry has by default.
    return r ? r->RewardPrefix : "";
}

bool GameEventRewardTypeList::IsValidReward(const std::string& rewardName) const {
    return GetRewardByName(rewardName) != nullptr;
}

// The pointer refers into DynamicRewards, so adding or removing entries can leave it dangling; use
// it at once and don't store it.
const GameEventDynamicReward* GameEventRewardTypeList::GetRewardByName(const std::string& rewardName) const {
    for (const auto& r : DynamicRewards)
        if (r.RewardName == rewardName) return &r;
    return nullptr;
}

const GameEventDynamicReward* GameEventRewardTypeList::GetRewardBySpriteName(const std::string& spriteName) const {
    // Entries without a sprite are passed over, as there is no name to compare; they can still be
    // found by reward name.
    for (const auto& r : DynamicRewards)
        if (r.Sprite && r.Sprite->name == spriteName) return &r;
    return nullptr;
}

GameEventRewardTypeList GameEventRewardTypeList::Load(const std::string& path) {
    GameEventRewardTypeList list;
    auto json = engine::Resources::LoadJson(path);
    if (!json || !json->is_object() || !json->contains("DynamicRewards") || !(*json)["DynamicRewards"].is_array()) {
        engine::Log::Error("GameEventRewardTypeList: " + path + " is missing or malformed; no reward shows an icon");
        return list;
    }
    for (const auto& entry : (*json)["DynamicRewards"]) {
        if (!entry.is_object() || !entry.contains("RewardName") || !entry["RewardName"].is_string()) {
            engine::Log::Error("GameEventRewardTypeList: " + path + ": an entry without a \"RewardName\" is skipped");
            continue;
        }
        // Only the name is required. Without a string "RewardPrefix" the default stays, and
        // without a string "Sprite" the entry is kept with no icon, so IsValidReward still accepts
        // it.
        GameEventDynamicReward r;
        r.RewardName = entry["RewardName"].get<std::string>();
        if (entry.contains("RewardPrefix") && entry["RewardPrefix"].is_string())
            r.RewardPrefix = entry["RewardPrefix"].get<std::string>();
        if (entry.contains("Sprite") && entry["Sprite"].is_string())
            r.Sprite = LocalResourceManager::GetSprite("uicommon", entry["Sprite"].get<std::string>());
        list.DynamicRewards.push_back(std::move(r));
    }
    return list;
}

std::vector<engine::Vector2> GameEventClaimingRewardPosition::GetCases(int count) const {
    // The empty check must come before the index: size() - 1 on an empty list would wrap to a huge
    // unsigned value.
    if (count <= 0 || !IsEnable || Cases.empty()) return {};
    // With 3 cases, count 2 takes index 1, and count 5 is capped from 4 to index 2.
    const size_t index = std::min(static_cast<size_t>(count - 1), Cases.size() - 1);
    return Cases[index].Positions;
}

namespace Utitlities {
void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->SetAlpha(alpha);
}
}  // namespace Utitlities

engine::SpritePtr RewardIcon(const RewardData& line, const GameEventRewardTypeList& table) {
    if (auto own = GameEventExtensions::GetInternalItemSprite(line.RewardName)) return own;
    // A double line is looked up by sprite name alone; if CustomName matches nothing the result is
    // null, with no fallback to RewardName.
    if (line.DoubleCollect) return table.GetSpriteBySpriteName(line.CustomName);
    return table.GetSpriteByName(line.RewardName);
}

}  // namespace game
