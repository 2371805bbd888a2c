#pragma once
// The team chest's records: the schedule entry, the settings, the team's season document with its member entries,
// and the claims saved for a later team. They read the back end's wire form (time stamps {"$ts": nanoseconds});
// times are kept as device ticks (100 ns since 0001-01-01 UTC). A missing or mistyped field reads as its default.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/plx_gift_info.h"

namespace Plexa {

int64_t TicksFromWire(const nlohmann::json& timestamp);

struct GameEventItemData {
    std::string seasonId;
    int64_t startDate = 0, endDate = 0;
    std::string type;
    int seasonOrder = 0;
    static GameEventItemData FromJson(const nlohmann::json& j);
};

struct TeamChestCheckpointData {
    std::vector<PlxGiftInfo> gifts;
    int value = 0;
};

struct TeamChestTopGiftItem {
    int minRank = 0, maxRank = 0;
    std::vector<PlxGiftInfo> gifts;
};

struct TeamChestGuildInfo {
    std::vector<TeamChestCheckpointData> checkpoints;
    std::vector<TeamChestTopGiftItem> topGifts;
    std::vector<int64_t> checkpointTimes;
    int64_t countDownOpenDate = 0, startDate = 0, endDate = 0;
    int levelCanJoin = 25;
    int totalScore = 0;
    int seasonOrder = 0;
};

struct TeamChestMemberScoreItem {
    int64_t joinedTime = 0;
    int score = 0;
};

struct TeamChestMemberItem {
    std::string uid, name, country;
    int claimedLeaderboard = 0;
    std::vector<int> receivedCheckpoints;
    std::vector<TeamChestMemberScoreItem> scores;
    int64_t lastUpdateDate = 0;
    std::string fromGuildId;
    int LastStintScore() const { return scores.empty() ? 0 : scores.back().score; }
};

struct UserEventData {
    std::string uid, type, seasonId;
    TeamChestGuildInfo info;
    std::vector<TeamChestMemberItem> members;
    int64_t ttl = 0, createdAt = 0;
    static UserEventData FromJson(const nlohmann::json& j);
    // The entry of `uid`, or null.
    const TeamChestMemberItem* Find(const std::string& uid) const;
    int LastValue() const { return info.checkpoints.empty() ? 0 : info.checkpoints.back().value; }
};

// "eventSaved.teamchest" of the user document; numbers may come as whole numbers of any width or as text.
struct TeamChestEventUserSaved {
    std::string type, uid, fromGuildId;
    int64_t lastUpdateDate = 0;
    int claimedLeaderboard = 0;
    std::vector<int> receivedCheckpoints;
    static TeamChestEventUserSaved FromJson(const nlohmann::json& j);
};

std::vector<PlxGiftInfo> GiftsFromJson(const nlohmann::json& j);

// One segment of the chest progress bar: the fill at the checkpoint before and at the next one.
struct ProgressInfo {
    float progressFrom = 0, progressTo = 0;
};

}  // namespace Plexa
