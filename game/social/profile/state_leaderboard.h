#pragma once
// `StateLeaderboard`: the leaderboard tab (`ViewID::LeaderBoard`). Two boards: the running season (podium, season
// label and count-down, finished seasons one tap away) and the level board; the player's own row stays pinned.
//
// Contract:
// - Below the settings' `LevelToShowLeaderboard` the lock layer shows "@level" replaced by that level; no board loads.
// - Without a name and country the set-up prompt shows; the board loads once they are set.
// - Rows come from the top list and the list around the player, joined by `DemoExtension::MergeRanks`; a spacer row
//   "TOP n" separates them when they do not meet. Names are shown as plain text (markup escaped).
// - The running season's document gives its life cycle, gift ranges and number; the season list is replaced on each
//   successful load; a finished season's ranks come from the device cache, else the back end (then cached).
// - Trace: "leaderboard_shown" {"board", "rows", "myRank" (1-based, 0 none), "season"} each time rows are drawn.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/part_ref.h"
#include "game/social/profile/leaderboard_rows.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/widgets/infinite_scroll_rect.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Plexa {

// A row of a board: rank, flag code, name, team, score; the player's own is highlighted.
class ItemPlayerLeaderboard : public engine::Cloneable<ItemPlayerLeaderboard>,
                              public InfinityScrollview::IInfiniteScrollItem {
  public:
    ItemPlayerLeaderboard() = default;
    ItemPlayerLeaderboard(const ItemPlayerLeaderboard& o);
    engine::PartRef<engine::Text> RankTxt, NameTxt, TeamTxt, CountryTxt, ScoreTxt;
    engine::PartRef<engine::Image> Background;
    LeaderboardRow row;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void Awake() override;
    void Hide() override {}
    void UpdateItemData(const InfinityScrollview::ItemData& data) override;
    // Draws `row` (also the pinned own row and the podium places). A team row ("team" set) shows the team's name,
    // its members out of the most a team holds, its country and score.
    void SetData(const LeaderboardRow& data);
    // A tap: the player's card (the own one for the player's row); a team row opens that team.
    void OnClickItem();
};

class StateLeaderboard : public game::GameView<game::ViewID> {
  public:
    // The seasonal board's id, for the level flow (empty until the view woke).
    static inline std::string LeaderboardSeasonalID;
    static StateLeaderboard* instance();

    // Scene values.
    std::string leaderboardPlayerID = "pqglw3JSbtzWmCyhaVSO";
    std::string leaderboardSeasonalID = "SZGuGk3TYfH9nLhxz5yR";
    // The seasonal board shown while the developer switch "CheatTestSSL" is on (chosen when the view wakes).
    std::string leaderboardSSLTestID = "SeasonalTestBoard";
    std::string leaderboardSSID_Original;
    std::string leaderboardTeamID = "teamLevelBoard";
    std::string lockedText = "Reach level @level to unlock the Leaderboard";
    std::string teamLockedText = "Reach level @level to unlock the Team Leaderboard";
    engine::Ref<InfinityScrollview::InfiniteScrollRect> list;
    engine::Ref<engine::RectTransform> rowTemplate, spacerTemplate;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void Awake() override;
    void OnDestroy() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    // The seasonal board becomes the test board while "CheatTestSSL" is on (a developer run), else the normal one.
    void UpdateLeaderboardSSL();
    void OnExit(bool isAnim, bool isSlide) override;

    // Tabs and navigation: the players' tab (season, world, the player's country) and the teams' tab (world, the
    // player's country); the chosen filter's button is the one not clickable.
    void OnPlayerButtonClick();
    void OnTeamButtonClick();
    void OnClick_SeasonalLeaderboard_Player();
    void OnClick_GlobalLeaderboard_Player();
    void OnClick_LocalLeaderboard_Player();
    void OnClick_GlobalLeaderboard_Team();
    void OnClick_LocalLeaderboard_Team();
    // The team board asks for the ranks around the player's team: in a team, and for the country filter only when
    // the team's country is the player's.
    static bool CanGetGuildAroundRank(bool isFilter);
    // +1 an older season, -1 a newer one (-1 from the oldest back to the running season).
    void OnPressHistoryDirection(int direction);
    void RefreshLeaderboardLayer();
    // Scales the board down on a screen too short for it, so the tabs and the pinned row stay whole.
    void FitToScreen();
    // Draws the answer of a request pair: the top list and the list around the player (`running`: the board of
    // now, not a finished season).
    void DrawRows(const LeaderboardRows& top, const LeaderboardRows& around, bool running);

