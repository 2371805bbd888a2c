#pragma once
// The team and leaderboard samples of the social client. Team changes go through the back end's functions (the
// server checks roles: only an admin kicks or changes roles); scores are the server's stored progress, never the
// client's own number.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/io/value.h"
#include "game/social/client/guild_records.h"
#include "game/social/client/social_answer.h"

namespace game {
class LayoutContext;
}
namespace engine {
struct Sprite;
}

namespace Plexa::Demo::Basic {

class SocialGuildDemo : public engine::Component {
  public:
    engine::Ref<engine::GameObject> unjoinUi, joinedUi;
    engine::Ref<engine::GameObject> guildItem, memberItem, applicationItem, memberList, applicationList;
    engine::Ref<engine::Transform> guildListContent, memberListContent, applicationListContent;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void CheckToShowUI();
    void Create();
    void LoadList();
    void GetInfo(const std::string& guildId);
    void LoadMembers();
    void Apply(const std::string& guildId);
    void UpdateInfo();
    void UpdateMemberInfo();
    void Leave();
    void RefreshInfo();
    // The member rows from the held team record (nothing while none is held).
    void ShowMembers();

    const std::optional<Guild::GuildInfo>& Info() const { return _guildInfo; }

  private:
    void ShowApplications(const SocialResult& result);
    void Keep(SocialEvent& event, engine::EventToken token);
    std::vector<std::pair<SocialEvent*, engine::EventToken>> listening_;
    std::vector<Guild::GuildInfo> _guildList;
    std::optional<Guild::GuildInfo> _guildInfo;
    std::optional<std::vector<engine::Value::Map>> _members;
};

class SocialLeaderboardDemo : public engine::Component {
  public:
    // Plays `count` levels on the back end as the game does (start ticket, win report), then `then(level)` with the
    // level the server holds after them; a refusal is logged and ends there.
    static void WinLevels(int count, std::function<void(int)> then);
    static constexpr int MAX_AROUND_RANKS = 10;
    std::string LeaderboardId, GuildLeaderboardId, SeasonalLeaderboardId;
    engine::Ref<engine::GameObject> leaderboardItem, leaderboardTop10;
    engine::Ref<engine::Transform> leaderboardContent;
    std::vector<std::shared_ptr<engine::Sprite>> topSprites;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PushScore();
    void PushTeamScore();
    void PushSeasonalScore();
    void TopRanks(const std::string& board, const std::string& filter);
    void AroundRanks(const std::string& board, bool filtered);
    void CurrentRank(bool filtered);
    void SeasonalHistory();
    void HistoryStep(int direction);
    // Draws the top and around rows once both are set.
    void Refresh();

    // Answers (also what the listener events deliver).
    void OnTopRanks(bool faulted, const SocialResult& result);
    void OnAroundRanks(bool faulted, const SocialResult& result);
    void OnHistory(bool faulted, const SocialResult& result);
    void OnHistoryRanks(bool faulted, const SocialResult& result);

    int HistoryIndex() const { return _currentLbHistoryIndex; }

  private:
    void Push(const std::string& board, int value, engine::Value::Map fields, const std::string& filter);
    void Row(int index, const engine::Value::Map& rank);
    std::optional<std::vector<engine::Value::Map>> _leaderboardList, _leaderboardAroundList;
    engine::Value::Map _currentRank;
    int _currentLbHistoryIndex = -1;
    std::vector<services::backend::DocumentSnapshot> _historyList;
    std::vector<engine::EventToken> tokens_;
};

void RegisterTeamSampleComponents();

}  // namespace Plexa::Demo::Basic
