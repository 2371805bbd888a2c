#pragma once
// `TeamChestManager`: the team chest for the signed-in player. It finds the running season in the back end's
// schedule, keeps its window in the preference store, derives the status, and reaches the team's season document
// only through the back end's team chest functions (register, report, claim), which decide by the server's clock.
//
// Contract:
// - Window keys hold ticks (100 ns since 0001-01-01 UTC) as decimal text and are saved at once; an unreadable one is
//   tick 0. "Now" is the device clock.
// - Points wait in "TeamChestScoreOffline" under the season in "TeamChestScoreSeason" (points of another season
//   are dropped); one report at a time is in flight under "TeamChestReportId", resent with the same id until
//   answered, so a report whose answer was lost counts once. A refusal as full, ended or malformed drops them.
// - Won levels report 1 point (2 on the first try), at most one report per 120 s unless forced.
// - Claims grant through the game's reward path (`OnReceiveMail`: the gifts, then the cloud save is pushed).
// - Main thread only; every operation answers its callback exactly once.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/social/teamchest/team_chest_records.h"
#include "game/social/teamchest/team_chest_setting.h"

namespace Plexa {

enum class EventStatus { NULL_ = -1, None = 0, CountDown = 1, Open = 2, End = 3, Close = 4 };

struct TeamChestStatus {
    EventStatus status = EventStatus::None;
    std::string countdown;
    std::string statusText;
};

// An operation's answer: success, the message, and the document when the back end sent one.
struct TeamChestAnswer {
    bool ok = false;
    std::string message;
    std::string code;
    std::vector<PlxGiftInfo> gifts;
};
using TeamChestCallback = std::function<void(const TeamChestAnswer&)>;

class TeamChestManager : public engine::Component {
  public:
    static constexpr float kReportThrottleSeconds = 120.0f;

    static TeamChestManager* instance();
    // The team chest settings (`PlxEventSetting.I().TeamChest`).
    static const PlxTeamChestSetting& Texts();

    // Window and status (all from the preference keys and `nowTicks`).
    static bool GetEventTime(int64_t& countDownOpen, int64_t& start, int64_t& end, int64_t& close);
    static void CachedEventTime(int64_t countDownOpen, int64_t start, int64_t end, int64_t close);
    static TeamChestStatus GetTimeAndStatusEvent(int64_t nowTicks);
    static bool IsInEventTime(int64_t nowTicks);
    static bool IsInEventShowing(int64_t nowTicks);
    static bool IsHaveEventTimeCached();
    static bool IsRegisterEvent(int64_t nowTicks);
    static std::string ConvertTimer(int64_t seconds);
    static int64_t NowTicks();
    // Caches the window of a schedule entry (start + the open hours, end + the close hours) and its season.
    static void CacheSeason(const GameEventItemData& entry);
    // The chat tag's text of the first claimable chest `index`.
    static std::string ChestName(int index);
    static std::string seasonIdCached();
    static int seasonOrderCached();
    static int GetScoreOffline();
    // The level from which a player takes part (the season document's, else the default); below it the player is
    // not registered and won levels bring no points.
    static int LevelCanJoin();
    static bool IsLevelEnough();
    // Deletes every key of the feature (leaving a team, or an account change).
    static void ClearCached();

    const std::optional<UserEventData>& Document() const { return userEventData_; }
    const TeamChestMemberItem* Self() const;
    // The uids of the team as it stands now (the board lists only them).
    const std::vector<std::string>& CurrentMembers() const { return currentMembers_; }
    bool IsInit() const { return isInit_; }
    // Raised after the document or the status changed.
    engine::Event<>& OnChanged() { return changed_; }

    // Reads the team's season document (registers the player when `registerWhenMissing`).
    void LoadData(bool registerWhenMissing, TeamChestCallback callback);
    // Points earned in play; see the contract.
    void ReportScoreInSilent(int points, bool force, TeamChestCallback callback = nullptr);
    void ClaimCheckpoint(int index, TeamChestCallback callback);
    void ClaimLeaderboardReward(TeamChestCallback callback);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void FindSeason();
    void Register(TeamChestCallback callback);
    void SendPending(bool force, TeamChestCallback callback);
    void TakeDocument(const nlohmann::json& result);
    void Call(const std::string& name, nlohmann::json data,
              std::function<void(const TeamChestAnswer&, const nlohmann::json&)> done);

    std::optional<UserEventData> userEventData_;
    std::vector<std::string> currentMembers_;
    engine::Event<> changed_;
    bool isInit_ = false;
    bool seasonAsked_ = false;
    bool reportInFlight_ = false;
    double lastTimeReportScore_ = 0;
    engine::EventToken winToken_ = 0, firstTryToken_ = 0, leaveToken_ = 0;
};

}  // namespace Plexa
