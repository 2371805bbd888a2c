#pragma once
// `SocialLeaderboardManager`: keeps the player's scores on the back end's boards current. The boards
// (`SocialLeaderboardLayer`: the level board, the seasonal board, a team board when the teams subsystem adds one)
// push under their aggregation rule; the manager routes the back end's rank answers to them.
//
// Contract:
// - A board pushes only for a loaded user document with a name and a country, at or above the unlock level, with no
//   push of it outstanding; every path that sends nothing answers false at once.
// - Level board: the game's score (the display level) is written as the document's "profile.level", then pushed; the
//   stored "PlxVA"+id is the last score pushed successfully (-1: none).
// - Seasonal board: "PlxVA"+id holds the points not yet acknowledged. A push writes the season total (acknowledged
//   total + those points) into the document's "seasonScores", then asks the back end to rank it (the board keeps
//   the maximum, so a retry counts once); the written points leave "PlxVA"+id only when that write succeeded.
// - `IsLeaveGuild` marks a team leave under way; it is cleared when the leave's answer arrives.
// - Main thread only. Trace: "social_leaderboard_push" {"leaderboard", "value", "success"} for each push sent.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/io/value.h"
#include "game/social/profile/state_leaderboard.h"

namespace Plexa {

enum class LeaderboardType { PlayerLeaderboard = 0, GuildLeaderboard = 1 };

// What the boards ask of the player's team; the teams subsystem fills it (by default: no team).
struct LeaderboardGuildPort {
    std::function<std::string()> guildId = [] { return std::string(); };
    std::function<std::string()> guildName = [] { return std::string(); };
    std::function<std::string()> badgeId = [] { return std::string(); };
    std::function<int()> memberCount = [] { return 0; };
    // The team board's score: the other members' levels, plus the player's own unless leaving.
    std::function<double(bool leaving)> guildScore = [](bool) { return 0.0; };
    // The team's country ("" none), for the team board's country filter.
    std::function<std::string()> guildCountry = [] { return std::string(); };
    // Opens a team's info pop-up (a team row tapped); unfilled: logged, nothing opens.
    std::function<void(const std::string& guildId)> showGuildInfo = [](const std::string&) {
        static bool logged = false;
        if (!logged) engine::Log::Warning("LeaderboardGuildPort: no team screens; the team is not shown");
        logged = true;
    };
};

class SocialLeaderboardLayer {
  public:
    SocialLeaderboardLayer(LeaderboardType type, std::string id, std::string aggregation);
    virtual ~SocialLeaderboardLayer() = default;

    LeaderboardType leaderboardType;
    std::string leaderboardID;
    std::string Aggregation;  // "sum", "last" or "maximum"
    int LimitAroundRank = 10;
    bool UsingLastPush = true;
    int expireTime = 30;  // days
    engine::Value::Map pushingData;
    bool isPushingScoreToLeaderboard = false;
    bool IsLeaveGuild = false;

    std::string GetPlayerPrefKey() const { return "PlxVA" + leaderboardID; }
    // The stored value, -1 when absent.
    int GetLastPush() const;
    virtual void SetLastPush(int value);

    virtual int ScoreToPush();
    virtual bool CanPush(int currentScore, bool forcePush);
    virtual void PushScore(bool forcePush, std::function<void(bool)> callback);
    virtual void AfterPushSuccess(int currentScore);
    // The board's cached rank lists are stale (a push, a sign-in, a team change).
    virtual void ClearCachedLists() {}
    // The life cycle of the running season: false and "" for a board without seasons.
    virtual void OnGetLifeCycle(std::function<void(bool, std::string)> callback) { callback(false, ""); }
    // Rank answers routed by the manager (filtered: the player's country only).
    virtual void OnGetTopRanks(bool /*filtered*/, const engine::Value& /*result*/) {}
    virtual void OnGetAroundRanks(bool /*filtered*/, const engine::Value& /*result*/) {}
    virtual void AfterLeaveGuild() { ClearCachedLists(); }