    bool ShowingSeasonal() const { return showSeasonal_; }
    bool ShowingTeams() const { return teams_; }
    bool ShowingCountry() const { return country_; }
    // The filter a board showed last (false: world).
    bool LastFilterOf(const std::string& boardId) const;
    int HistoryIndex() const { return historyIndex_; }
    const std::vector<SeasonalHistory>& HistoryList() const { return history_; }
    // The rows drawn last (top, then around), for the tour and tests.
    const LeaderboardRows& ShownRows() const { return shown_; }
    const std::vector<SeasonalGiftRange>& Gifts() const { return gifts_; }
    int64_t SeasonEnd() const { return seasonEnd_; }

  private:
    void LoadBoard();
    void LoadSeasonInfo();
    void LoadHistory();
    void LoadHistoryRanks(int index);
    void DrawRunning();
    void DrawPodium(const LeaderboardRows& rows, bool running);
    void UpdateHeader();
    void SetStatus(const std::string& text);
    // One refresh a little later for a burst of changes (the client refuses a repeat within a second).
    void ScheduleRefresh();
    bool refreshScheduled_ = false;
    // Retries used since the last drawn answer (one allowed after a refused answer).
    int faultRetries_ = 0;
    std::string BoardId() const {
        return teams_ ? leaderboardTeamID : showSeasonal_ ? leaderboardSeasonalID : leaderboardPlayerID;
    }
    // The board and filter a request pair answers.
    std::string PendingKey() const { return BoardId() + (country_ ? "|country" : "|all"); }
    void UpdateTabs();
    // Shows the board of that tab and filter.
    void Choose(bool teams, bool seasonal, bool country);
    // True (and the team lock shown) while the teams' tab is below its level.
    bool TeamLocked();

    engine::Ref<engine::GameObject> lockedLayer_, mainLayer_, setUpLayer_, podium_, historyBar_, header_, list_;
    engine::Ref<engine::GameObject> filters_, teamFilters_, teamLocked_;
    engine::Ref<engine::Text> teamLockedTxt_;
    engine::Ref<engine::Button> playersTab_, teamsTab_, seasonalBtn_, worldBtn_, countryBtn_, teamWorldBtn_,
        teamCountryBtn_;
    bool teams_ = false, country_ = false;
    // The players' tab's last board (season or level), shown again when that tab is chosen.
    bool lastSeasonal_ = true;
    // One display state per board: the filter it showed last, and the last complete lists of each filter, drawn at
    // once when the board is chosen again (its reload's answer replaces them). A sign-in forgets them all.
    struct BoardDisplay {
        bool lastFilter = false;
        std::map<bool, std::pair<LeaderboardRows, LeaderboardRows>> lists;
    };
    std::map<std::string, BoardDisplay> boards_;
    // The board and filter whose rows are on screen.
    std::string shownKey_;
    engine::Ref<engine::Text> lockedTxt_, statusTxt_, titleTxt_, seasonTxt_, countDownTxt_;
    engine::Ref<engine::GameObject> countDownLabel_;
    engine::Ref<engine::Button> previousBtn_, nextBtn_;
    engine::Ref<ItemPlayerLeaderboard> pinned_;
    std::vector<engine::Ref<ItemPlayerLeaderboard>> podiumPlaces_;
    engine::Ref<engine::Text> podiumGifts_[3];
    bool showSeasonal_ = true;
    bool entered_ = false;
    engine::EventToken profileEvent_ = 0, signInEvent_ = 0, pushedEvent_ = 0;
    bool listReady_ = false;
    int historyIndex_ = -1;
    std::vector<SeasonalHistory> history_;
    std::map<std::string, LeaderboardRows> historyRows_;
    std::vector<SeasonalGiftRange> gifts_;
    int64_t seasonStart_ = 0, seasonEnd_ = 0;
    std::string lifeCycle_;
    bool onProcessing_ = false;
    // Answers of the current request pair, by board id.
    struct Pending {
        bool top = false, around = false;
        LeaderboardRows topRows, aroundRows;
    };
    std::map<std::string, Pending> pending_;
    LeaderboardRows shown_;
    int generation_ = 0;
    std::vector<std::shared_ptr<LeaderboardRow>> items_;
};

}  // namespace Plexa
