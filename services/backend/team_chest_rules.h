#pragma once
// The team chest's season documents ("UserEvent", one per team and season) as the server changes them: each change
// is a pure function of the document as read, so the function that calls it can run it again on a fresh read.
//
// Document shape: {"uid": team id, "type": "teamchest", "seasonId", "ttl", "createdAt", "info": {"checkpoints":
// [{"value", "gifts"}], "topGifts": [{"minRank", "maxRank", "gifts"}], "checkpointTimes": [ts], "countDownOpenDate",
// "startDate", "endDate", "levelCanJoin", "totalScore", "seasonOrder"}, "members": [{"uid", "name", "country",
// "claimedLeaderboard", "receivedCheckpoints": [int], "scores": [{"joinedTime", "score"}], "lastUpdateDate",
// "fromGuildId"}]}. Times are wire time stamps ({"$ts": nanoseconds}).
//
// Checkpoint states: -1 missed (reached before registering), 0 not reached, 1 claimable, 2 claimed.
// Leaderboard states: -2 missed, -1 no points when the chest filled, 0 not yet, 1 earned, 2 claimed.
#include <cstdint>
#include <optional>
#include <string>

#include "services/backend/wire_value.h"

namespace services::backend::teamchest {

constexpr char kType[] = "teamchest";
constexpr char kCollection[] = "UserEvent";
// A report carries at most this many points; more is refused as malformed.
constexpr int64_t kMaxReportPoints = 1000;
// The rate a member may earn points at: a burst, then one point per this many seconds since registering (a won
// level gives 1 or 2 points and takes far longer than that).
constexpr int64_t kRateBurstPoints = 20;
constexpr int64_t kRateSecondsPerPoint = 10;
// A won level gives at most this many points (the win and a first try): a member's points this season never pass
// this many per level the server counted him winning since he registered, so extra accounts that win nothing add
// nothing to a chest.
constexpr int64_t kPointsPerWonLevel = 2;
// Points a player earned just before registering are held by the game and reported after: up to this many of the
// levels he won before registering count too.
constexpr int64_t kHeldWonLevels = 5;

// A refusal: the player-facing text and the answer code.
struct Refusal {
    std::string error;
    std::string code;
};

struct Outcome {
    std::optional<Refusal> refused;
    Json doc;                    // the document after the change, or as read when refused
    Json gifts = Json::array();  // a claim's reward
    int64_t accepted = 0;        // a report's points taken
    bool full = false;           // a report: the chest is full (or the season over): pending points are void
    bool duplicate = false;      // a report counted before
    bool ok() const { return !refused; }
};

// A member as the caller presents it, checked by the caller.
struct Joiner {
    std::string uid;
    std::string name;
    std::string country;
    // The player's earlier entry this season in another team (the server's record), or null.
    const Json* earlier = nullptr;
    std::string earlierTeam;
    // The server's count of the player's won levels when he registers.
    int64_t wonLevels = 0;
};

int64_t Nanos(const Json& timestamp);

// The first "teamchest" entry of the schedule's "events" whose start <= now <= end + grace. Entries with end before
// start are skipped; `fault` tells why none was found.
std::optional<Json> RunningSeason(const Json& schedule, int64_t now, std::string* fault, int64_t graceNanos = 0);
// How long after a season's end its chest can still be claimed (and its document kept).
constexpr int64_t kCloseGraceNanos = 24LL * 3600 * 1'000'000'000LL;
// Empty when the settings document can make a season (ascending positive checkpoint values, gifts as lists of
// {"nameGift", "countGift" > 0}); else the fault.
std::string CheckSettings(const Json& settings);
std::string SeasonDocId(const std::string& seasonId, const std::string& teamId);
Json NewSeasonDocument(const std::string& teamId, const Json& season, const Json& settings, int64_t now);
// Empty when `doc` has the shape above for `teamId`; else the fault.
std::string CheckSeasonDocument(const Json& doc, const std::string& teamId);

Outcome Register(Json doc, const Joiner& joiner, int64_t now);
// `teamJoinedAt`: when the player joined the team as it stands now; a later join than the last stint opens a stint.
// A report whose `reportId` (when given) is the member's last one was counted already: it changes nothing.
// `wonLevels`: the server's count of the player's won levels now; without it only the rate bound applies.
Outcome Report(Json doc, const std::string& uid, int64_t points, const std::string& name, const std::string& country,
               int64_t teamJoinedAt, int64_t now, const std::string& reportId = "",
               std::optional<int64_t> wonLevels = std::nullopt);
Outcome ClaimCheckpoint(Json doc, const std::string& uid, int64_t index, int64_t now);
Outcome ClaimLeaderboard(Json doc, const std::string& uid, int64_t now);

// The points of a member's latest stint.
int64_t LastStintScore(const Json& member);
// The gifts of the first top-gift range holding `rank` (0 = best), or null.
std::optional<Json> RankGifts(const Json& doc, int64_t rank);
// What the server keeps of a member for a later team this season (the "eventSaved" form).
Json SavedState(const Json& doc, const Json& member);

}  // namespace services::backend::teamchest