  protected:
    // The gates every push passes first (outstanding, document, set-up, unlock level).
    bool CanSendAtAll() const;
    // Custom fields, then the request; `answer` hears the back end's result.
    void Send(int currentScore, std::function<void(bool)> answer);
};

// The seasonal board's push (its screen state is the leaderboard view's).
class SocialSeasonalLbLayer : public SocialLeaderboardLayer {
  public:
    explicit SocialSeasonalLbLayer(std::string id);

    int ScoreToPush() override;
    bool CanPush(int currentScore, bool forcePush) override;
    void PushScore(bool forcePush, std::function<void(bool)> callback) override;
    void AfterPushSuccess(int currentScore) override;
    // The board document's "seasonal" "lifeCycle" ("weekly", "monthly", "quarterly"), read once it answered.
    void OnGetLifeCycle(std::function<void(bool, std::string)> callback) override;

    // The season total the back end has acknowledged in the running season.
    int AcknowledgedTotal() const;
    // The running season's number, from the board's document; set by whoever reads it (the view, the count-down).
    void SetSeasonNumber(int64_t number) { seasonNumber_ = number; }
    std::string PendingPushKey() const { return "PlxVAPush" + leaderboardID; }
    std::string TotalKey() const { return "PlxVATotal" + leaderboardID; }

  private:
    int64_t seasonNumber_ = 0;
    std::string lifeCycle_;
};

class SocialLeaderboardManager {
  public:
    // The game's score on a board (the display level for every id).
    using ScorePort = std::function<int(const std::string& leaderboardID)>;
    static void SetGameScorePort(ScorePort port);
    static int LeaderboardScore(const std::string& leaderboardID);
    static void SetGuildPort(LeaderboardGuildPort port);
    static const LeaderboardGuildPort& GuildPort();

    // The boards, in push order. Registering an id again replaces that board.
    static SocialLeaderboardLayer* Add(std::unique_ptr<SocialLeaderboardLayer> board);
    static void UnregisterAll();
    static const std::vector<std::unique_ptr<SocialLeaderboardLayer>>& Boards();
    // The first board of that id; null (logged) when none.
    static SocialLeaderboardLayer* FindLeaderboardWithID(const std::string& id);
    // Subscribes to the social events (sign-in, profile, team leave, rank answers); `Stop` undoes it.
    static void Start();
    static void Stop();

    static void PushAllLeaderboard(bool forcePush);
    static void PushLeaderboardByType(LeaderboardType type, bool forcePush);
    static void PushLeaderboardByID(const std::string& leaderboardID, bool forcePush);
    // Adds `score` to the first matching board's stored value (below 1 counts as 0); nothing without that board.
    static void IncreaseSeasonalScore(const std::string& leaderboardID, int score);
    // The back end counts won levels itself: a level's start asks it for a ticket, the win reports that ticket
    // (before the boards are pushed, so they rank the new level).
    static void LevelStarted(int displayLevel);
    static void LevelWon();
    static void PushScoreBeforeLeaveGuild(std::function<void()> callback);
    // The team leave's answer: force-pushes again after a failure, else every board's `AfterLeaveGuild` (1 s later).
    static void OnLeaveGuildAnswer(bool isFaulted);
    static void ClearCache();
    // Every board's stored value becomes -1 (the device data of the previous account was wiped).
    static void ClearLastPush();
    // The display level from which the boards open: the social settings' leaderboard level.
    static int LevelToShowLeaderboard();
    // Network, and the display level at or above `LevelToShowLeaderboard`.
    static bool CanShowLeaderboard();
    static void GetCurrentRank(const std::string& leaderboardID, LeaderboardType type);
    static void GetEndTimeCurrentSeason(const std::string& leaderboardID,
                                        std::function<void(bool, std::string)> callback);
    static int GuildLbCount();

    // A board's push succeeded (its lists are stale).
    static engine::Event<const std::string&>& OnPushSucceeded();
    // The 1-based rank from a current-rank answer.
    static engine::Event<const std::string&, int>& OnGetRank();
};

}  // namespace Plexa
