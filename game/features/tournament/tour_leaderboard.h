#pragma once
// The popup's leaderboard: a scrolling list of every racer with the player's row pinned above or below it while out
// of view, the win-streak strip, the final placement and its reward, the disconnected panel and the tutorial.
#include <utility>

#include "game/features/tournament/tour_participant_display.h"
#include "game/features/tournament/tour_screens_fwd.h"
#include "game/features/tournament/tour_win_streak_panel.h"

namespace Tournament {

class TourLeaderboard : public engine::Component {
  public:
    bool IsShowing = false;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<TourOverlay> overlay;
    engine::Ref<engine::GameObject> scrollView;
    engine::Ref<engine::Transform> contentInScrollView;
    engine::Ref<engine::RectTransform> viewportRect;
    // The pinned copies of the player's row above and below the list.
    engine::Ref<engine::Transform> topDisplayHolder;
    engine::Ref<engine::Transform> botDisplayHolder;
    engine::Ref<TourParticipantDisplay> topDisplay;
    engine::Ref<TourParticipantDisplay> botDisplay;
    engine::Ref<engine::GameObject> disconnectedPanel;
    engine::Ref<engine::GameObject> disconnectedText;
    engine::Ref<TourWinStreakPanel> winStreakPanel;
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::GameObject> MultiplePanel;
    engine::Ref<engine::GameObject> continueButtonPanel;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> reachedRankText;
    engine::Ref<engine::GameObject> emptyReward;
    engine::Ref<engine::Transform> rewardItemInConcludePosition;
    engine::Ref<TourRewardItem> concludeRewardItem;
    engine::Ref<engine::Transform> concludeRewardItemPanelShowPosition;
    // The conclude badge's tooltip: the game's (anchored at `tourYourFinalRewardItemPosition` when set) or the
    // tournament's own.
    bool isUseCustomTooltip = false;
    engine::Ref<engine::Transform> tourYourFinalRewardItemPosition;
    engine::Ref<TourTutorial> tutorial;
    int finalPlacement = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ShowLeaderboardInActiveState();
    void ShowLeaderboardConcludeState();
    void SwitchFromActiveToConcludeState() { UpdateToFinishUI(); }
    void UpdateToFinishUI();
    void HideConcludeUI();
    void HideDisconnectUI();
    // The connectivity listener: the disconnected panel over the list while offline.
    void CheckInternet();
    void TurnDataToUI();
    void OpenTutorial();
    void OnPressConcludeGiftButton();
    // Scrolls until the player's row is in view: down from the bottom pinned copy, up from the top one.
    void ScrollToChild(bool isBot);
    // Shows the pinned copy on the side where the player's row lies out of view.
    void ShowTopAndBotDisplay();
    void CloseLeaderboardScene();
    void CloseLeaderboardWithCallBack(std::function<void()> callback);
    void CloseLeaderboardWithButtonClose();
    void AddCallBackToCloseButton(std::function<void()> callback) { _closeAction = std::move(callback); }
    void AddMethodToContinueButton(std::function<void()> action);
    size_t RowCount() const { return _rows.size(); }
    TourParticipantDisplay* Row(size_t index) const { return index < _rows.size() ? _rows[index].get() : nullptr; }
    // 1-based places of the first and last rows at least half in view; {0, 0} with none.
    std::pair<int, int> VisibleRows() const;
    engine::ScrollRect* Scroll() const { return _scrollRect.get(); }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Routine C_ScrollToUser(bool isBot);
    TourParticipantDisplay* MakeRow(engine::Transform* parent);
    void SizeContent();
    // World y of the viewport's and the player row's bottom and top edges.
    bool Edges(float& viewBot, float& viewTop, float& userBot, float& userTop) const;
    std::vector<engine::Ref<TourParticipantDisplay>> _rows;
    engine::Ref<TourParticipantDisplay> _userDisplay;
    engine::Ref<engine::ScrollRect> _scrollRect;
    std::function<void()> _closeAction;
    engine::Routine _scrollRoutine;
    std::pair<int, int> _lastVisible{0, 0};
};

}  // namespace Tournament
